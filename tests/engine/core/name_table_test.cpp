/*
 * Checks that interning gives each distinct text one lasting copy, so equal names can be
 * recognised by address. The table is shared by the whole process, so its size is compared before
 * and after rather than with a fixed number.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/NameTable.hpp"

namespace {

// One kept copy per name however it is spelled out, references that outlast any number of later names, and
// threads asking at once agree on the copy.
TEST(NameTable, KeepsOneCopyPerNameForTheWholeRun) {
    const std::string owned = "name_table_robot_of_a_long_name";
    const std::string& kept = eng::NameTable::intern(owned);
    EXPECT_EQ(kept, owned);
    EXPECT_NE(&kept, &owned);
    EXPECT_EQ(&eng::NameTable::intern("name_table_robot_of_a_long_name"), &kept);
    // This view is not followed by a terminator, so the lookup must go by its length and not read
    // on to the final x.
    EXPECT_EQ(&eng::NameTable::intern(
                  std::string_view("xname_table_robot_of_a_long_namex").substr(1, owned.size())),
              &kept);
    const std::string& other = eng::NameTable::intern("name_table_robot_of_a_long_nam");
    EXPECT_NE(&other, &kept);
    EXPECT_EQ(other, "name_table_robot_of_a_long_nam");
    EXPECT_EQ(eng::NameTable::intern({}), "");

    const std::size_t before = eng::NameTable::size();
    for (int i = 0; i < 1000; ++i) eng::NameTable::intern("name_table_filler_" + std::to_string(i));
    EXPECT_EQ(eng::NameTable::size(), before + 1000);
    EXPECT_EQ(kept, owned);
    EXPECT_EQ(&eng::NameTable::intern(owned), &kept);

    std::vector<const std::string*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back(
            [&seen, t] { seen[t] = &eng::NameTable::intern("name_table_asked_by_every_thread"); });
    // Each thread writes a slot of its own and is joined before the slots are read, so seen needs
    // no lock.
    for (auto& t : threads) t.join();
    for (const auto* s : seen) EXPECT_EQ(s, seen.front());
}

}  // namespace

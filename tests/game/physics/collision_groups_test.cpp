/*
 * Checks how collision group names become bits and how those bits decide contact. A registry gives
 * each new name the next free bit, addGroups() registers the ten game names, bitsOf() joins names
 * into a set, and canContact() compares two objects' categories and masks. Each test starts with
 * its own registry, and the groups must be added before sets are built from them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/physics/CollisionGroups.hpp"
#include "game/physics/SimpleCategoryRegistry.hpp"

namespace {

using game::CollisionGroups;
using game::SimpleCategoryRegistry;

// The order is part of the contract: the name at index i owns bit 1 << i, so "p" is 1 and "w", the
// tenth, is 512. Reordering the names would change every later value.
TEST(CollisionGroups, RegistersTheTenNamesInTheirOrder) {
    SimpleCategoryRegistry registry;
    CollisionGroups::addGroups(registry);
    const char* order[] = {"p", "f", "pEn", "pAl", "al", "ad", "snif", "volley", "crab", "w"};
    // A larger size would mean an extra name that the loop could not notice.
    ASSERT_EQ(registry.size(), 10u);
    for (unsigned i = 0; i < 10; ++i) EXPECT_EQ(registry.bit(order[i]), 1u << i) << order[i];

    EXPECT_EQ(CollisionGroups::PIECE, "p");
    EXPECT_EQ(CollisionGroups::FINGER, "f");
    EXPECT_EQ(CollisionGroups::POWER_ENEMY, "pEn");
    EXPECT_EQ(CollisionGroups::POWER_ALLY, "pAl");
    EXPECT_EQ(CollisionGroups::ALTAR, "al");
    EXPECT_EQ(CollisionGroups::ADORNMENT, "ad");
    EXPECT_EQ(CollisionGroups::SNIFFER, "snif");
    EXPECT_EQ(CollisionGroups::VOLLEYBALL, "volley");
    EXPECT_EQ(CollisionGroups::CRAB, "crab");
    EXPECT_EQ(CollisionGroups::WATER, "w");
}

TEST(CollisionGroups, LaterSetUpsKeepTheBitsOfTheFirst) {
    SimpleCategoryRegistry registry;
    // Taking the first bit early moves the others up: "w" is 1 and "p" becomes 2. The total stays
    // at ten because "w" is not added twice.
    registry.add("w");  // a name registered earlier keeps its bit
    CollisionGroups::addGroups(registry);
    const std::uint32_t piece = registry.bit("p");
    const std::uint32_t water = registry.bit("w");
    CollisionGroups::addGroups(registry);
    CollisionGroups::addGroups(registry);
    EXPECT_EQ(registry.size(), 10u);
    EXPECT_EQ(water, 1u);
    EXPECT_EQ(piece, 2u);
    EXPECT_EQ(registry.bit("p"), piece);
    // Adding a known name returns its existing bit.
    EXPECT_EQ(registry.add("w"), water);
}

TEST(CollisionGroups, RegistryEdges) {
    SimpleCategoryRegistry registry;
    EXPECT_EQ(registry.bit("p"), 0u);  // never registered: no bit
    // The shifted one is unsigned and 32 bits wide, so the last step, 1 << 31, is well defined.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(registry.add("n" + std::to_string(i)), std::uint32_t{1} << i);
    // The registry is full by now, but a known name still gets its bit; only a new one throws. The
    // failed attempt leaves the size at 32.
    EXPECT_EQ(registry.add("n31"), 0x80000000u);
    EXPECT_THROW(registry.add("one too many"), std::runtime_error);
    EXPECT_EQ(registry.size(), 32u);
}

TEST(CollisionGroups, SetsFromNames) {
    SimpleCategoryRegistry registry;
    CollisionGroups::addGroups(registry);
    EXPECT_EQ(CollisionGroups::bitsOf(registry, {}), 0u);
    // "p" is bit 1 and "f" is bit 2, which together give 3.
    EXPECT_EQ(CollisionGroups::bitsOf(registry, {"p", "f"}), 0b11u);
    EXPECT_EQ(CollisionGroups::bitsOf(registry, {"snif", "snif"}), registry.bit("snif"));  // one bit, not two
    // An unknown name adds nothing and raises no error, so a misspelt group silently drops out of
    // the set.
    EXPECT_EQ(CollisionGroups::bitsOf(registry, {"w", "nothing"}), registry.bit("w"));
}

// The game's data rests on the contact rule: a category in one mask alone gives nothing.
TEST(CollisionGroups, ContactRule) {
    SimpleCategoryRegistry registry;
    CollisionGroups::addGroups(registry);
    struct Obj {
        std::uint32_t categories, mask;
    };
    // Must be used after addGroups(), as names not yet registered would turn into empty sets.
    const auto obj = [&](std::initializer_list<std::string_view> c,
                         std::initializer_list<std::string_view> m) {
        return Obj{CollisionGroups::bitsOf(registry, c), CollisionGroups::bitsOf(registry, m)};
    };
    // Lists "pAl" but not "pEn". Enemy shots do name "p" in their mask, but without the matching
    // entry here there is no contact.
    const Obj piece = obj({"p"}, {"f", "pAl", "al", "ad", "volley"});
    // Carries "snif" both as a category and in its mask, which is what lets two sniffers meet
    // while plain pieces do not.
    const Obj sniffer = obj({"p", "snif"}, {"f", "pAl", "al", "ad", "volley", "snif"});
    const Obj finger = obj({"f"}, {"pEn", "al", "ad"});
    const Obj enemyPower = obj({"pEn"}, {"p", "f", "al", "ad"});
    const Obj allyPower = obj({"pAl"}, {"p", "f", "al", "ad"});
    // Leaves out "pAl", so the player's shots pass over it although their own mask names "al".
    const Obj altar = obj({"al"}, {"f", "pEn", "ad"});
    const Obj safeGround = obj({"ad"}, {"f"});
    const Obj nothing = obj({}, {});
    const struct {
        const char* what;
        Obj a, b;
        bool contact;
    } cases[] = {
        {"enemy shots pass through enemies", enemyPower, piece, false},
        {"the player's shots hit enemies", allyPower, piece, true},
        {"the player's shots pass over altars", allyPower, altar, false},
        {"enemy shots touch altars", enemyPower, altar, true},
        {"enemy shots pass over safe ground", enemyPower, safeGround, false},
        {"the player's shots pass over safe ground", allyPower, safeGround, false},
        {"enemy shots touch the finger", enemyPower, finger, true},
        {"the player's shots spare the finger", allyPower, finger, false},
        {"the finger stands on safe ground", finger, safeGround, true},
        {"the finger presses altars", finger, altar, true},
        {"sniffers notice one another", sniffer, sniffer, true},
        {"pieces ignore one another", piece, piece, false},
        {"no sets, no contact", nothing, finger, false},
        {"no sets, not even with itself", nothing, nothing, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollisionGroups::canContact(c.a.categories, c.a.mask, c.b.categories, c.b.mask), c.contact)
            << c.what;
        // The same pair with its sides swapped, since the answer must not depend on which object
        // comes first.
        EXPECT_EQ(CollisionGroups::canContact(c.b.categories, c.b.mask, c.a.categories, c.a.mask), c.contact)
            << c.what;
    }
}

}  // namespace

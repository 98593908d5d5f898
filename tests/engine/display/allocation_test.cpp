#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

// A spawn's views: a holder with two pictures filed into a layer on the stage and taken off again every
// frame. Each walk tells every view, and once the first holders gave their memory back a frame allocates
// nothing.
TEST(DisplayAllocation, ViewsFiledAndRemovedEveryFrameAllocateNothing) {
    eng::Stage stage({160, 240});
    auto layer = std::make_shared<eng::Sprite>();
    stage.addChild(layer);
    std::vector<std::shared_ptr<eng::Sprite>> parts(2);
    int added = 0, removed = 0;
    for (auto& p : parts) {
        p = std::make_shared<eng::Sprite>();
        p->addedToStage().add([&added] { ++added; });
        p->removedFromStage().add([&removed] { ++removed; });
    }
    auto frame = [&] {
        auto holder = std::allocate_shared<eng::Sprite>(eng::RecyclingAllocator<eng::Sprite>{});
        for (auto& p : parts) holder->addChild(p);
        layer->addChild(holder);
        layer->removeChild(*holder);
        holder->removeChildren();
    };
    for (int i = 0; i < 4; ++i) frame();
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) frame();
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(added, 208);
    EXPECT_EQ(removed, 208);
    EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace

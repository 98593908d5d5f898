#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/State.hpp"
#include "game/Thing.hpp"
#include "game/adornments/Adornment.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/levels/Level.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace leveltest {

/// A minion of the tests: a piece that gives 10 points when killed for points.
class Dummy : public game::Piece {
  public:
    explicit Dummy(Key key) : Piece(key, "dummy") {}

  protected:
    void afterConstruct() override {
        Piece::afterConstruct();
        setScorePoints(10);
        setClassName("Dummy");
    }
};

/// A kind of Dummy, to check that class filters take subclasses.
class SubDummy final : public Dummy {
  public:
    using Dummy::Dummy;
};

/// A prop of the tests.
class Prop final : public game::Adornment {
  public:
    explicit Prop(Key key) : Adornment(key, 0, 0, "prop") {}
};

/// A level whose script is set by the test before the level is built; it shows no title and no fade, so
/// the script's entries are the only ones.
class ScriptLevel : public game::Level {
  public:
    using Script = std::function<void(ScriptLevel&)>;
    static Script& script() {
        static Script s;
        return s;
    }
    /// Whether the avatar starts with a blue hold weapon, and whether the level is a Survival run.
    static bool& withHold() {
        static bool on = false;
        return on;
    }
    static bool& survival() {
        static bool on = false;
        return on;
    }

    ScriptLevel() { setInfinityRun(survival()); }
    std::shared_ptr<game::HoldWeapon> standardHoldWeapon() const override {
        return withHold() ? std::make_shared<game::HoldBlue>() : nullptr;
    }

    void initLevel() override {
        Level::initLevel();
        appearWithLevelTitle = false;
        startWithFade = false;
    }
    void fillMinionTimeline() override {
        Level::fillMinionTimeline();
        if (script()) script()(*this);
    }

    using Level::createAHelicopterFunction;
    using Level::createEnemyLinesHelper;
    using Level::createFunctionColumnHelper;
    using Level::createFunctionLinesHelper;
    using Level::destroyAThingFunction;
    using Level::nextBurst;
};

class LevelFixture : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        game::Level::Registry::instance().add(game::Level::classOf<ScriptLevel>("ScriptLevel"));
        game::Level::unfreezeTimeline();
    }
    void TearDown() override {
        ScriptLevel::script() = nullptr;
        ScriptLevel::withHold() = false;
        ScriptLevel::survival() = false;
        game::Level::unfreezeTimeline();
        StateFixture::TearDown();
    }

    /// Starts a gameplay state whose level runs the script.
    ScriptLevel& play(ScriptLevel::Script s, std::shared_ptr<game::LevelEntry> e = nullptr) {
        ScriptLevel::script() = std::move(s);
        if (!e)
            e = std::make_shared<game::LevelEntry>("Test", "ScriptLevel", "img", 1, nullptr, 0, 0,
                                                   game::LevelEntry::NO_PAR_TIME);
        e->levelClass = "ScriptLevel";
        start(e);
        return dynamic_cast<ScriptLevel&>(*state->level());
    }
    ScriptLevel& level() { return dynamic_cast<ScriptLevel&>(*state->level()); }

    /// Live objects of the state of that class (or a subclass).
    template <typename T>
    std::vector<std::shared_ptr<T>> live() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto* list : {&state->objects(), &state->pending()})
            for (const auto& obj : *list)
                if (auto t = std::dynamic_pointer_cast<T>(obj); t && !t->killed()) out.push_back(t);
        return out;
    }

    static eng::ClassRef dummyClass() { return game::Thing::classOf<Dummy>("Dummy"); }
    static eng::ClassRef subDummyClass() { return game::Thing::classOf<SubDummy>("SubDummy"); }
    static eng::ClassRef propClass() { return game::Thing::classOf<Prop>("Prop"); }
};

}  // namespace leveltest

/*
 * Drives background themes through short scripts of requests and checks the strips and prop names
 * they hand out. The parameterised test makes a theme, replays its steps in order and keeps the
 * results by step number, so that a later step can hand an image back or demand the very same one.
 * The matching helpers turn a step's pattern into a check of texture, size, pixels or clip state.
 * Two plain tests follow: one counts random picks over many draws, the other asks themes for
 * strips and props with no art loaded. Elsewhere the assets are loaded before the theme is made.
 */
#include "game/background/Theme.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/background/ThemeGrasslands.hpp"
#include "game/background/ThemeLastBoss.hpp"
#include "game/background/ThemePrologue.hpp"
#include "game/background/ThemeTemple.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using eng::Image;

// Bottom and Top ask for one strip each, Left and Right for six prop names in a row. Lock and
// Unlock work on a ThemeFactory only.
enum class Op { Bottom, Top, Left, Right, Return, Lock, Unlock };

/// One request and what must come of it. A strip is told by its texture: an exact name, "prefix*" for any
/// member of a set, "a|b" for either, "placeholder" for the plain picture, "black" for a transparent stage
/// strip, "clip:prefix*" for a playing clip of the set. "new" marks a strip that must differ from every
/// earlier one; "=k" the very image of step k. For props, the texture name expected ("" for a gap only).
/// Return hands back the image of step `ref`.
struct Step {
    Op op;
    // Not read when `ref` is set on a strip request, nor for Return, Lock and Unlock.
    std::string expect;
    bool fresh = false;
    // Counts from 0 over all steps of the case, props and returns included; -1 means that the step
    // refers to no other.
    int ref = -1;
};

struct ThemeCase {
    std::string name;
    // A function rather than a finished theme: the cases are built when the tests are registered,
    // before SetUp has loaded the assets.
    std::function<std::shared_ptr<game::Theme>()> make;
    std::vector<Step> steps;
};

// Fresh by default, so a plain bottom() or top() also demands an image that no earlier step
// received.
Step bottom(std::string e, bool fresh = true) {
    return {Op::Bottom, std::move(e), fresh};
}
Step top(std::string e, bool fresh = true) {
    return {Op::Top, std::move(e), fresh};
}
// Demands the image of step `ref` itself; the empty pattern is not looked at, because a strip step
// with a ref is compared by pointer.
Step same(Op op, int ref) {
    return {op, "", false, ref};
}
Step left(std::string e) {
    return {Op::Left, std::move(e)};
}
Step right(std::string e) {
    return {Op::Right, std::move(e)};
}
Step giveBack(int ref) {
    return {Op::Return, "", false, ref};
}

// Splits the pattern at '|' and accepts the first alternative that fits. A trailing '*' is cut off
// and the rest used as a prefix, so "img_theme_forest_bg*" tries the textures the manager lists
// for "img_theme_forest_bg"; if it lists none, that alternative cannot match. Textures are
// compared with those the manager holds, not by their pixels.
bool matchesTexture(const Image& image, const std::string& pattern) {
    const auto& manager = game::FingerAssets::instance().manager();
    std::stringstream alternatives(pattern);
    for (std::string one; std::getline(alternatives, one, '|');) {
        if (!one.empty() && one.back() == '*') {
            for (const auto& t : manager.textures(one.substr(0, one.size() - 1)))
                if (t == image.texture()) return true;
        } else if (manager.texture(one) == image.texture()) {
            return true;
        }
    }
    return false;
}

// Whether a request's strip is what the step expects; `why` says what it was instead.
bool matches(const Image& image, const std::string& pattern, const game::Theme& theme, std::string& why) {
    const auto placeholder = game::Theme::PLACEHOLDER_BORDER_ARGB;
    if (pattern == "placeholder") {
        // The corner pixel shows the border colour. A strip without a texture reads as 0 here
        // instead of being dereferenced.
        const auto px = image.texture() ? image.texture()->readPixels().pixel(0, 0) : 0u;
        why = "pixel " + std::to_string(px);
        // The constant has alpha in the top byte, the pixel has it in the lowest, so the constant
        // is rotated by one byte: 0xFF102030 would become 0x102030FF.
        return px == ((placeholder << 8) | (placeholder >> 24)) && image.width() == 160 &&
               image.height() == 240;
    }
    if (pattern == "black") {
        const auto pixels = image.texture()->readPixels();
        why = "a picture of " + std::to_string(pixels.width()) + " x " + std::to_string(pixels.height());
        // The size is tested first, which keeps the read at the centre (80, 120) inside the
        // picture. The pixel must be 0 in all channels, alpha included, so opaque black does not
        // pass.
        return pixels.width() == 160 && pixels.height() == 240 && pixels.pixel(80, 120) == 0;
    }
    if (pattern.rfind("clip:", 0) == 0) {
        const auto* clip = dynamic_cast<const eng::MovieClip*>(&image);
        why = clip ? "a clip stopped or of another set" : "a still";
        // The cast gives null for a still, so `clip` has to be tested first. substr(5) drops
        // "clip:" and leaves an ordinary texture pattern.
        return clip && clip->isPlaying() && clip->fps() == 7 && matchesTexture(image, pattern.substr(5));
    }
    (void)theme;
    why = "another texture";
    return matchesTexture(image, pattern);
}

// The log and the session are members, so both exist before SetUp loads the assets, and each case
// gets new ones.
class ThemeSequence : public ::testing::TestWithParam<ThemeCase> {
  protected:
    void SetUp() override { scenerytest::loadAssets(); }
    testsupport::LogCapture log;
    testsupport::TestSession session;
};

TEST_P(ThemeSequence, ServesItsStripsAndPropsInOrder) {
    const auto& c = GetParam();
    // Seeded before the theme is made, so that picks drawn from this generator repeat from run to
    // run, including any made while constructing it.
    eng::seedRandom(5);
    auto theme = c.make();
    // Holding the images also keeps them alive: a freed strip's address could otherwise be reused
    // and make a new strip look like an old one in `seen`.
    std::vector<std::shared_ptr<Image>> images;  // by step, null for props and returns
    std::set<const Image*> seen;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const auto& s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        std::shared_ptr<Image> image;
        switch (s.op) {
            case Op::Bottom:
            case Op::Top: {
                image = s.op == Op::Bottom ? theme->generateNextBottomImage() : theme->generateNextTopImage();
                // Ends the whole case on null, since the image is dereferenced below and later
                // steps may refer to this one.
                ASSERT_TRUE(image);
                if (s.ref >= 0) {
                    EXPECT_EQ(image, images.at(static_cast<std::size_t>(s.ref))) << "the strip handed back";
                } else {
                    std::string why;
                    EXPECT_TRUE(matches(*image, s.expect, *theme, why))
                        << "expected " << s.expect << ", got " << why;
                    if (s.fresh) {
                        EXPECT_FALSE(seen.count(image.get())) << "a strip handed out before";
                    }
                }
                // Added only after the freshness check, which would otherwise find the strip it is
                // checking.
                seen.insert(image.get());
                break;
            }
            case Op::Left:
            case Op::Right:
                // Props can be random, so one call would prove little; all six names must fit the
                // expectation.
                for (int k = 0; k < 6; ++k) {
                    const std::string name = s.op == Op::Left ? theme->generateNextForegroundLeft()
                                                              : theme->generateNextForegroundRight();
                    if (s.expect.empty()) {
                        EXPECT_EQ(name, "");
                    } else if (s.expect.back() == '*') {
                        EXPECT_EQ(name.rfind(s.expect.substr(0, s.expect.size() - 1), 0), 0u) << name;
                    } else {
                        // The bars around both sides force a whole-name match: "|a|b|" contains
                        // "|a|", but not a mere part of a name. An empty name becomes "||" and
                        // fails, so a gap is not accepted where a prop is due.
                        EXPECT_NE(("|" + s.expect + "|").find("|" + name + "|"), std::string::npos) << name;
                    }
                }
                break;
            case Op::Return:
                // The test keeps its own pointer to the returned image, which lets a later same()
                // step recognise it.
                theme->returnBackgroundImage(images.at(static_cast<std::size_t>(s.ref)));
                break;
            case Op::Lock:
            case Op::Unlock:
                // A cast to a reference throws std::bad_cast if a case uses these steps on another
                // theme. Lock stores true, Unlock false.
                dynamic_cast<game::ThemeFactory&>(*theme).foregroundGenerationLocked = s.op == Op::Lock;
                break;
        }
        // Pushed for each kind of step, null where there is no strip, so that an index stays equal
        // to its step number.
        images.push_back(image);
    }
}

// The rooms an empty queue may give. The random pick among them is weighted, as the weights test
// below measures.
const std::string kRooms =
    "img_theme_factory_bg_ironhead_green|img_theme_factory_bg_ironhead_red|"
    "img_theme_factory_bg_clean_yellow";
const std::string kFactoryProps = "img_theme_factory_fg_hook|img_theme_factory_fg_allert";

// Queues fifteen rooms, named without their "img_theme_factory_bg_" prefix. The chapter case makes
// five requests and uses up four of them: pre_entry, entry, clean_brawn and ironhead_green. The
// green strip in second place does not come from the queue.
std::shared_ptr<game::Theme> factoryChapter() {
    auto f = std::make_shared<game::ThemeFactory>();
    for (const char* room :
         {"pre_entry", "entry", "clean_brawn", "ironhead_green", "clean_brawn", "clean_yellow",
          "ironhead_red", "clean_brawn", "ironhead_green", "challenge_saw1", "challenge_saw2", "clean_brawn",
          "clean_yellow", "ironhead_red", "boss"})
        f->addBackgroundToOrder(room);
    return f;
}

// When adding a step in the middle of a list, renumber the refs after it. In Forest, steps 0 to 4
// empty the stock and step 5 gets a placeholder; step 6 returns image 2, which step 7 must
// receive; step 8 returns the placeholder of step 5, which step 9 must receive in turn. The case
// names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryTheme, ThemeSequence,
    ::testing::Values(
        // The placeholder: never a strip that may still be shown; one handed back comes out again.
        ThemeCase{"Placeholder",
                  [] { return std::make_shared<game::Theme>(); },
                  {bottom("placeholder"), bottom("placeholder"), top("placeholder"), giveBack(1),
                   same(Op::Bottom, 1), bottom("placeholder"), left("img_city_foreground_building0000"),
                   right("img_city_foreground_building0000")}},
        ThemeCase{"Prologue",
                  [] { return std::make_shared<game::ThemePrologue>(); },
                  {bottom("img_bg_temple_prologue"), top("img_bg_temple_prologue"), giveBack(0),
                   bottom("img_bg_temple_prologue"), left(""), right("")}},
        // A top strip first leaves the destroyed temple for the first bottom strip.
        ThemeCase{"Temple",
                  [] { return std::make_shared<game::ThemeTemple>(); },
                  {top("img_bg_temple_infinity*"), bottom("img_bg_temple_destroyed"),
                   bottom("img_bg_temple_infinity*"), top("img_bg_temple_infinity*"), left(""), right("")}},
        // Five images circulate; a sixth request finds the stock empty; a strip handed back is served at
        // once.
        ThemeCase{
            "Forest",
            [] { return std::make_shared<game::ThemeForest>(); },
            {bottom("img_theme_forest_bg*"), top("img_theme_forest_bg*"), bottom("img_theme_forest_bg*"),
             bottom("img_theme_forest_bg*"), top("img_theme_forest_bg*"), bottom("placeholder"), giveBack(2),
             same(Op::Bottom, 2), giveBack(5), same(Op::Bottom, 5), left("img_theme_forest_fg*"),
             right("img_theme_forest_fg*")}},
        ThemeCase{"Beach",
                  [] { return std::make_shared<game::ThemeBeach>(); },
                  {bottom("img_theme_beach_bg*"), top("img_theme_beach_bg*"), left("img_theme_beach_fg*"),
                   right("")}},
        // The Survival run's factory: random rooms around the green head room; props at once.
        ThemeCase{"FactoryEmptyQueue",
                  [] { return std::make_shared<game::ThemeFactory>(); },
                  {bottom(kRooms), bottom("img_theme_factory_bg_ironhead_green"), top(kRooms),
                   left(kFactoryProps), right(kFactoryProps)}},
        // The chapter's queue: the head room second without touching the queue.
        ThemeCase{"FactoryChapterQueue",
                  factoryChapter,
                  {bottom("img_theme_factory_bg_pre_entry"), bottom("img_theme_factory_bg_ironhead_green"),
                   top("img_theme_factory_bg_entry"), bottom("img_theme_factory_bg_clean_brawn"),
                   bottom("img_theme_factory_bg_ironhead_green")}},
        ThemeCase{"FactoryLocked",
                  [] { return std::make_shared<game::ThemeFactory>(); },
                  {{Op::Lock, ""},
                   left(""),
                   right(""),
                   {Op::Unlock, ""},
                   left(kFactoryProps),
                   right(kFactoryProps)}},
        // Handed-back clips come out again, still playing, last in first out.
        ThemeCase{"Volcano",
                  [] { return std::make_shared<game::ThemeVolcano>(); },
                  {bottom("clip:img_theme_volcano_bg*"), bottom("clip:img_theme_volcano_bg*"), giveBack(0),
                   giveBack(1), same(Op::Bottom, 1), same(Op::Top, 0), bottom("clip:img_theme_volcano_bg*"),
                   left(""), right("")}},
        ThemeCase{"LastBoss",
                  [] { return std::make_shared<game::ThemeLastBoss>(); },
                  {bottom("black"), top("black"), giveBack(0), bottom("black"), left(""), right("")}},
        ThemeCase{"Grasslands",
                  [] { return std::make_shared<game::ThemeGrasslands>(); },
                  {bottom("img_bg_temple_infinity*"), top("img_bg_temple_infinity*"), left(""), right("")}}),
    [](const auto& info) { return info.param.name; });

// The weights: a hook one prop in six, the clean yellow room half of the random rooms.
TEST(ThemeFactoryWeights, AHookInSixPropsAndCleanYellowInHalfTheRandomRooms) {
    testsupport::TestSession session;
    scenerytest::loadAssets();
    eng::seedRandom(3);
    game::ThemeFactory factory;
    std::map<std::string, int> props;
    for (int i = 0; i < 1200; ++i) ++props[factory.generateNextForegroundLeft()];
    // 1200 draws at one in six give 200; the spread is about 13, so 45 leaves roughly three and a
    // half standard deviations.
    EXPECT_NEAR(props["img_theme_factory_fg_hook"], 200, 45);
    // The two counts must add up exactly, which rules out gaps and other names.
    EXPECT_EQ(props["img_theme_factory_fg_hook"] + props["img_theme_factory_fg_allert"], 1200);
    const auto yellow = game::FingerAssets::instance().manager().texture("img_theme_factory_bg_clean_yellow");
    int yellows = 0;
    for (int i = 0; i < 800; ++i)
        if (factory.generateNextBottomImage()->texture() == yellow) ++yellows;
    // Half of 800, with a spread of about 14. The fixed green room in second place takes one strip
    // out of the random ones, which shifts the mean by only a half.
    EXPECT_NEAR(yellows, 400, 60);
}

// A missing set gives a stand-in and a line, never a pick from an empty list.
TEST(ThemeMissingArt, AnEmptySetGivesAPlaceholderStripOrNoPropWithALine) {
    // Made before the themes, so that it is there to catch their warnings.
    testsupport::LogCapture log;
    testsupport::TestSession session;  // nothing loaded
    game::ThemeBeach beach;
    auto strip = beach.generateNextBottomImage();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), 240);
    // An empty name is also what a theme without props answers; only the log line checked below
    // tells missing art from an intended gap.
    EXPECT_EQ(beach.generateNextForegroundLeft(), "");
    game::ThemeFactory factory;
    EXPECT_EQ(factory.generateNextBottomImage()->height(), 240);
    game::ThemeVolcano volcano;
    EXPECT_EQ(volcano.generateNextBottomImage()->height(), 240);
    EXPECT_TRUE(
        log.has("WARNING: ThemeBeach has no \"img_theme_beach_bg\" strip: a placeholder strip instead"));
    EXPECT_TRUE(log.has("WARNING: ThemeBeach has no \"img_theme_beach_fg\" prop"));
    EXPECT_TRUE(
        log.has("WARNING: ThemeVolcano has no \"img_theme_volcano_bg\" strip: a placeholder strip instead"));
}

}  // namespace

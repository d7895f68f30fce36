/*
 * Tests the rats puzzle's record: how it loads its configuration, parses endpoint names, finds
 * routes, swings mirrors, saves and restores play, and traces light from the window through the
 * mirrors. The fixture writes configuration text into a temporary directory that the game mounts,
 * then builds a fresh Minigame, which reads that file on construction. The default RatsConfigText
 * is the sample network: three rats, six beams and two mirrors. The last test reads a looped
 * network from the test data directory.
 */
#include "RatsConfigText.h"

#include "game/minigames/MinigameRecords.h"
#include "game/minigames/rats/RatsTrace.h"

#include "game/data/ProgressTestRig.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Rats = Gamecore::Minigames::Puzzles::Rats;

struct RatsRecordTest : ::testing::Test
{
    TempDir temp;
    // Members are built in declaration order, so temp exists, with its path, before tree mounts
    // that path.
    MountedTree tree{{temp.path()}};

    // The record as the game builds it, on that configuration.
    std::unique_ptr<Rats::Minigame> read(const RatsConfigText& text)
    {
        // The file must be written before the Minigame is built, because the record reads it then.
        // Each call overwrites the same file, so one test can read several configurations in turn.
        temp.write("minigames/rats/_config.xml", text.file());
        return std::unique_ptr<Rats::Minigame>(new Rats::Minigame());
    }

    static std::vector<unsigned> shownBeams(const Rats::LightTrace& trace)
    {
        // Turns the per-beam flags into the indices of lit beams. For example, flags {true, true,
        // false, true} give {0, 1, 3}.
        std::vector<unsigned> shown;
        for (unsigned beam = 0; beam < trace.beamsShown.size(); ++beam)
            if (trace.beamsShown[beam])
                shown.push_back(beam);
        return shown;
    }
};

TEST_F(RatsRecordTest, TheConfigurationGivesTheBeamNetwork)
{
    const auto record = read(RatsConfigText());
    ASSERT_TRUE(record->loaded);
    // One gone flag is made per configured rat, and all start false.
    EXPECT_EQ(std::vector<bool>(3, false), record->ratGone);
    EXPECT_EQ(6u, record->beamCount);
    EXPECT_EQ(0u, record->windowBeam);
    ASSERT_TRUE(record->windowTarget);
    EXPECT_EQ((Rats::Endpoint{Rats::mirrorKind, 0}), *record->windowTarget);
    ASSERT_EQ(2u, record->mirrors.size());
    // The second mirror has three states. It starts at state 0, turning forward. Its state 2 sends
    // light arriving from mirror 0 on to rat 2 and lights beam 5.
    const Rats::Mirror& second = record->mirrors[1];
    ASSERT_EQ(3u, second.states.size());
    EXPECT_EQ(0u, second.currentState);
    EXPECT_TRUE(second.turningForward);
    ASSERT_EQ(1u, second.states[2].routes.size());
    EXPECT_EQ((Rats::Endpoint{Rats::mirrorKind, 0}), second.states[2].routes[0].from);
    EXPECT_EQ((Rats::Endpoint{Rats::ratKind, 2}), second.states[2].routes[0].to);
    EXPECT_EQ(std::vector<std::uint32_t>{5}, second.states[2].beams);
}

TEST_F(RatsRecordTest, EndpointNamesAreTheWindowAWallAMirrorOrARat)
{
    struct Case
    {
        const char* name;
        bool valid;
        Rats::Endpoint endpoint;
    };
    // Each endpoint is a kind and an index. The prefix must match exactly and with the same case.
    // The digits after "mirror_" or "rat_" are read only as far as they go, so "rat_1x" gives 1
    // and a bare "mirror_" gives 0.
    const Case cases[] = {{"window", true, {0, 0}},      {"wall", true, {1, 0}},       {"mirror_3", true, {2, 3}},
                          {"mirror_", true, {2, 0}},     {"rat_12", true, {3, 12}},    {"rat_1x", true, {3, 1}},
                          {"Window", false, {0, 0}},     {"walls", false, {0, 0}},     {"mirror", false, {0, 0}},
                          {"", false, {0, 0}}};
    for (const Case& c : cases)
    {
        const boost::optional<Rats::Endpoint> endpoint = Rats::parseEndpoint(c.name);
        ASSERT_EQ(c.valid, static_cast<bool>(endpoint)) << c.name;
        if (endpoint)
        {
            EXPECT_EQ(c.endpoint, *endpoint) << c.name;
        }
    }
}

TEST_F(RatsRecordTest, AConfigurationOutsideTheRulesOrTheSceneIsRefused)
{
    typedef RatsConfigText T;
    struct Case
    {
        const char* what;
        RatsConfigText text;
        bool loaded;
    };
    std::vector<Case> cases;
    // Each case starts from the valid sample and applies one change. A refusal can therefore be
    // laid on that single change.
    auto add = [&cases](const char* what, bool loaded, const std::function<void(RatsConfigText&)>& change) {
        RatsConfigText text;
        change(text);
        cases.push_back(Case{what, text, loaded});
    };
    add("the sample's network", true, [](T&) {});
    // These are the accepted upper limits. The cases after them raise each limit by one and must
    // be refused.
    add("ten rats and a hundred beams", true, [](T& t) {
        t.rats = "<rats quantity=\"10\"/>";
        t.beams = "<beams quantity=\"100\"/>";
    });
    add("eleven rats", false, [](T& t) { t.rats = "<rats quantity=\"11\"/>"; });
    add("101 beams", false, [](T& t) { t.beams = "<beams quantity=\"101\"/>"; });
    add("eleven mirrors", false, [](T& t) { t.mirrorCount = "11"; });
    add("no mirrors", false, [](T& t) {
        t.mirrorCount = "0";
        t.mirrors.clear();
    });
    // An index must be below its quantity. With two mirrors, target 2 is out of range; with six
    // beams, beam 6 is out of range.
    add("the window's target is the mirror quantity", false,
        [](T& t) { t.window = "<window beam_global_index=\"0\" target_mirror=\"2\"/>"; });
    add("the window's beam is the beam quantity", false,
        [](T& t) { t.window = "<window beam_global_index=\"6\" target_mirror=\"0\"/>"; });
    add("mirrors out of order", false, [](T& t) { std::swap(t.mirrors[0], t.mirrors[1]); });
    add("fewer mirrors than the quantity", false, [](T& t) { t.mirrors.pop_back(); });
    add("more mirrors than the quantity", false, [](T& t) { t.mirrorCount = "1"; });
    // mirror1(3) gives an initial state equal to the count of three states, one past the last
    // valid state.
    add("initial state equal to the states", false, [](T& t) { t.mirrors[1] = T::mirror1(3); });
    add("no states", false, [](T& t) { t.mirrors[0] = T::mirror(0, 0, 0, ""); });
    // Every state here is well formed; the count of six alone makes the read fail.
    add("six states", false, [](T& t) {
        std::string states;
        for (unsigned s = 0; s < 6; ++s)
            states += T::state(s, T::beam(1, "window", "mirror_1"));
        t.mirrors[0] = T::mirror(0, 6, 0, states);
    });
    add("fewer states than said", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 3, 0, T::state(0, "") + T::state(1, "")); });
    add("states out of order", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 2, 0, T::state(1, "") + T::state(0, "")); });
    add("a beam index equal to the beam quantity", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 1, 0, T::state(0, T::beam(6, "window", "wall"))); });
    add("a rat beyond the rats", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 1, 0, T::state(0, T::beam(1, "window", "rat_12"))); });
    add("a mirror beyond the mirrors", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 1, 0, T::state(0, T::beam(1, "window", "mirror_2"))); });
    add("a capital Window", false,
        [](T& t) { t.mirrors[0] = T::mirror(0, 1, 0, T::state(0, T::beam(1, "Window", "wall"))); });
    add("a negative count", false, [](T& t) { t.rats = "<rats quantity=\"-1\"/>"; });
    add("no beams element", false, [](T& t) { t.beams.clear(); });

    for (const Case& c : cases)
    {
        const auto record = read(c.text);
        EXPECT_EQ(c.loaded, record->loaded) << c.what;
    }

    // A failed read keeps what it read before the failure: here the rats, the beams and the window.
    RatsConfigText late;
    // Only mirror 1 is bad. The read stops there, having kept the rats, the beams, the window and
    // mirror 0.
    late.mirrors[1] = T::mirror1(3);
    const auto record = read(late);
    EXPECT_FALSE(record->loaded);
    EXPECT_EQ(3u, record->ratGone.size());
    EXPECT_EQ(6u, record->beamCount);
    EXPECT_EQ(1u, record->mirrors.size());
}

TEST_F(RatsRecordTest, FindRouteGivesTheFirstRouteFromTheEndpoint)
{
    // Each route is {from, to}. The search matches on the from endpoint's kind and index. Both the
    // route at 1 and the route at 2 start at {0, 0}, and the lower index, 1, is returned.
    const std::vector<Rats::Route> routes{{{1, 0}, {2, 1}}, {{0, 0}, {3, 0}}, {{0, 0}, {1, 0}}};
    EXPECT_EQ(boost::optional<std::size_t>(1), Rats::findRoute(routes, 0, 0));
    EXPECT_EQ(boost::optional<std::size_t>(0), Rats::findRoute(routes, 1, 0));
    EXPECT_EQ(boost::none, Rats::findRoute(routes, 2, 5));
    EXPECT_EQ(boost::none, Rats::findRoute({}, 0, 0));
}

TEST_F(RatsRecordTest, AMirrorSwingsBackAndForthThroughItsPositions)
{
    struct Case
    {
        unsigned states;
        unsigned initial;
        bool forward;
        std::vector<unsigned> clicks;
    };
    // Each case lists the position after every click. For three states starting at 0 forward, the
    // clicks go 1, 2, then reverse at the end to 1, 0, then turn forward again to 1, 2. A single
    // state never moves, and turn reports false.
    const Case cases[] = {
        {1, 0, true, {0, 0}},
        {2, 0, true, {1, 0, 1, 0}},
        {3, 0, true, {1, 2, 1, 0, 1, 2}},
        {5, 2, false, {1, 0, 1, 2, 3, 4, 3}},
        // A saved mirror at its last position still turning forward turns back, and so does one at the
        // first turning backward.
        {3, 2, true, {1, 0, 1}},
        {2, 1, true, {0, 1, 0}},
        {3, 0, false, {1, 2, 1}},
    };
    for (const Case& c : cases)
    {
        Rats::Mirror mirror;
        mirror.states.resize(c.states);
        mirror.currentState = c.initial;
        mirror.turningForward = c.forward;
        std::vector<unsigned> positions;
        for (std::size_t k = 0; k < c.clicks.size(); ++k)
        {
            // turn returns true only when the mirror has somewhere to go, that is, more than one
            // state.
            EXPECT_EQ(c.states > 1, mirror.turn());
            positions.push_back(mirror.currentState);
        }
        EXPECT_EQ(c.clicks, positions) << c.states << " states from " << c.initial;
    }

    // A mirror configured at its last position starts backwards.
    RatsConfigText text;
    // mirror1(2) puts mirror 1 at state 2, the last of its three states. It is loaded turning
    // backward, so its first turn goes to 1.
    text.mirrors[1] = RatsConfigText::mirror1(2);
    const auto record = read(text);
    ASSERT_TRUE(record->loaded);
    EXPECT_FALSE(record->mirrors[1].turningForward);
    EXPECT_TRUE(record->mirrors[0].turningForward);
    record->mirrors[1].turn();
    EXPECT_EQ(1u, record->mirrors[1].currentState);
}

TEST_F(RatsRecordTest, ThePlayIsSavedAfterTheFlagsMirrorByMirror)
{
    const auto record = read(RatsConfigText());
    record->entered = true;
    record->skipProgress = 0.25f;
    record->ratGone[1] = true;
    // Two turns from 0 bring mirror 1 to its last state, 2. Reaching the end flips its direction,
    // which is why it is saved with false.
    record->mirrors[1].turn();
    record->mirrors[1].turn();
    const std::string saved = savedXml(*record);
    // The save holds the entered, solved and skip-progress flags, then the rat count with each
    // rat's gone flag, then each mirror's position and direction in configuration order.
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" +
                     nested(intValue(3) + boolValue(false) + boolValue(true) + boolValue(false)) +
                     nested(uintValue(0) + boolValue(true)) + nested(uintValue(2) + boolValue(false))),
              saved);

    const auto loaded = read(RatsConfigText());
    loadXml(*loaded, saved);
    EXPECT_TRUE(loaded->entered);
    EXPECT_FALSE(loaded->solved);
    EXPECT_FLOAT_EQ(0.25f, loaded->skipProgress);
    EXPECT_EQ((std::vector<bool>{false, true, false}), loaded->ratGone);
    EXPECT_EQ(2u, loaded->mirrors[1].currentState);
    EXPECT_FALSE(loaded->mirrors[1].turningForward);
    EXPECT_EQ(0u, loaded->mirrors[0].currentState);
}

TEST_F(RatsRecordTest, ASavedPlayThatDoesNotFitTheConfigurationStartsOver)
{
    const std::string flags = boolValue(true) + boolValue(true) + "<float value=\"0.5\" />";
    const std::string threeRats = nested(intValue(3) + boolValue(true) + boolValue(true) + boolValue(false));
    const std::string mirror0 = nested(uintValue(1) + boolValue(true));
    struct Case
    {
        const char* what;
        std::string saved;
    };
    // In every case the flags still load, but the rats and all the mirrors keep their configured
    // play. This holds even for mirror 0 in the second case, though its saved position 1 would
    // fit.
    const Case cases[] = {
        {"two rats", flags + nested(intValue(2) + boolValue(true) + boolValue(true)) + mirror0 +
                         nested(uintValue(1) + boolValue(true))},
        {"a position beyond the mirror's", flags + threeRats + mirror0 + nested(uintValue(3) + boolValue(false))},
        {"one mirror fewer", flags + threeRats + mirror0},
    };
    for (const Case& c : cases)
    {
        RatsConfigText text;
        text.mirrors[1] = RatsConfigText::mirror1(2);
        const auto record = read(text);
        loadXml(*record, nested(c.saved));
        EXPECT_TRUE(record->entered) << c.what;
        EXPECT_TRUE(record->solved) << c.what;
        EXPECT_FLOAT_EQ(0.5f, record->skipProgress) << c.what;
        EXPECT_EQ(std::vector<bool>(3, false), record->ratGone) << c.what;
        EXPECT_EQ(0u, record->mirrors[0].currentState) << c.what;
        EXPECT_TRUE(record->mirrors[0].turningForward) << c.what;
        EXPECT_EQ(2u, record->mirrors[1].currentState) << c.what;
        EXPECT_FALSE(record->mirrors[1].turningForward) << c.what;
    }

    // Extra saved mirrors are left unread; the ones configured keep their play.
    const auto record = read(RatsConfigText());
    // The trailing mirror entry is beyond the two configured mirrors and is ignored.
    loadXml(*record, nested(flags + threeRats + mirror0 + nested(uintValue(2) + boolValue(false)) + mirror0));
    EXPECT_EQ((std::vector<bool>{true, true, false}), record->ratGone);
    EXPECT_EQ(1u, record->mirrors[0].currentState);
    EXPECT_EQ(2u, record->mirrors[1].currentState);
}

TEST_F(RatsRecordTest, TheLightRunsFromTheWindowAlongTheMirrorsPositions)
{
    struct Case
    {
        unsigned first;
        unsigned second;
        std::vector<unsigned> beams;
        boost::optional<std::uint32_t> rat;
    };
    // Mirror 0 at 0 sends beam 1 to mirror 1, whose state picks beam 3, 4 or 5. Mirror 0 at 1
    // sends beam 2 down to rat 0, so mirror 1's state no longer matters.
    const Case cases[] = {
        {0, 0, {0, 1, 3}, boost::none},
        {0, 1, {0, 1, 4}, 1u},
        {0, 2, {0, 1, 5}, 2u},
        {1, 0, {0, 2}, 0u},
        {1, 2, {0, 2}, 0u},
    };
    const auto record = read(RatsConfigText());
    for (const Case& c : cases)
    {
        record->mirrors[0].currentState = c.first;
        record->mirrors[1].currentState = c.second;
        // A rat that fled still ends the light; whether it flees again is the states' matter.
        record->ratGone[0] = true;
        // traceLight is called on each pass, so each trace reflects only the positions set for
        // that case.
        const Rats::LightTrace trace = Rats::traceLight(*record);
        EXPECT_EQ(6u, trace.beamsShown.size());
        EXPECT_EQ(c.beams, shownBeams(trace)) << c.first << "," << c.second;
        EXPECT_EQ(c.rat, trace.ratReached) << c.first << "," << c.second;
    }

    // A position without a route for the light that arrives ends it at the mirror.
    RatsConfigText missing;
    // The only route left at mirror 1 starts from the window. Light arriving from mirror 0 finds
    // no route, so the trace stops after beams 0 and 1.
    missing.mirrors[1] = RatsConfigText::mirror(1, 1, 0, RatsConfigText::state(0, RatsConfigText::beam(3, "window", "rat_1")));
    const auto stopped = read(missing);
    ASSERT_TRUE(stopped->loaded);
    const Rats::LightTrace trace = Rats::traceLight(*stopped);
    EXPECT_EQ((std::vector<unsigned>{0, 1}), shownBeams(trace));
    EXPECT_EQ(boost::none, trace.ratReached);

    // Nothing is lit without a configuration.
    stopped->loaded = false;
    EXPECT_EQ(std::vector<unsigned>{}, shownBeams(Rats::traceLight(*stopped)));
}

TEST(RatsCycleTest, LightSentRoundALoopOfMirrorsEnds)
{
    MountedTree tree{{MW_TEST_DATA_DIR "/game/rats/cyclic"}};
    Rats::Minigame record;
    ASSERT_TRUE(record.loaded);
    // In the looped data, all four beams are lit and no rat is reached, and the trace still
    // returns.
    const Rats::LightTrace looped = Rats::traceLight(record);
    EXPECT_EQ(std::vector<bool>(4, true), looped.beamsShown);
    EXPECT_EQ(boost::none, looped.ratReached);

    // Turning mirror 1 sends the light out of the loop: beam 2 goes dark and rat 0 is reached.
    record.mirrors[1].turn();
    const Rats::LightTrace out = Rats::traceLight(record);
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), out.beamsShown);
    EXPECT_EQ(boost::optional<std::uint32_t>(0), out.ratReached);
}
}

/*
 * Plays the sample story from the first profile to the boat. Before each step it opens the hint
 * bottle and checks two things: the first hint offered is that step's own hint, and every offered
 * hint lies in its window from hintWindows. Steps are HintedStep rows played in order. A window
 * names its first and last steps by their labels, which rowOf turns into row numbers, so a window
 * only works if its labels match a step's label exactly. The move lambdas chain the rig's player
 * moves and return the first failure.
 */
#include "WholeGameRig.h"

#include "game/screens/hob/Hob.h"
#include "game/screens/location/LocationRig.h"
#include "support/story/AconiteAntidoteMoves.h"
#include "support/story/BanishSpiritsMoves.h"
#include "support/story/BlockedWellMoves.h"
#include "support/story/CellarDoorsMoves.h"
#include "support/story/CemeteryGateMoves.h"
#include "support/story/DoveCoteMoves.h"
#include "support/story/GraveyardGreaseMoves.h"
#include "support/story/HexBonesMoves.h"
#include "support/story/HobMoves.h"
#include "support/story/LeechesMoves.h"
#include "support/story/OuijiBoardMoves.h"
#include "support/story/PianoMoves.h"
#include "support/story/RatsMoves.h"
#include "support/story/RevealSpiritsMoves.h"
#include "support/story/SailMoves.h"
#include "support/story/SkullsObeyMoves.h"
#include "support/story/SortApothecaryItemsMoves.h"
#include "support/story/SpiritLockMoves.h"
#include "support/story/SpiritRevealingMixtureMoves.h"
#include "support/story/VoodooCircleMoves.h"
#include "support/story/VoodooDollMoves.h"
#include "support/story/WindowCleaningMoves.h"
#include "support/story/ZoneTravel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// One step of the story: the hint that the bottle offers before it, and what the player then does.
struct HintedStep
{
    // The step's label. It is shown by SCOPED_TRACE and is what HintWindow's from and until must
    // spell exactly.
    const char* step;
    // The hint key that must lead the bottle's choice before this step is played.
    const char* hint;
    // Plays the step and returns a failure with a message if the game does not follow.
    std::function<testing::AssertionResult()> play;
};

// How long a hint may be offered along the story: from the step at which its thing comes within reach to
// the step that does it (both named as in the steps below; an empty `from` is the start). Before, the
// player could not act on it; after, it would send the player back to something done.
struct HintWindow
{
    // The hint key as it appears among the offered hints' texts.
    const char* hint;
    const char* from;
    const char* until;
};

// The order of the rows does not matter, because windows are found by step label. A window whose
// from and until are the same step allows its hint at that step only; for example,
// lit_lantern/take is allowed only before "8 the lantern taken".
const std::vector<HintWindow> hintWindows = {
    {"hints/square/note/read", "", "3 the note"},
    {"hints/square/crowbar/take", "", "6 the crowbar"},
    {"hints/square/stall/search", "", "7 the stall"},
    {"hints/square/lantern/light", "", "8 the lantern lit"},
    {"hints/square/lit_lantern/take", "8 the lantern taken", "8 the lantern taken"},
    {"hints/apothecary/shop/enter", "", "9 the apothecary"},
    {"hints/apothecary/things/take", "", "10 the shop's things"},
    // Each potion once its things are taken and the one before it is mixed.
    {"hints/apothecary/grease/mix", "11 the graveyard grease", "11 the graveyard grease"},
    {"hints/apothecary/spirits/mix", "12 the spirit-revealing mixture", "12 the spirit-revealing mixture"},
    {"hints/apothecary/antidote/mix", "13 the aconite antidote", "13 the aconite antidote"},
    // The cabinet once the stall's toad oil is found.
    {"hints/apothecary/cabinet/sort", "8 the lantern lit", "14 the cabinet"},
    {"hints/shelf/things/take", "", "15 the shelf"},
    {"hints/shelf/doll/make", "17 the voodoo doll", "17 the voodoo doll"},
    {"hints/well/woman/listen", "", "19 the old woman"},
    {"hints/well/blocked/names", "", "20 the blocked well"},
    {"hints/graveyard/gate/open", "", "24 the cemetery gate"},
    // Behind the gate; the trampled ground once the spirit mixture is mixed and the lantern carried.
    {"hints/graveyard/things/take", "25 the graveyard's things", "25 the graveyard's things"},
    {"hints/graveyard/spirits/sweep", "25 the graveyard's things", "26 the spirits"},
    {"hints/graveyard/skulls/obey", "25 the graveyard's things", "27 the skulls"},
    {"hints/graveyard/circle/chalk", "25 the graveyard's things", "28 the voodoo circle"},
    // The altar shows once the spirits are found and the circle drawn.
    {"hints/graveyard/altar/banish", "29 the altar", "29 the altar"},
    {"hints/well_again/blocked/spell", "28 the voodoo circle", "32 the blocked well"},
    {"hints/well_table/leeches/catch", "", "33 the leeches"},
    {"hints/well_again/carriage/manor", "34 the carriage", "34 the carriage"},
    // The manor once the carriage has brought the player there.
    {"hints/hall/piano/play", "35 the bell", "36 the piano"},
    {"hints/hall/ouija/ask", "35 the bell", "37 the ouija board"},
    {"hints/hall/bones/throw", "35 the bell", "38 the hex bones"},
    {"hints/cellar/things/take", "35 the bell", "39 the cellar"},
    {"hints/cellar/door/word", "41 the cellar doors", "41 the cellar doors"},
    {"hints/cellar/rats/mirrors", "35 the bell", "42 the rats"},
    {"hints/cellar/lock/turn", "41 the cellar doors", "43 the spirit lock"},
    {"hints/attic/things/take", "35 the bell", "44 the attic"},
    {"hints/attic/window/clean", "46 the window", "46 the window"},
    {"hints/attic/doves/lure", "46 the window", "47 the dove cote"},
    {"hints/attic/chest/search", "35 the bell", "48 the chest"},
    {"hints/shore/sail/sew", "35 the bell", "50 the sail"},
    {"hints/shore/boat/board", "52 the boat", "52 the boat"},
};

// Runs the moves in order and returns the first failure without running the moves after it. An
// empty list counts as success.
testing::AssertionResult all(std::initializer_list<std::function<testing::AssertionResult()>> moves)
{
    for (const std::function<testing::AssertionResult()>& move : moves)
    {
        testing::AssertionResult done = move();
        if (!done)
            return done;
    }
    return testing::AssertionSuccess();
}
}

// The sample's story from the first profile to the boat, as STORY.md tells it: before each step the player
// clicks the hint bottle, and its choice leads with the hint of that step's thing, and offers no hint of a
// thing done or not yet within reach.
TEST_F(WholeGameTest, HintBottleKnowsEveryNextStep)
{
    game->start();
    ASSERT_TRUE(createFirstProfile("Wren"));
    ASSERT_TRUE(startNewGameWatchingIntro("square"));

    GameDriver& driver = *game;
    // Each of these objects is named the same as the item it gives, so the name is passed twice.
    // The loop stops at the first item not taken.
    const auto pickUps = [this](std::initializer_list<const char*> items) {
        for (const char* item : items)
        {
            testing::AssertionResult taken = pickUp(item, item);
            if (!taken)
                return taken;
        }
        return testing::AssertionSuccess();
    };
    // Builds a move rather than running it, so the mortar and other minigames are entered only
    // when their step is played. The solver runs on the game driver only if the minigame was
    // entered.
    const auto minigame = [this](const char* object, testing::AssertionResult (*solve)(GameDriver&)) {
        return [this, object, solve] {
            testing::AssertionResult entered = enterMinigame(object);
            return entered ? solve(*game) : entered;
        };
    };
    // Clicks the object and waits up to 120 frames for the hidden-object screen before finishing
    // the round.
    const auto hob = [&driver](const char* object) {
        return [&driver, object] {
            if (!driver.clickLocationObject(object))
                return testing::AssertionFailure() << "no " << object << " to click";
            if (!driver.runUntil<FsmStates::Hob>(120))
                return testing::AssertionFailure() << "the " << object << " opens no hidden-object round";
            return StoryMoves::finishHob(driver);
        };
    };

    // Labels are compared only as strings. Several rows may expect the same hint while its thing
    // is still being reached, for example the gate's hint from the carriage to the gate itself.
    const std::vector<HintedStep> steps = {
        {"3 the note", "hints/square/note/read", [this] { return readDialog("note", "message"); }},
        {"4 the pause menu", "hints/square/crowbar/take", [this] { return visitPauseMenu(); }},
        // The player takes the first hint offered (the note's); the choice then offers the next things.
        {"5 the hint bottle", "hints/square/crowbar/take", [this] { return useHintBottle(); }},
        // The crowbar's hint was read at the bottle: a hint read is not offered again, the next thing's leads.
        {"6 the crowbar", "hints/square/stall/search", [&] { return pickUps({"crowbar"}); }},
        {"7 the stall", "hints/square/stall/search", hob("stall")},
        {"8 the lantern lit", "hints/square/lantern/light",
         [&driver] {
             // Clicking the lantern lights it without taking it. Thirty frames let it settle
             // before the next hint check.
             if (!driver.clickLocationObject("lantern"))
                 return testing::AssertionFailure() << "no lantern on the square";
             driver.step(30);
             return testing::AssertionSuccess();
         }},
        {"8 the lantern taken", "hints/square/lit_lantern/take", [&] { return pickUps({"lantern"}); }},
        {"9 the apothecary", "hints/apothecary/shop/enter",
         [this] { return all({[this] { return enterClosingBooks("to_apothecary", "apothecary"); },
                              [this] { return lookIntoThePlantBook(); }}); }},
        {"10 the shop's things", "hints/apothecary/things/take",
         [&] {
             // All ten of the shop's things, taken in turn; a missing one ends the step with its
             // failure.
             return pickUps({"lard", "grave_soil", "crow_feather", "bowl", "moonwater", "salt", "tin_can", "aconite",
                             "honey", "vial"});
         }},
        {"11 the graveyard grease", "hints/apothecary/grease/mix",
         minigame("mortar", StoryMoves::solveGraveyardGrease)},
        {"12 the spirit-revealing mixture", "hints/apothecary/spirits/mix",
         minigame("mortar", StoryMoves::solveSpiritRevealingMixture)},
        {"13 the aconite antidote", "hints/apothecary/antidote/mix",
         minigame("mortar", StoryMoves::solveAconiteAntidote)},
        {"14 the cabinet", "hints/apothecary/cabinet/sort",
         minigame("mg_sort_apothecary_items", StoryMoves::solveSortApothecaryItems)},
        {"15 the shelf", "hints/shelf/things/take",
         [&] {
             // The shelf is a location of its own, which must show before its things can be taken.
             if (!driver.clickLocationObject("shelf") || !driver.waitForLocation("apothecary_shelf"))
                 return testing::AssertionFailure() << "the shelf does not open";
             return pickUps({"candle", "sticks", "twine", "moss"});
         }},
        {"17 the voodoo doll", "hints/shelf/doll/make", minigame("mg_voodoo_doll", StoryMoves::solveVoodooDoll)},
        {"18 back to the square", "hints/well/woman/listen",
         [&] {
             // The shelf's back sign leads to the apothecary, and from there the walk goes to the
             // well.
             if (!driver.clickLocationObject("back") || !driver.waitForLocation("apothecary"))
                 return testing::AssertionFailure() << "the shelf does not lead back";
             return walk("well");
         }},
        {"19 the old woman", "hints/well/woman/listen", [this] { return readDialog("villager", "talking_face"); }},
        {"20 the blocked well", "hints/well/blocked/names",
         [this] { return readDialog("mg_blocked_well", "message_with_image"); }},
        {"21 the carriage", "hints/graveyard/gate/open", [this] { return lookAtTheTravelMap(false); }},
        {"22 to the graveyard", "hints/graveyard/gate/open", [this] { return walk("graveyard"); }},
        {"24 the cemetery gate", "hints/graveyard/gate/open",
         minigame("mg_cemetery_gate", StoryMoves::solveCemeteryGate)},
        {"25 the graveyard's things", "hints/graveyard/things/take",
         [&] { return pickUps({"apple", "poisoned_apple", "empty_bottle", "red_string"}); }},
        {"26 the spirits", "hints/graveyard/spirits/sweep",
         [&driver] {
             testing::AssertionResult entered = StoryMoves::enterRevealSpirits(driver);
             return entered ? StoryMoves::revealSpirits(driver) : entered;
         }},
        {"27 the skulls", "hints/graveyard/skulls/obey", minigame("mg_skulls_obey", StoryMoves::solveSkullsObey)},
        {"28 the voodoo circle", "hints/graveyard/circle/chalk",
         minigame("mg_voodoo_circle", StoryMoves::solveVoodooCircle)},
        {"29 the altar", "hints/graveyard/altar/banish",
         minigame("mg_banish_spirits", StoryMoves::solveBanishSpirits)},
        {"30 to the well", "hints/well_again/blocked/spell", [this] { return walk("well"); }},
        {"32 the blocked well", "hints/well_again/blocked/spell", minigame("mg_blocked_well", StoryMoves::solveBlockedWell)},
        {"33 the leeches", "hints/well_table/leeches/catch", minigame("mg_leeches", StoryMoves::solveLeeches)},
        {"34 the carriage", "hints/well_again/carriage/manor", [&driver] { return travelByCarriage(driver, "manor"); }},
        {"35 the bell", "hints/hall/piano/play", [this] { return ringTheBell(); }},
        {"36 the piano", "hints/hall/piano/play", minigame("mg_piano", StoryMoves::solvePiano)},
        {"37 the ouija board", "hints/hall/ouija/ask", minigame("mg_ouiji_board", StoryMoves::solveOuijiBoard)},
        {"38 the hex bones", "hints/hall/bones/throw", minigame("mg_hex_bones", StoryMoves::solveHexBones)},
        {"39 the cellar", "hints/cellar/things/take",
         [&] { return all({[this] { return walk("cellar"); }, [&] { return pickUps({"ash", "lock_piece_a", "lock_piece_b"}); }}); }},
        {"41 the cellar doors", "hints/cellar/door/word", minigame("mg_cellar_doors", StoryMoves::solveCellarDoors)},
        {"42 the rats", "hints/cellar/rats/mirrors", minigame("mg_rats", StoryMoves::solveRats)},
        {"43 the spirit lock", "hints/cellar/lock/turn", minigame("mg_spirit_lock", StoryMoves::solveSpiritLock)},
        {"44 the attic", "hints/attic/things/take",
         [&] {
             // The attic's cleaning mixture object gives an item with a different name, so it is
             // picked up with pickUp directly.
             return all({[this] { return walk("attic"); },
                         [this] { return pickUp("cleaning_mixture", "mixture_grease_cleaning"); },
                         [&] { return pickUps({"sponge", "rope", "seeds"}); }});
         }},
        {"46 the window", "hints/attic/window/clean", minigame("mg_window_cleaning", StoryMoves::solveWindowCleaning)},
        {"47 the dove cote", "hints/attic/doves/lure", minigame("mg_dove_cote", StoryMoves::solveDoveCote)},
        {"48 the chest", "hints/attic/chest/search", hob("chest")},
        {"49 the shore", "hints/shore/sail/sew", [this] { return walk("shore"); }},
        {"50 the sail", "hints/shore/sail/sew",
         [&] {
             // The move built by minigame is called at once. The sewn sail must also bring the
             // shore back before the step succeeds.
             testing::AssertionResult sewn = minigame("mg_sail", StoryMoves::solveSail)();
             if (sewn && !driver.waitForLocation("shore"))
                 return testing::AssertionFailure() << "the sewn sail does not lead back to the shore";
             return sewn;
         }},
        {"52 the boat", "hints/shore/boat/board", [] { return testing::AssertionSuccess(); }},
    };
    // Turns a step label into its row. An empty label is row 0, the start of the story. An unknown
    // label is reported and gives steps.size(), one past the last row.
    const auto rowOf = [&steps](const char* name) {
        if (!*name)
            return 0l;
        const auto found = std::find_if(steps.begin(), steps.end(),
                                        [name](const HintedStep& step) { return std::string(step.step) == name; });
        EXPECT_NE(found, steps.end()) << "no step " << name;
        return static_cast<long>(found - steps.begin());
    };
    // Worked example: the cabinet's window runs from "8 the lantern lit" (row 5) to "14 the
    // cabinet" (row 12), so its hint is allowed at rows 5 to 12 inclusive.
    for (long row = 0; row < static_cast<long>(steps.size()); ++row)
    {
        const HintedStep& step = steps[row];
        SCOPED_TRACE(step.step);
        std::set<std::string> allowed;
        for (const HintWindow& window : hintWindows)
            if (rowOf(window.from) <= row && row <= rowOf(window.until))
                allowed.insert(window.hint);
        // A wrong offer is recorded without stopping the test, but a failed step ends it, because
        // every later step depends on the ones before.
        EXPECT_TRUE(offersHintFirst(step.hint, allowed));
        ASSERT_TRUE(step.play());
    }
}

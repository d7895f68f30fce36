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

#include <functional>
#include <string>
#include <vector>

namespace
{
// One step of the story: the hint that the bottle offers before it, and what the player then does.
struct HintedStep
{
    const char* step;
    const char* hint;
    std::function<testing::AssertionResult()> play;
};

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
// clicks the hint bottle, and its choice offers a hint that names that step's thing or place.
TEST_F(WholeGameTest, HintBottleKnowsEveryNextStep)
{
    game->start();
    ASSERT_TRUE(createFirstProfile("Wren"));
    ASSERT_TRUE(startNewGameWatchingIntro("square"));

    GameDriver& driver = *game;
    const auto pickUps = [this](std::initializer_list<const char*> items) {
        for (const char* item : items)
        {
            testing::AssertionResult taken = pickUp(item, item);
            if (!taken)
                return taken;
        }
        return testing::AssertionSuccess();
    };
    const auto minigame = [this](const char* object, testing::AssertionResult (*solve)(GameDriver&)) {
        return [this, object, solve] {
            testing::AssertionResult entered = enterMinigame(object);
            return entered ? solve(*game) : entered;
        };
    };
    const auto hob = [&driver](const char* object) {
        return [&driver, object] {
            if (!driver.clickLocationObject(object))
                return testing::AssertionFailure() << "no " << object << " to click";
            if (!driver.runUntil<FsmStates::Hob>(120))
                return testing::AssertionFailure() << "the " << object << " opens no hidden-object round";
            return StoryMoves::finishHob(driver);
        };
    };

    const std::vector<HintedStep> steps = {
        {"3 the note", "hints/square/note/read", [this] { return readDialog("note", "message"); }},
        {"4 the pause menu", "hints/square/crowbar/take", [this] { return visitPauseMenu(); }},
        // The player takes the first hint offered (the note's); the choice then offers the next things.
        {"5 the hint bottle", "hints/square/crowbar/take", [this] { return useHintBottle(); }},
        {"6 the crowbar", "hints/square/crowbar/take", [&] { return pickUps({"crowbar"}); }},
        {"7 the stall", "hints/square/stall/search", hob("stall")},
        {"8 the lantern lit", "hints/square/lantern/light",
         [&driver] {
             if (!driver.clickLocationObject("lantern"))
                 return testing::AssertionFailure() << "no lantern on the square";
             driver.step(30);
             return testing::AssertionSuccess();
         }},
        {"8 the lantern taken", "hints/square/lantern/take", [&] { return pickUps({"lantern"}); }},
        {"9 the apothecary", "hints/apothecary/shop/enter",
         [this] { return all({[this] { return enterClosingBooks("to_apothecary", "apothecary"); },
                              [this] { return lookIntoThePlantBook(); }}); }},
        {"10 the shop's things", "hints/apothecary/things/take",
         [&] {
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
             if (!driver.clickLocationObject("shelf") || !driver.waitForLocation("apothecary_shelf"))
                 return testing::AssertionFailure() << "the shelf does not open";
             return pickUps({"candle", "sticks", "twine", "moss"});
         }},
        {"17 the voodoo doll", "hints/shelf/doll/make", minigame("mg_voodoo_doll", StoryMoves::solveVoodooDoll)},
        {"18 back to the square", "hints/well/woman/listen",
         [&] {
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
        {"30 to the well", "hints/well/blocked/spell", [this] { return walk("well"); }},
        {"32 the blocked well", "hints/well/blocked/spell", minigame("mg_blocked_well", StoryMoves::solveBlockedWell)},
        {"33 the leeches", "hints/well/leeches/catch", minigame("mg_leeches", StoryMoves::solveLeeches)},
        {"34 the carriage", "hints/well/carriage/manor", [&driver] { return travelByCarriage(driver, "manor"); }},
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
             testing::AssertionResult sewn = minigame("mg_sail", StoryMoves::solveSail)();
             if (sewn && !driver.waitForLocation("shore"))
                 return testing::AssertionFailure() << "the sewn sail does not lead back to the shore";
             return sewn;
         }},
        {"52 the boat", "hints/shore/boat/board", [] { return testing::AssertionSuccess(); }},
    };
    for (const HintedStep& step : steps)
    {
        SCOPED_TRACE(step.step);
        EXPECT_TRUE(offersHint(step.hint));
        ASSERT_TRUE(step.play());
    }
}

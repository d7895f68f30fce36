#include "WholeGameRig.h"

#include "game/data/Object.h"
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

#include <gtest/gtest.h>

#include <set>
#include <string>

// The sample's story as STORY.md tells it, from the first profile to the play-again menu, with the two
// quits a player makes on the way: one inside the stall's round, one with the cemetery gate half turned.
TEST_F(WholeGameTest, PlaysTheStoryToThePlayAgainMenu)
{
    game->start();
    ASSERT_TRUE(createFirstProfile("Wren"));
    ASSERT_TRUE(visitOptions());
    ASSERT_TRUE(startNewGameWatchingIntro("square"));

    // The square.
    ASSERT_TRUE(readDialog("note", "message"));
    ASSERT_TRUE(visitPauseMenu());
    ASSERT_TRUE(useHintBottle());
    ASSERT_TRUE(pickUp("crowbar", "crowbar"));

    // The stall's round: a few pieces found, then the window closed; the continued game keeps them found.
    ASSERT_TRUE(game->clickLocationObject("stall"));
    ASSERT_TRUE(StoryMoves::findHobObjects(*game, 4));
    shot("stall");
    const std::vector<std::string> stallLeft = hobPiecesLeft();
    ASSERT_EQ(stallLeft.size(), 12u);
    ASSERT_TRUE(quitAndContinue());
    EXPECT_EQ("square", shownLocation());
    ASSERT_TRUE(game->clickLocationObject("stall"));
    ASSERT_TRUE(game->runUntil<FsmStates::Hob>(120));
    EXPECT_EQ(stallLeft, hobPiecesLeft()) << "the pieces found before the quit";
    ASSERT_TRUE(StoryMoves::finishHob(*game));
    ASSERT_TRUE(carries("toad_oil"));
    ASSERT_TRUE(carries("baking_soda"));
    EXPECT_FALSE(stallSparks()) << "the emptied stall's sparks stop";
    // The lantern: lit, then taken.
    ASSERT_TRUE(game->clickLocationObject("lantern"));
    game->step(30);
    shot("lantern-lit");
    ASSERT_TRUE(pickUp("lantern", "lantern"));

    // The apothecary: its books, its pick-ups, the mortar's three potions, the cabinet, the shelf.
    ASSERT_TRUE(enterClosingBooks("to_apothecary", "apothecary"));
    ASSERT_TRUE(lookIntoThePlantBook());
    for (const char* item : {"lard", "grave_soil", "crow_feather", "bowl", "moonwater", "salt", "tin_can", "aconite",
                             "honey", "vial"})
        ASSERT_TRUE(pickUp(item, item));
    ASSERT_TRUE(enterMinigame("mortar", "graveyard_grease"));
    ASSERT_TRUE(StoryMoves::solveGraveyardGrease(*game));
    ASSERT_TRUE(enterMinigame("mortar", "spirit_revealing_mixture"));
    ASSERT_TRUE(StoryMoves::solveSpiritRevealingMixture(*game));
    ASSERT_TRUE(enterMinigame("mortar", "aconite_antidote"));
    ASSERT_TRUE(StoryMoves::solveAconiteAntidote(*game));
    ASSERT_TRUE(enterMinigame("mg_sort_apothecary_items"));
    ASSERT_TRUE(StoryMoves::solveSortApothecaryItems(*game));
    ASSERT_TRUE(game->clickLocationObject("shelf"));
    ASSERT_TRUE(game->waitForLocation("apothecary_shelf"));
    shot("apothecary_shelf");
    for (const char* item : {"candle", "sticks", "twine", "moss"})
        ASSERT_TRUE(pickUp(item, item));
    ASSERT_TRUE(enterMinigame("mg_voodoo_doll"));
    ASSERT_TRUE(StoryMoves::solveVoodooDoll(*game));
    ASSERT_TRUE(carries("doll"));
    ASSERT_TRUE(shownObject("mg_voodoo_doll"));
    EXPECT_NE(std::string::npos, shownObject("mg_voodoo_doll")->texture.value_or("").find("mg_voodoo_doll_done"))
        << "the shelf shows the finished doll";
    ASSERT_TRUE(game->clickLocationObject("back"));
    ASSERT_TRUE(game->waitForLocation("apothecary"));

    // The well, a first look: the old woman tells of the dead in the well, the well knows no names yet, and
    // the manor is not on the map.
    ASSERT_TRUE(walk("well"));
    ASSERT_TRUE(readDialog("villager", "talking_face"));
    ASSERT_TRUE(readDialog("mg_blocked_well", "message_with_image"));
    ASSERT_TRUE(lookAtTheTravelMap(false));

    // The graveyard: the gate, left half done across a quit, then the spirits, the skulls, the circle, the
    // banishing.
    ASSERT_TRUE(walk("graveyard"));
    ASSERT_TRUE(enterMinigame("mg_cemetery_gate"));
    ASSERT_TRUE(StoryMoves::halfSolveCemeteryGate(*game));
    const std::vector<std::uint32_t> gateHalfway = gateLetters();
    ASSERT_TRUE(quitAndContinue());
    EXPECT_EQ("graveyard", shownLocation());
    ASSERT_TRUE(enterMinigame("mg_cemetery_gate"));
    EXPECT_EQ(gateHalfway, gateLetters()) << "the blocks turned before the quit";
    ASSERT_TRUE(StoryMoves::solveCemeteryGate(*game));
    for (const char* item : {"apple", "poisoned_apple", "empty_bottle", "red_string"})
        ASSERT_TRUE(pickUp(item, item));
    ASSERT_TRUE(StoryMoves::enterRevealSpirits(*game));
    game->step(30);
    shot("reveal_spirits");
    ASSERT_TRUE(StoryMoves::revealSpirits(*game));
    ASSERT_TRUE(enterMinigame("mg_skulls_obey"));
    ASSERT_TRUE(StoryMoves::solveSkullsObey(*game));
    ASSERT_TRUE(enterMinigame("mg_voodoo_circle"));
    ASSERT_TRUE(StoryMoves::solveVoodooCircle(*game));
    for (const char* ghost : {"ghost_a", "ghost_b"})
    {
        ASSERT_TRUE(shownObject(ghost));
        EXPECT_TRUE(shownObject(ghost)->visible) << ghost << " walks the graveyard until banished";
    }
    ASSERT_TRUE(enterMinigame("mg_banish_spirits"));
    ASSERT_TRUE(StoryMoves::solveBanishSpirits(*game));
    for (const char* ghost : {"ghost_a", "ghost_b"})
    {
        ASSERT_TRUE(shownObject(ghost));
        EXPECT_FALSE(shownObject(ghost)->visible) << ghost << " stays after the banishing";
    }

    // The well: its names now known, the well and the leeches, then the carriage to the manor.
    ASSERT_TRUE(walk("well"));
    ASSERT_TRUE(enterMinigame("mg_blocked_well"));
    ASSERT_TRUE(StoryMoves::solveBlockedWell(*game));
    ASSERT_TRUE(enterMinigame("mg_leeches"));
    ASSERT_TRUE(StoryMoves::solveLeeches(*game));
    ASSERT_TRUE(travelByCarriage(*game, "manor"));
    shot("hall");

    // The hall.
    ASSERT_TRUE(ringTheBell());
    ASSERT_TRUE(enterMinigame("mg_piano"));
    ASSERT_TRUE(StoryMoves::solvePiano(*game));
    ASSERT_TRUE(enterMinigame("mg_ouiji_board"));
    ASSERT_TRUE(StoryMoves::solveOuijiBoard(*game));
    ASSERT_TRUE(enterMinigame("mg_hex_bones"));
    ASSERT_TRUE(StoryMoves::solveHexBones(*game));

    // The cellar.
    ASSERT_TRUE(walk("cellar"));
    for (const char* item : {"ash", "lock_piece_a", "lock_piece_b"})
        ASSERT_TRUE(pickUp(item, item));
    ASSERT_TRUE(enterMinigame("mg_cellar_doors"));
    ASSERT_TRUE(StoryMoves::solveCellarDoors(*game));
    ASSERT_TRUE(enterMinigame("mg_rats"));
    ASSERT_TRUE(StoryMoves::solveRats(*game));
    ASSERT_TRUE(enterMinigame("mg_spirit_lock"));
    ASSERT_TRUE(StoryMoves::solveSpiritLock(*game));

    // The attic.
    ASSERT_TRUE(walk("attic"));
    ASSERT_TRUE(pickUp("cleaning_mixture", "mixture_grease_cleaning"));
    for (const char* item : {"sponge", "rope", "seeds"})
        ASSERT_TRUE(pickUp(item, item));
    ASSERT_TRUE(enterMinigame("mg_window_cleaning"));
    ASSERT_TRUE(StoryMoves::solveWindowCleaning(*game));
    ASSERT_TRUE(enterMinigame("mg_dove_cote"));
    ASSERT_TRUE(StoryMoves::solveDoveCote(*game));
    ASSERT_TRUE(game->clickLocationObject("chest"));
    ASSERT_TRUE(game->runUntil<FsmStates::Hob>(120));
    game->step(30);
    shot("chest");
    ASSERT_TRUE(StoryMoves::finishHob(*game));
    ASSERT_TRUE(carries("needle"));

    // The shore: the sail, the last minigame; every minigame answers finished before the end.
    ASSERT_TRUE(walk("shore"));
    ASSERT_TRUE(enterMinigame("mg_sail"));
    ASSERT_TRUE(StoryMoves::solveSail(*game));
    // The boat under its mended sail; its outro, then "endGame", the credits and the play-again menu.
    ASSERT_TRUE(game->waitForLocation("shore"));
    shot("shore-boat");
    ASSERT_TRUE(game->clickLocationObject("boat"));
    ASSERT_TRUE(watchTheOutro());
    ASSERT_TRUE(watchCreditsToPlayAgain());
    // Every kind of dialog the sample has was on the way.
    std::set<std::string> kinds;
    for (const GameDriver::DialogRecord& dialog : game->dialogs())
        kinds.insert(dialog.kind);
    EXPECT_EQ(kinds, (std::set<std::string>{"confirmation", "message", "message_with_image", "talking_face"}));

    // The player closes the window at the play-again menu.
    game->shutDown();
    EXPECT_TRUE(storeHoldsNoProgress());
}

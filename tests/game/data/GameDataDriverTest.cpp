/*
 * Runs the sample game through GameInitJob as the game state would. It plays a few changes, leaves
 * through leaveGame, which saves the progress into the driver's profiles file, then continues from
 * that profile and checks that every change came back and that leaving again writes the same
 * bytes. A second fixture places an overlay folder holding a broken game definition in front of
 * the sample's own. There, the build fails and the stored progress must stay byte for byte as it
 * was.
 */
#include "engine/core/NameHash.h"
#include "engine/core/ProfileStore.h"
#include "game/data/GameData.h"
#include "game/data/GameInitJob.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"
#include "game/data/Zone.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "platform/DataFolders.h"

#include "support/GameDriver.h"
#include "support/TempDir.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Reads the whole file as raw bytes, so the saved progress can be compared exactly.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs a game-init job as the game state's entry queues it; false when its build failed.
bool runInitJob(ProfileStore* store)
{
    // The intrusive_ptr owns the job and frees it when this function returns.
    boost::intrusive_ptr<GameInitJob> job(new GameInitJob(store));
    // A single run call is expected to finish the whole job.
    EXPECT_TRUE(job->run(16));
    EXPECT_TRUE(job->isDone());
    return !job->buildFailed();
}

// The game state's exit: the progress saved, the game data gone.
void leaveGame(Fsm& machine)
{
    // Saves only if a game exists; the delete follows even when the save writes nothing.
    if (gameData)
        gameData->saveProgress(machine.profiles);
    delete gameData;
}

struct GameDataDriverTest : GameTest
{
    void TearDown() override
    {
        // Deletes gameData again in case a test stops before leaving the game; after leaveGame the
        // global reads null, as the first test checks.
        delete gameData;
        GameTest::TearDown();
    }
};

TEST_F(GameDataDriverTest, TheSampleGameIsBuiltSavedAndContinuedWithTheSameBytes)
{
    Fsm& machine = game->start();
    machine.profiles.selectProfile(static_cast<unsigned>(machine.profiles.addProfile("Anna")));
    // A profile that was just added holds no progress yet.
    EXPECT_FALSE(GameData::isProfileUsed(machine.profiles));

    // A null store builds a fresh game, with no saved progress to load.
    ASSERT_TRUE(runInitJob(nullptr));
    ASSERT_NE(nullptr, gameData);
    EXPECT_TRUE(gameData->isSavable());
    EXPECT_EQ(2u, gameData->zones.size());
    const Gamecore::Zone* village = gameData->findZone(nameHashString("village"));
    ASSERT_NE(nullptr, village);
    EXPECT_TRUE(village->accessible);
    EXPECT_FALSE(gameData->findZone(nameHashString("manor"))->accessible);
    EXPECT_NE(nullptr, gameData->findObject(parseObjectPath("village.square.stall")));
    EXPECT_EQ("/scripts/start", gameData->startScript);
    EXPECT_EQ("/scripts/hint", gameData->hintScriptPath);
    EXPECT_EQ((std::vector<std::string>{"/hud"}), gameData->commonResourceDirs);
    EXPECT_FLOAT_EQ(1.0f / 120.0f, gameData->skipPuzzleRate);
    EXPECT_DOUBLE_EQ(0.1, gameData->dragStartDelay);
    EXPECT_DOUBLE_EQ(0.5, gameData->getMinTimeToCloseDialog("options"));
    EXPECT_DOUBLE_EQ(1.5, gameData->getMinTimeToCloseDialog("message_dialog"));
    EXPECT_FLOAT_EQ(0.25f, gameData->hintBottle->costPerHint);
    EXPECT_FALSE(gameData->inventory->getDefinitions().empty());
    EXPECT_FALSE(gameData->spellBook->spells.empty());
    EXPECT_FALSE(gameData->plantBook->sections[0].pages.empty());
    EXPECT_FALSE(gameData->windowCleaning->entered);
    EXPECT_FALSE(gameData->revealSpirits->finished);

    // Play in several parts of the game, then leave it.
    gameData->chapter = 2;
    gameData->inventoryPinned = true;
    gameData->hintBottle->charge = 0.5f;
    // Takes whichever inventory object the sample defines first, so the test does not depend on
    // any one object name.
    const std::string firstObject = gameData->inventory->getDefinitions().begin()->first.str();
    ASSERT_TRUE(gameData->inventory->take(Name<Gamecore::InventoryObject>(firstObject)));
    gameData->plantBook->enabled = true;
    gameData->cellarDoors->entered = true;
    gameData->sail->solved = true;
    gameData->revealSpirits->finished = true;
    gameData->findZone(nameHashString("manor"))->accessible = true;
    gameData->lastVisitedLocation = Gamecore::Mirewick::LastVisitedLocation(nameHashString("village"), nameHashString("square"));
    village->findLocation(nameHashString("square"))->visited = true;
    leaveGame(machine);
    EXPECT_EQ(nullptr, gameData);
    const std::string path = profilesFilePath();
    const std::string saved = fileBytes(path);
    EXPECT_NE(std::string::npos, saved.find("name=\"mirewick\"")) << "the driver's profiles.dat";
    // Both checks now hold because leaveGame wrote the progress into the selected profile.
    EXPECT_TRUE(GameData::hasSavedProgress(machine.profiles));
    EXPECT_TRUE(GameData::isProfileUsed(machine.profiles));

    // Continued: the same state, and leaving again writes the same bytes.
    ASSERT_TRUE(runInitJob(&machine.profiles));
    ASSERT_NE(nullptr, gameData);
    EXPECT_TRUE(gameData->isSavable());
    EXPECT_EQ(2u, gameData->chapter);
    EXPECT_TRUE(gameData->inventoryPinned);
    EXPECT_FLOAT_EQ(0.5f, gameData->hintBottle->charge);
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(firstObject)));
    EXPECT_TRUE(gameData->plantBook->enabled);
    EXPECT_TRUE(gameData->cellarDoors->entered);
    EXPECT_TRUE(gameData->sail->solved);
    EXPECT_TRUE(gameData->revealSpirits->finished);
    EXPECT_TRUE(gameData->findZone(nameHashString("manor"))->accessible);
    ASSERT_TRUE(gameData->lastVisitedLocation);
    EXPECT_EQ(nameHashString("square"), gameData->lastVisitedLocation->location);
    leaveGame(machine);
    // Identical bytes mean the save and load round trip loses or changes nothing.
    EXPECT_EQ(saved, fileBytes(path));
}

// The sample game with a definition that lacks "hint_scripts", in front of the sample's own.
struct BrokenDefinitionTest : GameDataDriverTest
{
    BrokenDefinitionTest()
    {
        overlay.write("mirewick.game",
            "<mirewick><zones><zone name=\"village\" src=\"zones/village\"/></zones>"
            "<start zone=\"village\" script=\"scripts/start\"/><skip_puzzle timerSeconds=\"120\"/>"
            "<drag_and_drop start_drag_time_ms=\"100\"/><dialogs><min_time_to_close_by_any_click default_ms=\"500\"/>"
            "</dialogs></mirewick>");
        // Put in front of the sample's folders, so this mirewick.game is found first and the
        // sample's is hidden.
        folders.push_back(overlay.path());
    }

    TempDir overlay;
};

TEST_F(BrokenDefinitionTest, AFailedBuildLeavesTheSavedProgressByteForByte)
{
    const std::string path = profilesFilePath();
    // A profile that already holds progress and is marked used, so the test can see whether the
    // failed build overwrites it.
    const std::string stored = "<profiles current=\"Anna\"><profile name=\"Anna\"><archive version=\"9226\" "
                               "name=\"mirewick\"><bool value=\"1\" /></archive><archive version=\"1\" "
                               "name=\"mirewick_used\" /></profile></profiles>";
    {
        std::ofstream out(path, std::ios::binary);
        out << stored;
    }
    Fsm& machine = game->start();
    EXPECT_FALSE(runInitJob(&machine.profiles));
    // The members exist even though the build failed, so gameData is set but is not savable.
    ASSERT_NE(nullptr, gameData) << "the definition failed after the members were built";
    EXPECT_FALSE(gameData->isSavable());
    // leaveGame still calls saveProgress; for the test to pass, a game that is not savable must
    // write nothing to the file.
    leaveGame(machine);
    EXPECT_EQ(stored, fileBytes(path));
}
}

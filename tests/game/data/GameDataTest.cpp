/*
 * Tests that build the game data from a written definition file, either through the fixture's
 * rebuild or through a GameInitJob. They check the values read, the zones and objects found by
 * dotted path, and which broken inputs make the build throw and leave the data unsavable. They
 * also cover the save-and-continue round trip through the profile store. Each test writes its data
 * files into the fixture's temporary tree before building, because the build reads them from
 * there. The saving tests save with saveProgress, continue with a job given the store, and compare
 * the store's bytes on disk to show whether anything was written.
 */
#include "GameDataTestRig.h"

#include "engine/core/NameHash.h"
#include "engine/core/TiXmlExt.h"
#include "engine/resources/ResourcePackage.h"
#include "game/data/GameInitJob.h"
#include "game/data/HintBottle.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/scripting/LuaFsmInst.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Shares the fixture unchanged; the empty body only gives these tests their own suite name.
struct GameDataDefinitionTest : GameDataFixture {};

// Paths read from the definition gain a leading slash, as the expected "/hud", "/scripts/start"
// and "/scripts/hint" show, while a path already starting with one stays as is.
TEST_F(GameDataDefinitionTest, ReadsEveryValueOfTheDefinition)
{
    write("mirewick.game",
        "<mirewick><common_resource_dirs><dir src=\"hud\"/><dir/><dir src=\"/fonts\"/></common_resource_dirs>"
        "<intro cutscene=\"cutscenes/Intro\"/><start zone=\"village\" script=\"scripts/start\"/>"
        "<hint_scripts location=\"scripts/hint\"/><skip_puzzle timerSeconds=\"120\"/>"
        "<drag_and_drop start_drag_time_ms=\"250\"/><dialogs><min_time_to_close_by_any_click default_ms=\"500\">"
        "<message ms=\"1500\"/><confirm ms=\"200\"/><message ms=\"700\"/></min_time_to_close_by_any_click>"
        "</dialogs><hint_bottle numHints=\"4\" fullRechargeSeconds=\"120\"/></mirewick>");
    ASSERT_TRUE(rebuild());
    ASSERT_NE(gameData, nullptr);
    EXPECT_TRUE(gameData->isSavable());
    EXPECT_EQ((std::vector<std::string>{"/hud", "/fonts"}), gameData->commonResourceDirs)
        << "an entry without its folder is skipped";
    EXPECT_EQ("cutscenes/Intro", gameData->introCutscene) << "kept as written";
    EXPECT_EQ("/scripts/start", gameData->startScript);
    EXPECT_EQ("/scripts/hint", gameData->hintScriptPath);
    EXPECT_EQ(nameHashString("village"), gameData->startZoneKey);
    // The skip time becomes a rate per second, its reciprocal: timerSeconds 120 gives 1 / 120.
    EXPECT_FLOAT_EQ(1.0f / 120.0f, gameData->skipPuzzleRate);
    // start_drag_time_ms is stored in seconds: 250 / 1000 = 0.25.
    EXPECT_DOUBLE_EQ(0.25, gameData->dragStartDelay);
    // Dialog times are milliseconds turned into seconds too: the second message entry of 700 ms
    // gives 0.7 and replaces the earlier 1500.
    EXPECT_DOUBLE_EQ(0.7, gameData->getMinTimeToCloseDialog("message")) << "the later entry wins";
    EXPECT_DOUBLE_EQ(0.2, gameData->getMinTimeToCloseDialog("confirm"));
    EXPECT_DOUBLE_EQ(0.5, gameData->getMinTimeToCloseDialog("options")) << "no entry: the default";
    // numHints 4 prices one hint at a quarter of a full bottle: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, gameData->hintBottle->costPerHint);
    EXPECT_EQ(gameData->commonPackage, gameData->getResourcePackage());
    // A newly built game starts at chapter 1.
    EXPECT_EQ(1u, gameData->chapter);
}

// A zone entry needs both a name and a src: "skipped" has no src and the nameless one has no name,
// so neither is kept, while "a" points at a file never written and still counts.
TEST_F(GameDataDefinitionTest, AZoneEntryWithoutItsFileIsSkippedAndTheOthersLoad)
{
    write("zones/b.zone", "<zone><locations><location name=\"hall\" src=\"../hall\"/></locations></zone>");
    write("hall.loc", "<location><objects><object name=\"lamp\"/><object name=\"door.knob\"/></objects></location>");
    write("mirewick.game", definition("<zones><zone name=\"a\" src=\"zones/a\"/><zone name=\"skipped\"/>"
                                      "<zone src=\"zones/x\"/><zone name=\"b\" src=\"zones/b\"/></zones>"));
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(2u, gameData->zones.size());
    EXPECT_NE(nullptr, gameData->findZone(nameHashString("a"))) << "an unreadable zone file gives an empty zone";
    EXPECT_EQ(nullptr, gameData->findZone(nameHashString("skipped")));
    ASSERT_NE(nullptr, gameData->findZone(nameHashString("b")));

    // The cases expect the first two dotted parts to pick zone and location and the rest, dots
    // included, to name the object; a path that stops at a zone or a location finds nothing.
    struct Case
    {
        const char* path;
        const char* object; // null: none found
    };
    const Case cases[] = {
        {"b.hall.lamp", "lamp"}, {"b.hall.door.knob", "door.knob"}, {"b.hall.chair", nullptr},
        {"b.cellar.lamp", nullptr}, {"c.hall.lamp", nullptr}, {"b.hall", nullptr}, {"b", nullptr},
    };
    for (const Case& c : cases)
    {
        const Gamecore::Object* found = gameData->findObject(parseObjectPath(c.path));
        if (c.object)
            EXPECT_TRUE(found && found->key == nameHashString(c.object)) << c.path;
        else
            EXPECT_EQ(nullptr, found) << c.path;
    }
}

// Each case removes or spoils one required item; the build must throw, yet gameData is still set
// and refuses saving.
TEST_F(GameDataDefinitionTest, ABrokenRequiredItemFailsTheBuildWithTheObjectInstalledAndNotSavable)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    // definition takes the extra content, the hint_scripts element, timerSeconds and
    // start_drag_time_ms in that order, so each case changes just one of them; the last two cases
    // write the whole text by hand to break the root name and a dialog entry.
    const Case cases[] = {
        {"no hint_scripts", definition("", "")},
        {"hint_scripts without location", definition("", "<hint_scripts/>")},
        {"non-numeric timerSeconds", definition("", "<hint_scripts location=\"h\"/>", "soon")},
        {"negative start_drag_time_ms", definition("", "<hint_scripts location=\"h\"/>", "120", "-1")},
        {"intro without cutscene", definition("<intro/>")},
        {"no root", "<game/>"},
        {"no dialog ms", "<mirewick><start zone=\"a\" script=\"s\"/><hint_scripts location=\"h\"/>"
                         "<skip_puzzle timerSeconds=\"1\"/><drag_and_drop start_drag_time_ms=\"1\"/><dialogs>"
                         "<min_time_to_close_by_any_click default_ms=\"1\"><x/></min_time_to_close_by_any_click>"
                         "</dialogs></mirewick>"},
    };
    for (const Case& c : cases)
    {
        write("mirewick.game", c.text);
        EXPECT_FALSE(rebuild()) << c.what;
        // A failed build still leaves a GameData object installed in gameData.
        ASSERT_NE(nullptr, gameData) << c.what;
        EXPECT_FALSE(gameData->isSavable()) << c.what;
    }
}

TEST_F(GameDataDefinitionTest, AMissingDefinitionFailsTheBuild)
{
    // Nothing was written, so there is no definition file to read.
    EXPECT_FALSE(rebuild());
    EXPECT_FALSE(gameData->isSavable());
}

TEST_F(GameDataDefinitionTest, ASkipTimeOfZeroKeepsTheInitialRate)
{
    // A skip time of 0 cannot be turned into a rate, so the rate keeps its starting value 0.0083
    // instead of dividing by zero.
    write("mirewick.game", definition("", "<hint_scripts location=\"h\"/>", "0"));
    ASSERT_TRUE(rebuild());
    EXPECT_FLOAT_EQ(0.0083f, gameData->skipPuzzleRate);
}

// Both zones load the same zone file, so each has its own hall and its own lamp running lamp.lua.
// The loop runs once with the known start zone "village" and once with "z", which no zone entry
// names.
TEST_F(GameDataDefinitionTest, TheStartZoneOpensAndEveryZonesScriptsStart)
{
    write("lamp.lua", "---off\n---on\n");
    write("zones/z.zone", "<zone><locations><location name=\"hall\" src=\"../hall\"/></locations></zone>");
    write("hall.loc", "<location><objects><object name=\"lamp\"><script src=\"lamp\"/></object></objects></location>");
    for (const char* start : {"village", "z"})
    {
        write("mirewick.game", "<mirewick><zones><zone name=\"village\" src=\"zones/z\"/><zone name=\"manor\" "
                               "src=\"zones/z\"/></zones><start zone=\"" + std::string(start) +
                                   "\" script=\"s\"/><hint_scripts location=\"h\"/><skip_puzzle timerSeconds=\"1\"/>"
                                   "<drag_and_drop start_drag_time_ms=\"1\"/><dialogs>"
                                   "<min_time_to_close_by_any_click default_ms=\"1\"/></dialogs></mirewick>");
        ASSERT_TRUE(rebuild()) << start;
        // Only a start zone that names an existing zone becomes accessible; an unknown name opens
        // no zone and the build still succeeds.
        const bool known = std::string(start) == "village";
        EXPECT_EQ(known, gameData->findZone(nameHashString("village"))->accessible) << start;
        EXPECT_FALSE(gameData->findZone(nameHashString("manor"))->accessible) << start;
        for (const char* zone : {"village", "manor"})
        {
            const Gamecore::Object* lamp = gameData->findObject(parseObjectPath(zone + std::string(".hall.lamp")));
            ASSERT_TRUE(lamp && lamp->script) << zone;
            // Object scripts start in every zone, open or not, so each lamp has a current state.
            EXPECT_TRUE(lamp->script->currentState.has_value()) << zone << " with start zone " << start;
        }
    }
}

// A job given no store builds a new game, and its progress goes from 0 to 1 within one run.
TEST_F(GameDataDefinitionTest, TheJobBuildsOnceAndAnswersAtOnceAfterwards)
{
    write("mirewick.game", definition());
    boost::intrusive_ptr<GameInitJob> job(new GameInitJob(nullptr, window.get()));
    EXPECT_FLOAT_EQ(0.0f, job->getProgress());
    EXPECT_TRUE(job->run(1));
    EXPECT_FLOAT_EQ(1.0f, job->getProgress());
    EXPECT_TRUE(job->isDone());
    EXPECT_FALSE(job->buildFailed());
    GameData* built = gameData;
    ASSERT_NE(nullptr, built);
    // Marking the built data shows whether a second run would replace it.
    built->chapter = 4;
    EXPECT_TRUE(job->run(1));
    EXPECT_EQ(built, gameData) << "the second run builds nothing";
    EXPECT_EQ(4u, gameData->chapter);
}

// The job catches build errors itself: run still returns true, and the job reports buildFailed and
// full progress.
TEST_F(GameDataDefinitionTest, TheJobLetsNoBuildErrorOut)
{
    struct Case
    {
        const char* what;
        const char* inventory;
        bool gameDataLeft;
    };
    // A broken definition leaves gameData set but unsavable; a broken inventory list leaves no
    // gameData at all.
    const Case cases[] = {
        {"broken definition", nullptr, true},
        {"inventory object without texture", "<objects><key tooltip=\"t\"/></objects>", false},
    };
    for (const Case& c : cases)
    {
        // The inventory case uses a good definition so that only the inventory file breaks; the
        // other case drops hint_scripts.
        write("mirewick.game", c.inventory ? definition() : definition("", ""));
        write("inventory/_objects.xml", c.inventory ? c.inventory : "<objects/>");
        boost::intrusive_ptr<GameInitJob> job(new GameInitJob(nullptr, window.get()));
        EXPECT_TRUE(job->run(16)) << c.what;
        EXPECT_TRUE(job->buildFailed()) << c.what;
        EXPECT_FLOAT_EQ(1.0f, job->getProgress()) << c.what;
        EXPECT_EQ(c.gameDataLeft, gameData != nullptr) << c.what;
        if (gameData)
        {
            EXPECT_FALSE(gameData->isSavable()) << c.what;
        }
    }
}

// Saving and continuing through the player store.
struct GameDataSavingTest : GameDataFixture
{
    // Every saving test starts with one zone "village" whose hall holds a lamp, plus a store on
    // disk with one selected profile.
    GameDataSavingTest()
    {
        write("mirewick.game", definition("<zones><zone name=\"village\" src=\"zones/z\"/></zones>"));
        write("zones/z.zone", "<zone><locations><location name=\"hall\" src=\"../hall\"/></locations></zone>");
        write("hall.loc", "<location><objects><object name=\"lamp\"/></objects></location>");
        createStore();
    }

    // The change of play every test saves.
    static void play(GameData& data)
    {
        data.chapter = 3;
        data.tutorialsEnabled = true;
        data.shownTutorialBubbles = {7, 2};
        data.hintBottle->charge = 0.5f;
        data.piano->entered = true;
        data.revealSpirits->finished = true;
        // The last visited location is kept as a pair of zone key and location key.
        data.lastVisitedLocation = Gamecore::Mirewick::LastVisitedLocation(nameHashString("village"), nameHashString("hall"));
        data.findZone(nameHashString("village"))->findLocation(nameHashString("hall"))->visited = true;
    }

    // storeBytes reads the file right after this, so saveProgress is expected to write the store
    // to disk by itself.
    void save()
    {
        ProfileStore store(storePath);
        gameData->saveProgress(store);
    }

    // Runs a job with the store; false when its build failed.
    bool continueGame()
    {
        ProfileStore store(storePath);
        boost::intrusive_ptr<GameInitJob> job(new GameInitJob(&store, window.get()));
        // The return value of run is ignored; only buildFailed decides the answer.
        job->run(0);
        return !job->buildFailed();
    }
};

// A fresh profile has neither saved progress nor use; after one save it has both.
TEST_F(GameDataSavingTest, AContinuedGameHasTheSavedStateAndSavesTheSameBytes)
{
    ASSERT_TRUE(rebuild());
    {
        ProfileStore store(storePath);
        EXPECT_FALSE(GameData::hasSavedProgress(store));
        EXPECT_FALSE(GameData::isProfileUsed(store));
    }
    play(*gameData);
    save();
    const std::string first = storeBytes();
    {
        ProfileStore store(storePath);
        EXPECT_TRUE(GameData::hasSavedProgress(store));
        EXPECT_TRUE(GameData::isProfileUsed(store));
    }

    ASSERT_TRUE(continueGame());
    EXPECT_EQ(3u, gameData->chapter);
    EXPECT_TRUE(gameData->tutorialsEnabled);
    EXPECT_EQ((std::set<std::uint32_t>{2, 7}), gameData->shownTutorialBubbles);
    EXPECT_FLOAT_EQ(0.5f, gameData->hintBottle->charge);
    EXPECT_TRUE(gameData->piano->entered);
    // The piano was entered but never solved in play, so solved stays false after loading.
    EXPECT_FALSE(gameData->piano->solved);
    EXPECT_TRUE(gameData->revealSpirits->finished);
    ASSERT_TRUE(gameData->lastVisitedLocation);
    EXPECT_EQ(nameHashString("hall"), gameData->lastVisitedLocation->location);
    EXPECT_TRUE(gameData->findZone(nameHashString("village"))->findLocation(nameHashString("hall"))->visited);
    // village is the start zone, so it is accessible again after continuing.
    EXPECT_TRUE(gameData->findZone(nameHashString("village"))->accessible);
    // Saving the continued game gives the very same bytes, which shows that loading and saving
    // again lose nothing.
    save();
    EXPECT_EQ(first, storeBytes());
}

TEST_F(GameDataSavingTest, ProgressOfAnotherVersionIsNoSavedProgressButStillLoads)
{
    ASSERT_TRUE(rebuild());
    play(*gameData);
    save();
    {
        ProfileStore store(storePath);
        // A different version attribute makes hasSavedProgress false while isProfileUsed stays
        // true, and continuing still loads the chapter.
        store.findArchive("mirewick")->SetAttribute("version", "9225");
        store.save();
        EXPECT_FALSE(GameData::hasSavedProgress(store));
        EXPECT_TRUE(GameData::isProfileUsed(store));
    }
    ASSERT_TRUE(continueGame());
    EXPECT_EQ(3u, gameData->chapter);
}

TEST_F(GameDataSavingTest, NothingIsSavedOnceTheGameIsFinished)
{
    ASSERT_TRUE(rebuild());
    play(*gameData);
    save();
    const std::string before = storeBytes();
    // The changed chapter would change the bytes if anything were written; with gameFinished set
    // the store stays as it was.
    gameData->chapter = 5;
    gameData->gameFinished = true;
    save();
    EXPECT_EQ(before, storeBytes());
}

// Before each case the store is restored from the good save and then one input is broken.
// Continuing must fail, and a save attempted afterwards must leave the store's bytes unchanged.
TEST_F(GameDataSavingTest, AFailedBuildNeverWritesOverTheProgress)
{
    ASSERT_TRUE(rebuild());
    play(*gameData);
    save();
    const std::string saved = storeBytes();

    struct Case
    {
        const char* what;
        void (*breakIt)(GameDataSavingTest&);
    };
    const Case cases[] = {
        {"definition without hint_scripts",
            [](GameDataSavingTest& t) { t.write("mirewick.game", definition("", "")); }},
        {"inventory object without tooltip",
            [](GameDataSavingTest& t) {
                t.write("inventory/_objects.xml", "<objects><key texture=\"k.png\"/></objects>");
            }},
        {"archive cut short",
            [](GameDataSavingTest& t) {
                ProfileStore store(t.storePath);
                TiXmlElement* archive = store.findArchive("mirewick");
                // Dropping the archive's last child leaves the loader short of values.
                archive->RemoveChild(archive->LastChild());
                store.save();
            }},
        {"archive with a count beyond its values",
            [](GameDataSavingTest& t) {
                ProfileStore store(t.storePath);
                // The third child element of the archive is taken as the zone count; a count this
                // large sends the loader past the stored values.
                TiXmlElement* zoneCount = store.findArchive("mirewick")->FirstChildElement()->NextSiblingElement()
                                              ->NextSiblingElement();
                zoneCount->SetAttribute("value", "4000000000");
                store.save();
            }},
    };
    for (const Case& c : cases)
    {
        write("mirewick.game", definition("<zones><zone name=\"village\" src=\"zones/z\"/></zones>"));
        write("inventory/_objects.xml", "<objects/>");
        {
            std::ofstream out(storePath, std::ios::binary | std::ios::trunc);
            out << saved;
        }
        c.breakIt(*this);
        const std::string before = storeBytes();
        EXPECT_FALSE(continueGame()) << c.what;
        // A failed build may or may not leave gameData set; when it does, the chapter change would
        // show in the bytes if the save went through.
        if (gameData)
        {
            gameData->chapter = 9;
            save();
        }
        EXPECT_EQ(before, storeBytes()) << c.what;
    }
}
}

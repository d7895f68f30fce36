#include "HobTestRig.h"
#include "ProgressTestRig.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"
#include "game/data/Zone.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/RevealSpirits.h"
#include "game/scripting/LuaFsmMan.h"

#include <gtest/gtest.h>

namespace
{
namespace Mixing = Gamecore::Minigames::Spellmixing;

// A small game with one of everything the progress holds: one zone with one location holding a
// scripted object, one inventory object, one spell, one plant page and one hidden-object round in play.
class GameDataArchiveTest : public HobTest
{
protected:
    void SetUp() override
    {
        HobTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousScripts = luaFsmMan;
        luaFsmMan = &scripts;
        scriptsInstalled = true;
        temp.write("mirewick.game",
            "<mirewick><zones><zone name=\"town\" src=\"zones/town\"/></zones>"
            "<start zone=\"town\" script=\"scripts/start\"/><hint_scripts location=\"scripts/hint\"/>"
            "<skip_puzzle timerSeconds=\"60\"/><drag_and_drop start_drag_time_ms=\"100\"/><dialogs>"
            "<min_time_to_close_by_any_click default_ms=\"0\"/></dialogs></mirewick>");
        temp.write("zones/town.zone", "<zone><locations><location name=\"hall\" src=\"../hall/hall\"/></locations></zone>");
        temp.write("hall/hall.loc", "<location><objects><object name=\"lamp\"><script src=\"lamp\"/></object>"
                                    "</objects></location>");
        temp.write("hall/lamp.lua", "---off\n---on\n");
        temp.write("inventory/_objects.xml", "<objects><key texture=\"k\" tooltip=\"t\"/></objects>");
        temp.write("spellbook/spellbook.xml", "<spellbook><instructions><instruction name=\"sb_intro\"/></instructions><spells><spell name=\"sb_salve\"/></spells>"
                                              "</spellbook>");
        temp.write("spellbook/sections/sb_salve/ingredients.xml",
            "<spell><ingredient item=\"key\" text=\"key\" x=\"0\" y=\"0\"/></spell>");
        temp.write("plantbook/plantbook.xml", "<plantbook><sections><plants><page>pb_a</page></plants><journal/>"
                                              "</sections></plantbook>");
        // The mortar configurations are read once per run, and this test's tree is another one.
        Mixing::BanishSpirits::Config::instance().load();
        Mixing::GraveyardGrease::Config::instance().load();
        Mixing::SpiritRevealingMixture::Config::instance().load();
        Mixing::AconiteAntidote::Config::instance().load();
        GameData::rebuild(*window);
    }

    void TearDown() override
    {
        delete gameData;
        if (scriptsInstalled)
            luaFsmMan = previousScripts;
        HobTest::TearDown();
    }

    std::string floatValue(const char* text) { return std::string("<float value=\"") + text + "\" />"; }

    LuaFsmMan scripts;
    LuaFsmMan* previousScripts = nullptr;
    bool scriptsInstalled = false;
};

TEST_F(GameDataArchiveTest, TheProgressHoldsItsEntriesInTheirFixedOrder)
{
    ASSERT_NE(nullptr, gameData);
    ASSERT_TRUE(gameData->isSavable());
    GameData& data = *gameData;
    data.tutorialsEnabled = true;
    data.shownTutorialBubbles = {5};
    data.inventory->take(Name<Gamecore::InventoryObject>("key"));
    data.hintBottle->charge = 0.25f;
    data.spellBook->enabled = true;
    data.plantBook->enabled = true;
    const Gamecore::Hob* hob = data.hobRegistry->getHob("twelve", 1234, Name<Gamecore::Hob>("hobs/picks.xml").index, -1);
    ASSERT_NE(nullptr, hob);
    data.hexBones->entered = true;
    data.leeches->solved = true;
    data.leeches->skipProgress = 0.5f;
    data.revealSpirits->finished = true;
    data.lastVisitedLocation = Gamecore::Mirewick::LastVisitedLocation(nameHashString("town"), nameHashString("hall"));
    data.chapter = 2;
    data.inventoryPinned = true;
    Gamecore::Zone& town = *data.findZone(nameHashString("town"));
    Gamecore::Location& hall = *town.findLocation(nameHashString("hall"));
    hall.visited = true;
    Gamecore::Object& lamp = *hall.findObject(nameHashString("lamp"));
    ASSERT_TRUE(lamp.script);

    // The four mortar models, fresh: where each ingredient is, the bowl, the mixed rounds, entered, solved,
    // the slots and the skip meter. Banish spirits has three ingredients, the first two on its table, and
    // one round; graveyard grease three ingredients off the loa and two rounds, the other two potions two
    // ingredients and one round.
    const std::string banishSpirits =
        nested(nested(intValue(3) + intValue(1) + intValue(1) + intValue(0)) + intValue(0) +
               nested(intValue(1) + boolValue(false)) + boolValue(false) + boolValue(false) + nested(intValue(0)) +
               floatValue("0"));
    const std::string graveyardGrease =
        nested(nested(intValue(3) + intValue(0) + intValue(0) + intValue(0)) + intValue(0) +
               nested(intValue(2) + boolValue(false) + boolValue(false)) + boolValue(false) + boolValue(false) +
               nested(intValue(0)) + floatValue("0"));
    const std::string twoIngredients =
        nested(nested(intValue(2) + intValue(0) + intValue(0)) + intValue(0) + nested(intValue(1) + boolValue(false)) +
               boolValue(false) + boolValue(false) + nested(intValue(0)) + floatValue("0"));
    std::string records = banishSpirits + graveyardGrease + twoIngredients + twoIngredients;
    const char* const flags[16][3] = {
        {"0", "0", "0"}, // voodoo doll
        {"0", "0", "0"}, {"1", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, // window .. dove cote
        {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, // rats .. blocked well
        {"0", "0", "0"}, {"0", "1", "0.5"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, // sail .. skulls obey
    };
    for (const auto& record : flags)
    {
        if (&record == &flags[0])
        {
            // Voodoo doll: solved, entered, the meter, then one empty spot per ingredient the configuration
            // read has, and the added count.
            const std::size_t count = data.voodooDoll->spots.size();
            std::string spots = intValue(static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                spots += nested(boolValue(false));
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + nested(spots) + uintValue(0));
            continue;
        }
        if (&record == &flags[1])
        {
            // Window cleaning: the bowl not placed, then the ten greasy sections.
            std::string grease;
            for (int section = 0; section < 10; ++section)
                grease += boolValue(true);
            records += nested(boolValue(false) + boolValue(false) + boolValue(false) + floatValue("0") + grease);
            continue;
        }
        if (&record == &flags[3])
        {
            // Ouija board: entered, opened, solved, the meter, then the letters spelled.
            records += nested(boolValue(false) + boolValue(false) + boolValue(false) + floatValue("0") + stringValue(""));
            continue;
        }
        if (&record == &flags[4])
        {
            // Piano: entered, the meter, solved, reward taken, then no round repeated yet.
            records += nested(boolValue(false) + floatValue("0") + boolValue(false) + boolValue(false) + uintValue(0));
            continue;
        }
        if (&record == &flags[2])
        {
            // Hex bones: entered, not started, not solved, the meter, then the arrangement (the sample's
            // phrase, not thrown yet).
            records += nested(boolValue(true) + boolValue(false) + boolValue(false) + floatValue("0") +
                              "<string value=\"hexmire\" />");
            continue;
        }
        if (&record == &flags[5])
        {
            // Dove cote (the sample's two lock pairs): entered, solved, the meter, no dove inside, no rope,
            // the rope help not shown, both doors open.
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + boolValue(false) +
                              nested(intValue(0)) + boolValue(false) +
                              nested(intValue(2) + boolValue(false) + boolValue(false)));
            continue;
        }
        if (&record == &flags[6])
        {
            // Rats (the sample's configuration): no rat gone of three, then each of the two mirrors at its
            // first position, turning forward.
            const std::string mirror = nested(uintValue(0) + boolValue(true));
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") +
                              nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false)) + mirror +
                              mirror);
            continue;
        }
        if (&record == &flags[7])
        {
            // Cellar doors: entered, solved, the meter, not revealed, then no syllable chosen and one
            // clear flag per syllable of the sample's configuration.
            std::string used = intValue(static_cast<int>(data.cellarDoors->syllableUsed.size()));
            for (std::size_t i = 0; i < data.cellarDoors->syllableUsed.size(); ++i)
                used += boolValue(false);
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + boolValue(false) +
                              nested(intValue(0)) + nested(used));
            continue;
        }
        if (&record == &flags[9])
        {
            // Spirit lock: entered, solved, the meter, then one clear placed flag per piece of the
            // sample's configuration.
            std::string placed = intValue(static_cast<int>(data.spiritLock->piecePlaced.size()));
            for (std::size_t i = 0; i < data.spiritLock->piecePlaced.size(); ++i)
                placed += boolValue(false);
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + nested(placed));
            continue;
        }
        if (&record == &flags[8])
        {
            // Sort apothecary items: entered, solved, finished, the meter, then the drawn shelves, each with
            // its item or empty.
            const auto& cabinet = *data.sortApothecaryItems;
            std::string shelves = intValue(static_cast<int>(cabinet.shelves.size()));
            for (const auto& shelf : cabinet.shelves)
                shelves += shelf ? nested(boolValue(true) + uintValue(*shelf)) : nested(boolValue(false));
            records += nested(boolValue(false) + boolValue(false) + boolValue(false) + floatValue("0") + nested(shelves));
            continue;
        }
        if (&record == &flags[10])
        {
            // Blocked well (the sample's configuration): entered, solved, the meter, no name spelled, then
            // the known flag of each of its three names.
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + nested(intValue(0)) +
                              nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false)));
            continue;
        }
        if (&record == &flags[12])
        {
            // Leeches (the sample's configuration): entered, solved, finished, the meter, then none of its
            // three leeches thrown.
            records += nested(boolValue(false) + boolValue(true) + boolValue(false) + floatValue("0.5") +
                              nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false)));
            continue;
        }
        if (&record == &flags[11])
        {
            // Sail: ready to sew not shown, entered, solved, the meter, then the count and each piece as the
            // sample's configuration was read.
            auto& sail = *data.sail;
            std::string pieces = uintValue(static_cast<unsigned>(sail.pieces.size()));
            for (auto& piece : sail.pieces)
                pieces += savedXml(piece);
            records += nested(boolValue(false) + boolValue(false) + boolValue(false) + floatValue("0") + pieces);
            continue;
        }
        if (&record == &flags[13])
        {
            // Cemetery gate: arranged as the sample's configuration was read, entered, solved, the meter, then
            // the drawn position of each block.
            const auto& gate = *data.cemeteryGate;
            std::string positions = uintValue(static_cast<unsigned>(gate.blocks.size()));
            for (const auto& block : gate.blocks)
                positions += uintValue(block.position);
            records += nested(boolValue(gate.arranged) + boolValue(false) + boolValue(false) + floatValue("0") + positions);
            continue;
        }
        if (&record == &flags[15])
        {
            // Skulls obey: entered, solved, the meter, then the lid closed and the wheel on its first skull.
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + boolValue(false) + uintValue(0));
            continue;
        }
        if (&record == &flags[14])
        {
            // Voodoo circle: entered, solved, the meter, one empty visited list per configured shape, then
            // nothing moved, no item in a slot or taken, the moss there and no shape drawn.
            const auto& circle = *data.voodooCircle;
            const unsigned shapes = static_cast<unsigned>(circle.numShapes);
            const unsigned garbage = static_cast<unsigned>(circle.garbageMoved.size());
            const unsigned items = static_cast<unsigned>(circle.spellItems.size());
            std::string play = uintValue(shapes);
            for (unsigned i = 0; i < shapes; ++i)
                play += nested(uintValue(0));
            play += uintValue(garbage);
            for (unsigned i = 0; i < garbage; ++i)
                play += boolValue(false);
            play += uintValue(items);
            for (unsigned i = 0; i < items; ++i)
                play += boolValue(false);
            play += uintValue(items);
            for (unsigned i = 0; i < items; ++i)
                play += intValue(0);
            play += boolValue(false) + uintValue(shapes);
            for (unsigned i = 0; i < shapes; ++i)
                play += boolValue(false);
            records += nested(boolValue(false) + boolValue(false) + floatValue("0") + play);
            continue;
        }
        records += nested(boolValue(record[0][0] == '1') + boolValue(record[1][0] == '1') + floatValue(record[2]));
    }
    records += nested(boolValue(true));

    const std::string expected =
        boolValue(true) + nested(intValue(1) + uintValue(5)) +
        uintValue(1) + uintValue(nameHashString("town")) +
        nested(stringValue("town") + boolValue(true) + uintValue(1) + uintValue(nameHashString("hall")) +
               nested(stringValue("hall") + boolValue(true) + uintValue(1) + uintValue(nameHashString("lamp")) +
                      savedXml(lamp) + nested(intValue(0)))) +
        savedXml(*data.inventory) + savedXml(*data.hintBottle) + savedXml(*data.hintRegistry) +
        savedXml(*data.spellBook) + savedXml(*data.plantBook) + savedXml(*data.hobRegistry) + records +
        nested(boolValue(true) + nested(uintValue(nameHashString("town")) + uintValue(nameHashString("hall")))) +
        uintValue(2) + boolValue(true);
    EXPECT_EQ(nested(expected), savedXml(data));
    // The members' own layouts hold what this game changed.
    EXPECT_EQ(nested(uintValue(1) + nameValue("key") + uintValue(0)), savedXml(*data.inventory));
    EXPECT_EQ(nested(floatValue("0.25")), savedXml(*data.hintBottle));
    EXPECT_NE(std::string::npos, savedXml(*data.hobRegistry).find("1234")) << "the round in play is saved";

    // Loaded into a freshly built game, the same bytes come out again.
    const std::string saved = savedXml(data);
    GameData::rebuild(*window);
    loadXml(*gameData, saved);
    EXPECT_EQ(saved, savedXml(*gameData));
}
}

/*
 * Checks a sample scene's hidden-object rounds from end to end. Loading a round twice with one
 * seed gives the same slot picks. Item names and message keys resolve in the catalogue and the
 * string table. Pieces lie clear of the screen's panel and HUD. Found pieces survive a save into
 * an XML archive and a load into a fresh registry, and are then not drawn. The fixture starts the
 * game before each test and keeps its window, which every Hob load and registry here takes;
 * frame() updates a round's scene and reads back the drawn pixels so colours at chosen spots can
 * be compared.
 */
#include "engine/core/GetTextExt.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Hob.h"
#include "game/data/HobRegistry.h"

#include "support/GameDriver.h"

#include <tinyxml.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using Gamecore::Hob;
using Gamecore::HobGroup;
using Gamecore::HobRegistry;

namespace
{
const char* const squarePath = "hobs/square/scene.xml";

// Collects each slot's item name in slot order, so two loads can be compared by what their slots
// picked.
std::vector<std::string> slotNames(const Hob& hob)
{
    std::vector<std::string> names;
    for (const HobGroup& group : hob.groups)
        names.push_back(group.name);
    return names;
}

// The square's round on the sample game's own window, as the hidden-object screen will open it.
class HobSampleTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The window is taken only when the base fixture made a game; otherwise it stays null.
        if (game)
            window = game->start().window.get();
    }

    // The round's scene alone in the game window.
    ReadbackFrame frame(Hob& hob)
    {
        // An update with zero elapsed time runs before drawing, so the scene is drawn in its
        // updated state without advancing time.
        hob.scene->update(0.0);
        return game->drawScene(*hob.scene);
    }

    // Raw pointer into the started game's state; the fixture does not delete it.
    RenderWnd* window = nullptr;
};

// Points inside the pictures, clear of their letters, and their colours.
struct Spot
{
    // Label streamed with a failing expectation, naming the spot and its slot.
    const char* what;
    unsigned x;
    unsigned y;
    // Compared with DrawRig::rgb of the pixel read back at (x, y).
    std::uint32_t colour;
};
const Spot box{"box (slot 0)", 322, 382, 0x966432};
const Spot lamp{"lamp (slot 2)", 447, 482, 0xE68C28};
const Spot vase{"upper vase half (slot 1)", 72, 566, 0x3C6EB4};
const Spot well{"well (a decoration)", 110, 250, 0x787882};
// Ground colour expected at a spot whose piece has been found and is no longer drawn.
const std::uint32_t cobbles = 0x6E5A46;
}

TEST_F(HobSampleTest, TheSquaresRoundPicksTheSameTwiceAndKeepsItsKeysInTheTexts)
{
    // Same seed, path and round twice; the seed fixes the random picks, so both name lists must
    // match.
    const boost::intrusive_ptr<Hob> first = Hob::load(2024, squarePath, "round1", *window);
    const boost::intrusive_ptr<Hob> second = Hob::load(2024, squarePath, "round1", *window);
    EXPECT_EQ(slotNames(*first), slotNames(*second));

    const Hob& hob = *first;
    for (const HobGroup& group : hob.groups)
        EXPECT_FALSE(group.isEmpty()) << group.name;
    EXPECT_EQ("%hob_box%", hob.groups[0].name);
    // Asserted rather than expected because the next line dereferences the optional inventory use.
    ASSERT_TRUE(hob.groups[0].parts.front().inventoryUse);
    EXPECT_EQ("crowbar", hob.groups[0].parts.front().inventoryUse->object.str());
    EXPECT_EQ("%hob_vase%", hob.groups[1].name);
    EXPECT_EQ(2u, hob.groups[1].parts.size());
    EXPECT_EQ("%hob_lamp%", hob.groups[2].name);
    // Slot 3 is drawn from three candidates, so only membership in that set is checked, not which
    // one.
    EXPECT_EQ(std::set<std::string>({"%hob_coin%", "%hob_feather%", "%hob_ring%"}).count(hob.groups[3].name), 1u);
    // Background, well and cart, then the six items of "things" that no slot took; "extras" shows none.
    EXPECT_EQ(3u + 6u, hob.environmentObjects.size());

    // Item names are catalogue keys; messages and the finish text are keys of the string table.
    GetTextExt catalogue;
    // Asserted so expandText is never tried on a catalogue that failed to load.
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    for (const HobGroup& group : hob.groups)
        EXPECT_EQ(std::wstring::npos, catalogue.expandText(group.name).find(L'%')) << group.name;
    StringBase strings;
    // The finish key, the box part's inventory message and every environment message; the size
    // check below then requires exactly one environment message.
    std::vector<std::string> keys{hob.congratulations, hob.groups[0].parts.front().inventoryUse->message};
    for (const auto& message : hob.environmentMessages)
        keys.push_back(message.second);
    ASSERT_EQ(3u, keys.size());
    for (const std::string& key : keys)
    {
        // Each key is looked up in the string table as a Name, and its text is itself expanded
        // through the catalogue.
        const std::string& text = strings.get(Name<StringBase>(key));
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ(std::wstring::npos, catalogue.expandText(text).find(L'%')) << key;
    }
}

TEST_F(HobSampleTest, FoundPiecesSavedAndLoadedIntoAFreshRegistryAreNotDrawn)
{
    // The registry builds and holds the round; it is the registry, not the Hob, that is saved
    // below.
    HobRegistry played(*window);
    // The scene path's Name index is what getHob takes to identify the scene.
    const int square = Name<Hob>(squarePath).index;
    Hob* hob = played.getHob("round1", 7, square, -1);
    const ReadbackFrame before = frame(*hob);
    before.savePng(MW_TEST_BUILD_DIR "/hob-square.png");
    // The spot coordinates assume this 1024 by 768 frame.
    ASSERT_EQ(1024u, before.width);
    ASSERT_EQ(768u, before.height);
    for (const Spot& spot : {box, lamp, vase, well})
        EXPECT_EQ(spot.colour, DrawRig::rgb(before.at(spot.x, spot.y))) << spot.what;
    // Picking at the lamp spot must take the lamp's piece, whose scene name is its item key.
    SceneObject2d* taken = hob->takeObjectAt(static_cast<float>(lamp.x), static_cast<float>(lamp.y));
    EXPECT_EQ("%hob_lamp%", taken ? taken->getNameText() : "none");
    // The box is taken through its part record instead of a point, so slots 0 and 2 are now found.
    EXPECT_NE(nullptr, hob->takeObject(&hob->groups[0].parts.front()));

    TiXmlElement root("archive");
    {
        // Each archive lives in its own block and is released before root is used again.
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&root));
        *archive % played;
    }
    HobRegistry loaded(*window);
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(&root));
        *archive % loaded;
    }
    // The loaded registry must hold exactly one active round, rebuilt from the saved one.
    ASSERT_EQ(1u, loaded.activeHobs.size());
    Hob& again = *loaded.activeHobs.begin()->second;
    for (unsigned slot = 0; slot < 12; ++slot)
        EXPECT_EQ(slot == 0 || slot == 2, again.groups[slot].isEmpty()) << "the box and the lamp are found";
    const ReadbackFrame after = frame(again);
    after.savePng(MW_TEST_BUILD_DIR "/hob-square-found.png");
    // The found box and lamp are not drawn, so the ground shows at their spots.
    EXPECT_EQ(cobbles, DrawRig::rgb(after.at(box.x, box.y))) << box.what;
    EXPECT_EQ(cobbles, DrawRig::rgb(after.at(lamp.x, lamp.y))) << lamp.what;
    for (const Spot& spot : {vase, well})
        EXPECT_EQ(spot.colour, DrawRig::rgb(after.at(spot.x, spot.y))) << spot.what;
}

// The attic chest's round: its twelve things all in the list, named by catalogue keys, each piece
// clear of the others, of the item panel at the top and of the HUD at the bottom; its finish text is
// in the string table and its scripts lie beside the scene.
TEST_F(HobSampleTest, TheAtticChestsRoundListsAllItsThingsClearOfEachOtherThePanelAndTheHud)
{
    // Seed 7 here only fixes which items fill the slots; the checks hold for any pick.
    const boost::intrusive_ptr<Hob> hob = Hob::load(7, "hobs/attic/scene.xml", "round1", *window);
    GetTextExt catalogue;
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    std::set<std::string> names;
    std::vector<const SceneObject2d*> pieces;
    for (const HobGroup& group : hob->groups)
    {
        // Each attic item is a single piece, so the first part is the whole item.
        ASSERT_EQ(1u, group.parts.size()) << group.name;
        names.insert(group.name);
        EXPECT_EQ(std::wstring::npos, catalogue.expandText(group.name).find(L'%')) << group.name;
        pieces.push_back(group.parts.front().sceneObject);
    }
    // Twelve distinct names means no item fills two slots.
    EXPECT_EQ(12u, names.size());
    EXPECT_EQ(3u, hob->environmentObjects.size()) << "the background and two decorations; no thing is left over";
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const Math::Vector3& at = pieces[i]->getPosition();
        const float right = at.x + pieces[i]->getWidth();
        const float bottom = at.y + pieces[i]->getHeight();
        // The panel spans x 332 to 692 above y 132; a piece clears it by starting at or below 132,
        // ending at or left of 332, or starting at or right of 692. A piece at x 300 with width 40
        // ends at 340, so it must start at y 132 or lower.
        EXPECT_TRUE(at.y >= 132.0f || right <= 332.0f || at.x >= 692.0f) << i << ": clear of the panel";
        // The HUD begins at y 636, so no piece may extend past it.
        EXPECT_LE(bottom, 636.0f) << i << ": clear of the HUD";
        for (std::size_t j = 0; j < i; ++j)
        {
            const Math::Vector3& other = pieces[j]->getPosition();
            // Two rectangles are apart when one lies wholly to a side of the other; touching edges
            // count as apart, and each pair is checked once since j < i.
            EXPECT_TRUE(at.x >= other.x + pieces[j]->getWidth() || right <= other.x ||
                        at.y >= other.y + pieces[j]->getHeight() || bottom <= other.y)
                << i << " overlaps " << j;
        }
    }
    StringBase strings;
    EXPECT_FALSE(strings.get(Name<StringBase>(hob->congratulations)).empty()) << hob->congratulations;
    ASSERT_TRUE(hob->completeScript);
    // The completion script path sits in the same directory as the scene file.
    EXPECT_EQ("hobs/attic/complete", *hob->completeScript);
}

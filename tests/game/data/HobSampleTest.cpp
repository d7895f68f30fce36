#include "HobTestRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/QuitRequested.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/StringBase.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderWndDX.h"
#include "engine/scene/SceneCamera.h"
#include "game/data/HobRegistry.h"

#include "support/DisplayTest.h"
#include "support/ReadbackFrame.h"

#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Gamecore::Hob;
using Gamecore::HobGroup;
using Gamecore::HobRegistry;

namespace
{
const char* const squarePath = "hobs/square/scene.xml";

std::vector<std::string> slotNames(const Hob& hob)
{
    std::vector<std::string> names;
    for (const HobGroup& group : hob.groups)
        names.push_back(group.name);
    return names;
}
}

TEST_F(HobTest, TheSquaresRoundPicksTheSameTwiceAndKeepsItsKeysInTheTexts)
{
    const auto first = load(squarePath, "round1", 2024);
    const auto second = load(squarePath, "round1", 2024);
    EXPECT_EQ(slotNames(*first), slotNames(*second));

    const Hob& hob = *first;
    for (const HobGroup& group : hob.groups)
        EXPECT_FALSE(group.isEmpty()) << group.name;
    EXPECT_EQ("%hob_box%", hob.groups[0].name);
    ASSERT_TRUE(hob.groups[0].parts.front().inventoryUse);
    EXPECT_EQ("crowbar", hob.groups[0].parts.front().inventoryUse->object.str());
    EXPECT_EQ("%hob_vase%", hob.groups[1].name);
    EXPECT_EQ(2u, hob.groups[1].parts.size());
    EXPECT_EQ("%hob_lamp%", hob.groups[2].name);
    EXPECT_EQ(std::set<std::string>({"%hob_coin%", "%hob_feather%", "%hob_ring%"}).count(hob.groups[3].name), 1u);
    // Background, well and cart, then the six items of "things" that no slot took; "extras" shows none.
    EXPECT_EQ(3u + 6u, hob.environmentObjects.size());

    // Item names are catalogue keys; messages and the finish text are keys of the string table.
    GetTextExt catalogue;
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    for (const HobGroup& group : hob.groups)
        EXPECT_EQ(std::wstring::npos, catalogue.expandText(group.name).find(L'%')) << group.name;
    StringBase strings;
    std::vector<std::string> keys{hob.congratulations, hob.groups[0].parts.front().inventoryUse->message};
    for (const auto& message : hob.environmentMessages)
        keys.push_back(message.second);
    ASSERT_EQ(3u, keys.size());
    for (const std::string& key : keys)
    {
        const std::string& text = strings.get(Name<StringBase>(key));
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ(std::wstring::npos, catalogue.expandText(text).find(L'%')) << key;
    }
}

namespace
{
// Draws whichever round's scene the test points it at.
class RoundStage : public RenderStage
{
public:
    void render() override
    {
        if (scene)
            scene->getCamera()->render(0.0f);
    }
    SceneGame* scene = nullptr;
};

// The square's round drawn headless through the real render system on a 1024 x 768 window.
class HobSampleDrawTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tree.reset(new MountedTree({MW_TEST_DATA_DIR "/../../sample/resources"}));
        try
        {
            system = &RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        quitRequested() = false;
        textureMan->imageLoadListeners.connect(&TextureMaskMan::instance());
        auto created = system->createWindow(L"hob test", 0, 0, 1024, 768);
        window = boost::intrusive_ptr<RenderWndDX>(dynamic_cast<RenderWndDX*>(created.get()));
        system->addWindow(window.get());
        RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0xFF000000u, 1.0f), *window);
        RenderStage::attach(stage, *window);
    }

    void TearDown() override
    {
        if (!system)
            return;
        // The rounds of the test are gone by now.
        stage->scene = nullptr;
        system->removeWindow(window.get());
        system->renderFrame();
        window.reset();
        TextureMaskMan::instance().disconnectAll();
        tree.reset();
        quitRequested() = false;
    }

    ReadbackFrame frame(Hob& hob)
    {
        stage->scene = hob.scene.get();
        hob.scene->update(0.0);
        system->renderFrame();
        return ReadbackFrame::read(system->getDevice(), window->getBackBuffer());
    }

    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }

    RenderSystemDX* system = nullptr;
    std::unique_ptr<MountedTree> tree;
    boost::intrusive_ptr<RenderWndDX> window;
    std::shared_ptr<RoundStage> stage = std::make_shared<RoundStage>();
};

// Points inside the pictures, clear of their letters, and their colours.
struct Spot
{
    const char* what;
    unsigned x;
    unsigned y;
    std::uint32_t colour;
};
const Spot box{"box (slot 0)", 322, 462, 0x966432};
const Spot lamp{"lamp (slot 2)", 447, 562, 0xE68C28};
const Spot vase{"upper vase half (slot 1)", 72, 646, 0x3C6EB4};
const Spot well{"well (a decoration)", 110, 250, 0x787882};
const std::uint32_t cobbles = 0x6E5A46;
}

TEST_F(HobSampleDrawTest, FoundPiecesSavedAndLoadedIntoAFreshRegistryAreNotDrawn)
{
    HobRegistry played(*window);
    const int square = Name<Hob>(squarePath).index;
    Hob* hob = played.getHob("round1", 7, square, -1);
    const ReadbackFrame before = frame(*hob);
    before.savePng(MW_TEST_BUILD_DIR "/hob-square.png");
    ASSERT_EQ(1024u, before.width);
    ASSERT_EQ(768u, before.height);
    for (const Spot& spot : {box, lamp, vase, well})
        EXPECT_EQ(spot.colour, rgb(before.at(spot.x, spot.y))) << spot.what;
    SceneObject2d* taken = hob->takeObjectAt(static_cast<float>(lamp.x), static_cast<float>(lamp.y));
    EXPECT_EQ("%hob_lamp%", taken ? taken->getNameText() : "none");
    EXPECT_NE(nullptr, hob->takeObject(&hob->groups[0].parts.front()));

    TiXmlElement root("archive");
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&root));
        *archive % played;
    }
    HobRegistry loaded(*window);
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(&root));
        *archive % loaded;
    }
    ASSERT_EQ(1u, loaded.activeHobs.size());
    Hob& again = *loaded.activeHobs.begin()->second;
    for (unsigned slot = 0; slot < 12; ++slot)
        EXPECT_EQ(slot == 0 || slot == 2, again.groups[slot].isEmpty()) << "the box and the lamp are found";
    const ReadbackFrame after = frame(again);
    after.savePng(MW_TEST_BUILD_DIR "/hob-square-found.png");
    EXPECT_EQ(cobbles, rgb(after.at(box.x, box.y))) << box.what;
    EXPECT_EQ(cobbles, rgb(after.at(lamp.x, lamp.y))) << lamp.what;
    for (const Spot& spot : {vase, well})
        EXPECT_EQ(spot.colour, rgb(after.at(spot.x, spot.y))) << spot.what;
}

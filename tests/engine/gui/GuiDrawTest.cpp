#include "engine/core/QuitRequested.h"
#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/Slider.h"
#include "engine/gui/GuiRoot.h"
#include "engine/render/FontMan.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"

#include "support/DrawRig.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Draws a GUI's scene through its camera, as screens do from their render passes.
class GuiStage : public RenderStage
{
public:
    explicit GuiStage(Gui::GuiRoot& gui) : gui(gui) {}
    void render() override { gui.getScene().getCamera()->render(0.0f); }
    Gui::GuiRoot& gui;
};

// A GUI layout drawn headless through the real render system and device.
class GuiDrawTest : public DrawTest
{
protected:
    GuiDrawTest() { folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/gui"}; }

    // The layout drawn; fonts load through the manager of the program.
    virtual const char* layoutPath() const { return "/drawn.gui"; }

    void SetUp() override
    {
        DrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        gui = Gui::createGuiRoot(*window, "gui", layoutPath());
        gui->show();
        RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0xFF000000u, 1.0f), *window);
        RenderStage::attach(std::make_shared<GuiStage>(*gui), *window);
    }

    void TearDown() override
    {
        gui.reset();
        fontMan = nullptr;
        fonts.reset();
        DrawTest::TearDown();
    }

    ReadbackFrame frame()
    {
        gui->update(0.0);
        return DrawTest::frame();
    }

    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<Gui::GuiRoot> gui;
};

TEST_F(GuiDrawTest, AButtonIsDrawnAtItsPlaceWithThePictureOfItsState)
{
    // drawn.gui: a group at (20, 20) holding a button at (5, 5) whose normal picture is 8 wide and
    // whose hover picture is 10 wide, both grey.
    const std::uint32_t grey = 0x808080u;
    const ReadbackFrame normal = frame();
    normal.savePng(MW_TEST_BUILD_DIR "/gui-normal.png");
    EXPECT_EQ(grey, normal.at(25, 25) & 0xFFFFFFu);
    EXPECT_EQ(grey, normal.at(32, 30) & 0xFFFFFFu);
    EXPECT_EQ(0u, normal.at(33, 25) & 0xFFFFFFu);
    EXPECT_EQ(0u, normal.at(24, 25) & 0xFFFFFFu);
    EXPECT_EQ(0u, normal.at(25, 31) & 0xFFFFFFu);

    EXPECT_TRUE(gui->handleMouseEvent(6, 26, 26));
    const ReadbackFrame hover = frame();
    hover.savePng(MW_TEST_BUILD_DIR "/gui-hover.png");
    EXPECT_EQ(grey, hover.at(34, 25) & 0xFFFFFFu);
    EXPECT_EQ(0u, hover.at(35, 25) & 0xFFFFFFu);
}

class EveryWidgetDrawTest : public GuiDrawTest
{
protected:
    const char* layoutPath() const override { return "/everything.gui"; }

    template <class W>
    W& find(const char* id)
    {
        return dynamic_cast<W&>(*gui->getRootWidget().findWidget(Name<Gui::Widget>(id), false));
    }

    // Whether some pixel of the rectangle has the colour.
    static bool anyPixel(const ReadbackFrame& frame, unsigned x0, unsigned y0, unsigned x1, unsigned y1, std::uint32_t rgb)
    {
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                if ((frame.at(x, y) & 0xFFFFFFu) == rgb)
                    return true;
        return false;
    }
};

TEST_F(EveryWidgetDrawTest, EveryKindOfWidgetIsDrawnAndAnswersThePointerAndKeys)
{
    find<Gui::Slider>("slider").value = 0.5f;
    find<Gui::EditBox>("edit").setAllowedCharacters(L"ab");
    gui->update(0.0);
    // A click on the box, then the pointer off it; a click on the edit box's line and two letters.
    for (int type : {6, 0, 1})
        gui->handleMouseEvent(type, 4, 24);
    gui->handleMouseEvent(6, 60, 60);
    gui->handleMouseEvent(0, 30, 35);
    gui->handleMouseEvent(1, 30, 35);
    for (int c : {'a', 'b', 'a'})
        gui->handleKeyboardEvent(2, c);
    gui->update(0.0);

    const ReadbackFrame drawn = frame();
    drawn.savePng(MW_TEST_BUILD_DIR "/gui-everything.png");
    const std::uint32_t grey = 0x808080u;
    struct Edge
    {
        const char* what;
        unsigned lastX, y;
    };
    // The last grey column of each picture, black beyond it.
    const Edge edges[] = {{"image", 15, 4}, {"button", 9, 14}, {"checked box", 15, 24}, {"progress 90 as 100", 13, 34},
        {"slider at 0.5", 33, 52}};
    for (const Edge& e : edges)
    {
        EXPECT_EQ(grey, drawn.at(e.lastX, e.y) & 0xFFFFFFu) << e.what;
        EXPECT_EQ(0u, drawn.at(e.lastX + 1, e.y) & 0xFFFFFFu) << e.what;
    }
    EXPECT_TRUE(find<Gui::CheckBox>("check").isChecked());
    EXPECT_EQ(L"aba", find<Gui::EditBox>("edit").getText());
    EXPECT_TRUE(anyPixel(drawn, 24, 2, 64, 22, 0xFFFFFFu)) << "the label's white text";
    EXPECT_TRUE(anyPixel(drawn, 24, 24, 64, 46, 0xFFFF00u)) << "the edit box's yellow text";
}
}

#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Widget.h"
#include "engine/render/FontMan.h"
#include "support/DrawRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Box
{
    std::string id;
    int left, top, right, bottom;
};

// The buttons and check boxes of a layout with their boxes on the window, those under a widget of an
// id in `leftOut` left out.
std::vector<Box> buttonsOf(Gui::GuiRoot& gui, const std::vector<std::string>& leftOut = {})
{
    gui.update(0.0);
    gui.update(0.0);
    std::vector<Box> boxes;
    std::vector<std::pair<const Gui::Widget*, std::pair<int, int>>> open{{&gui.getRootWidget(), {0, 0}}};
    while (!open.empty())
    {
        const Gui::Widget* widget = open.back().first;
        const std::pair<int, int> origin = open.back().second;
        open.pop_back();
        const std::string id = widget->getName() ? widget->getName()->str() : std::string();
        if (std::find(leftOut.begin(), leftOut.end(), id) != leftOut.end())
            continue;
        const int x = origin.first + widget->getX();
        const int y = origin.second + widget->getY();
        if (dynamic_cast<const Gui::Button*>(widget) || dynamic_cast<const Gui::CheckBox*>(widget))
            boxes.push_back(Box{id, x, y, x + static_cast<int>(widget->getWidth()),
                                y + static_cast<int>(widget->getHeight())});
        for (const Gui::Widget* child : widget->getChildren())
            open.push_back({child, {x, y}});
    }
    return boxes;
}

class ScreenMeetings : public DrawTest
{
protected:
    ScreenMeetings() { folders = {DrawRig::sampleResources()}; }
};
}

// A screen that gives way to another under a resting pointer (a cutscene to the location, a book to
// the location and back) must not hold a button where the other has one: a click aimed at the one as
// the screens change lands on the other.
TEST_F(ScreenMeetings, NoButtonOfACutsceneOrABookLiesOverAButtonOfTheHud)
{
    FontMan fonts;
    fontMan = &fonts;
    // The hint choice and the close-inset button move and open only over the location itself.
    std::unique_ptr<Gui::GuiRoot> hud = Gui::createGuiRoot(*window, "hud", "/hud/location/hud.gui");
    const std::vector<Box> hudButtons = buttonsOf(*hud, {"select_hint", "anchor_close_inset"});
    ASSERT_GT(hudButtons.size(), 12u);
    std::vector<std::string> overlaps;
    for (const char* layout : {"/cutscenes/layout.gui", "/spellbook/controls/layout.gui", "/plantbook/controls/layout.gui"})
    {
        std::unique_ptr<Gui::GuiRoot> screen = Gui::createGuiRoot(*window, "screen", layout);
        const std::vector<Box> buttons = buttonsOf(*screen);
        EXPECT_FALSE(buttons.empty()) << layout;
        for (const Box& a : buttons)
            for (const Box& b : hudButtons)
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    overlaps.push_back(std::string(layout) + " " + a.id + " over the HUD's " + b.id);
    }
    fontMan = nullptr;
    std::string listed;
    for (const std::string& overlap : overlaps)
        listed += "\n  " + overlap;
    EXPECT_TRUE(overlaps.empty()) << listed;
}

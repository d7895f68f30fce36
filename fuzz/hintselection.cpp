// The HUD's hint-selection constants ("/hud/common/_select_hint_config.xml"), read from their place in the
// tree as the HUD reads them on entry and on a reload (over the first reading), then the selection
// dialog of the sample game's HUD laid out with them for every count of objectives and hints it shows:
// each objective's label, the buttons below the list and the background ending the margin below them.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/FileRead.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/screens/hud/Hud.h"

#include <string>

namespace
{
Gui::Widget* find(Gui::GuiRoot& gui, const std::string& name)
{
    return gui.getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
}

void setY(Gui::Widget* widget, int y)
{
    if (widget && widget->getY() != y)
    {
        widget->setPosition(widget->getX(), y);
        widget->setChanged();
    }
}
}

MW_FUZZ_TARGET(hintselection)
{
    using HintLayout = FsmStates::HudStates::Visible::HintLayout;
    FuzzRig::start();
    FuzzRig::writeInputAt("hud/common/_select_hint_config.xml", data, size);
    HintLayout layout;
    for (int reading = 0; reading < 2; ++reading)
        if (const std::unique_ptr<char[]> text = readFileText("/hud/common/_select_hint_config.xml"))
            HintLayout::read(text.get(), layout);

    // The HUD's layout is long to build: one for the process, every input placing the same widgets anew.
    static const std::unique_ptr<Gui::GuiRoot> gui = [] {
        std::unique_ptr<Gui::GuiRoot> made = Gui::createGuiRoot(FuzzRig::window(), "scene_hud", "/hud/location/hud.gui");
        made->show();
        return made;
    }();
    Gui::Widget* dialog = find(*gui, "select_hint");
    if (dialog)
        dialog->setVisible(true);
    Gui::Widget* back = find(*gui, "select_hint_bg");
    // Every objective shows 0 to 3 hints; `shown` counts in base 4 over the three objectives.
    for (unsigned shown = 0; shown < 64; ++shown)
    {
        int y = static_cast<int>(layout.firstObjectiveY);
        for (unsigned i = 0, counts = shown; i < 3; ++i, counts /= 4)
        {
            setY(find(*gui, "label_hint_objective_" + std::to_string(i + 1)), y);
            y = layout.nextObjectiveY(y, counts % 4);
        }
        setY(find(*gui, "button_view_activated_hints"), y);
        setY(find(*gui, "button_hints_close"), y);
        if (back)
        {
            const int height = back->isAutoHeight() ? back->getContentHeight() : static_cast<int>(back->getHeight());
            setY(back, layout.backgroundY(y, height));
        }
        if (shown % 16 == 0)
            gui->update(0.1);
    }
    gui->update(0.1);
    FuzzRig::clearScratch();
}

// The travel map's configuration ("/carriage/config.xml"), read from its place in the tree as the map
// reads it, its destinations' buttons laid out on the sample game's map layout, once with every
// destination on offer and once with every other one, the map updated and a click on each shown button.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/FileRead.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/screens/dialog/Carriage.h"

#include <algorithm>

MW_FUZZ_TARGET(carriage)
{
    using FsmStates::Carriage;
    using FsmStates::CarriageConfig;
    using FsmStates::CarriageDestination;
    FuzzRig::start();
    FuzzRig::writeInputAt("carriage/config.xml", data, size);
    CarriageConfig config;
    {
        const std::unique_ptr<char[]> text = readFileText(Carriage::configPath);
        CarriageConfig::read(text.get(), config);
    }
    const std::unique_ptr<Gui::GuiRoot> gui = Gui::createGuiRoot(FuzzRig::window(), "scene_hud", Carriage::layoutPath);
    gui->show();
    config.placeButtons(*gui, [](const CarriageDestination&) { return true; });
    gui->update(0.1);
    unsigned int seen = 0;
    config.placeButtons(*gui, [&seen](const CarriageDestination&) { return seen++ % 2 == 0; });
    gui->update(0.1);
    for (const CarriageDestination& destination : config.destinations)
        if (Gui::Widget* button = gui->getRootWidget().findWidget(destination.button, false))
            if (button->isVisible())
            {
                // Inside the window, wherever the configuration put the button.
                const int x = std::min(std::max(button->getX(), 0), 1023) + 1;
                const int y = std::min(std::max(button->getY(), 0), 767) + 1;
                gui->handleMouseEvent(6, x, y);
                gui->handleMouseEvent(0, x, y);
                gui->handleMouseEvent(1, x, y);
            }
    gui->update(0.1);
    FuzzRig::clearScratch();
}

#pragma once

#include "engine/core/Name.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetReactions.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Fsm;
class RenderWnd;
namespace Gui
{
class Label;
}

namespace FsmEvents
{
struct Update;
}

// The GUI of one menu screen and what every menu screen does with it: built from its layout and shown
// on the game window (a layout that fails leaves what could be built), widgets looked up by name and
// type, clicks turned into calls, one update per frame number, drawn on top at full alpha.
class MenuGui
{
public:
    MenuGui(RenderWnd& window, const std::string& sceneName, const std::string& layoutPath);
    ~MenuGui();
    MenuGui(const MenuGui&) = delete;
    MenuGui& operator=(const MenuGui&) = delete;

    Gui::GuiRoot& root() const { return *gui; }

    // The widget of that name (any instance) when it is a W; null when it is missing or of another kind.
    template <class W = Gui::Widget>
    W* find(const std::string& name) const
    {
        return dynamic_cast<W*>(gui->getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false));
    }

    // Calls f on every click of the widgets of that name; the GUI owns the reaction.
    template <class F>
    void onClick(const std::string& name, F f)
    {
        gui->addWidgetCallback(Name<Gui::Widget>(name), new Gui::WidgetClickReaction<F>(std::move(f)), true);
    }
    // Calls f whenever the value of the widgets of that name changes; the GUI owns the reaction.
    template <class F>
    void onChange(const std::string& name, F f)
    {
        gui->addWidgetCallback(Name<Gui::Widget>(name), new Gui::WidgetChangedReaction<F>(std::move(f)), true);
    }
    // Calls f whenever the pointer comes onto the widgets of that name; the GUI owns the reaction.
    template <class F>
    void onMouseEnter(const std::string& name, F f)
    {
        gui->addWidgetCallback(Name<Gui::Widget>(name), new Gui::WidgetMouseEnterReaction<F>(std::move(f)), true);
    }

    // The GUI's update with the frame time, once per frame number (a frame's update may reach a screen
    // twice); true when it ran.
    bool update(const FsmEvents::Update& event);
    // The widget tree brought up to date without time passing, then the GUI scene at full alpha.
    void render();

private:
    std::unique_ptr<Gui::GuiRoot> gui;
    boost::optional<std::uint32_t> lastFrame;
};

// Shows the 8-bit text (catalogue keys expanded) in the label on one line that ends before the GUI's x
// `right`, cut with an ellipsis when it would pass it: a name from a store may have any length.
void showLineBefore(Gui::Label& label, const std::string& text, int right);
// Plays a one-shot interface sound of the menus in the effects group.
void playMenuSound(Fsm& machine, const std::string& name);
// The menu screens show the idle cursor.
void requestIdleCursor();

extern const char* const menuOpenSound;
extern const char* const menuCloseSound;

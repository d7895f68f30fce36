#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/gui/WidgetEventCallback.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/dialog/Dialog.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gui
{
class GuiRoot;
class Widget;
}

namespace FsmStates
{
namespace CarriageStates
{
struct Render;
struct Control;
}

// One place the travel map offers: a location (zone and location name hashes) and its button.
struct CarriageDestination
{
    std::uint32_t zone = 0;
    std::uint32_t location = 0;
    Name<Gui::Widget> button;
};

// What "/carriage/config.xml" says: the destinations in file order, where the first shown button stands
// and how far each further one is moved.
struct CarriageConfig
{
    std::vector<CarriageDestination> destinations;
    unsigned int firstButtonX = 0;
    unsigned int firstButtonY = 0;
    unsigned int buttonStepX = 0;
    unsigned int buttonStepY = 0;

    // Reads a configuration text. A text that does not parse, lacks a required element or attribute,
    // or has an "x" or "y" that is not an unsigned number gives the empty configuration (false).
    static bool read(const char* text, CarriageConfig& config);

    // Lays the destinations' buttons of the GUI out: each button the destination has is hidden, and
    // shown when `offered` takes its destination, the first shown at the first position and each further
    // one the step further. Answers how many it shows.
    unsigned int placeButtons(Gui::GuiRoot& gui, const std::function<bool(const CarriageDestination&)>& offered) const;
};

// The travel map: one button per destination in another zone the player may enter, laid out in a row
// or column from "/carriage/config.xml"; a click closes the map and sends the game there. It draws in
// the game pass, below the HUD, and takes the mouse ahead of the HUD and the scene.
struct Carriage : sc::state<Carriage, Dialog, mpl::list<CarriageStates::Render, CarriageStates::Control>>,
                  Gui::WidgetEventCallback,
                  ResourceUpdateCallback
{
    struct EventClose : sc::event<EventClose> {};

    typedef mpl::list<sc::custom_reaction<EventClose>, sc::custom_reaction<DialogEvents::OpenDialog>,
                      sc::custom_reaction<FsmEvents::GotoCarriage>, sc::custom_reaction<DialogEvents::DisableDialogs>,
                      sc::custom_reaction<DialogEvents::EnableDialogs>>
        reactions;

    static constexpr const char* layoutPath = "/carriage/layout.gui";
    static constexpr const char* configPath = "/carriage/config.xml";

    explicit Carriage(my_context context);
    ~Carriage() override;
    // Leaving by a transition: the overlay is gone.
    void exit();

    sc::result react(const EventClose& event);
    // Dropped while the map is open.
    sc::result react(const DialogEvents::OpenDialog& event);
    sc::result react(const FsmEvents::GotoCarriage& event);
    sc::result react(const DialogEvents::DisableDialogs& event);
    sc::result react(const DialogEvents::EnableDialogs& event);

    // Reads the configuration; a file that is missing, does not parse or lacks what it needs offers no
    // destination.
    void loadConfig();
    // Shows the buttons of the destinations on offer, each the step further than the previous.
    void layoutButtons();

    void onClick(const Name<Gui::Widget>& name) override;
    // The configuration was read again.
    void reloadFile(const std::string& path) override;

    Gui::GuiRoot& getGui() const { return *guiRoot; }
    const std::vector<CarriageDestination>& getDestinations() const { return config.destinations; }
    unsigned int getFirstButtonX() const { return config.firstButtonX; }
    unsigned int getFirstButtonY() const { return config.firstButtonY; }
    unsigned int getButtonStepX() const { return config.buttonStepX; }
    unsigned int getButtonStepY() const { return config.buttonStepY; }

private:
    Gui::Widget* findWidget(const Name<Gui::Widget>& name) const;

    std::unique_ptr<Gui::GuiRoot> guiRoot;
    CarriageConfig config;
    bool closing = false;
    ScreenPresence screen;
};

namespace CarriageStates
{
// Draws the map in the game pass, after the scenes.
struct Render : sc::state<Render, Carriage::orthogonal<0>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>> reactions;

    explicit Render(my_context context);
    ~Render();
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
};

// The mouse and the cursor, ahead of the HUD and the scene; the keyboard passes below.
struct Control : sc::state<Control, Carriage::orthogonal<1>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>> reactions;

    explicit Control(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

private:
    StateLiveness liveness;
};
}
}

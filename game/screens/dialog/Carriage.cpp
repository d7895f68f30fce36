/*
 * Runs the travel map as a dialog state with two orthogonal regions. Carriage owns the GUI and the
 * configuration read from configPath, Render updates and draws that GUI, and Control queues mouse
 * and cursor handling at a fixed priority. The constructor reads the configuration, lays the
 * buttons out and then registers click callbacks for the exit, no-destination and destination
 * buttons. A click posts EventClose, plus a GotoLocation for a destination, and EventClose
 * transits to the closed dialog state. The closing flag stops later clicks from posting again.
 */
#include "game/screens/dialog/Carriage.h"

#include "engine/core/FileRead.h"
#include "engine/core/NameHash.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "game/data/GameData.h"
#include "game/data/Zone.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/menu/MenuGui.h"

#include <boost/statechart/result.hpp>
#include <tinyxml.h>

namespace
{
const int inputPriority = 2;
const char* const sceneName = "scene_hud";
const char* const buttonExit = "button_exit";
const char* const buttonNone = "button_no_destinations_available";

Name<Gui::Widget> widgetName(const char* name)
{
    return Name<Gui::Widget>(name).withInstance(-1);
}

// An optional coordinate: absent is 0, anything but an unsigned number is an error.
unsigned int coordinate(const TiXmlElement* element, const char* name)
{
    // TinyXML's Attribute gives null for an absent attribute, which yields 0; a present "x" of
    // "abc" throws and fails the whole read.
    return element->Attribute(name) ? TiXmlExt::attribute<unsigned int>(element, name) : 0u;
}
}

FsmStates::Carriage::Carriage(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    guiRoot = Gui::createGuiRoot(*machine.window, sceneName, layoutPath);
    // The configuration must be loaded before the layout and the callbacks, since both walk its
    // destinations.
    loadConfig();
    layoutButtons();
    guiRoot->addWidgetCallback(widgetName(buttonExit), this, false);
    guiRoot->addWidgetCallback(widgetName(buttonNone), this, false);
    for (const CarriageDestination& destination : config.destinations)
        guiRoot->addWidgetCallback(destination.button, this, false);
    // Set on entry and cleared in exit(), so the flag holds only while the map is open.
    currentCursorRequest().overlayOpen = true;
}

FsmStates::Carriage::~Carriage()
{
    // Callbacks are disconnected first, so no click or reload is delivered while the destinations
    // and the GUI are torn down.
    Gui::WidgetEventCallback::disconnectAll();
    ResourceUpdateCallback::disconnectAll();
    config.destinations.clear();
    guiRoot.reset();
}

void FsmStates::Carriage::exit()
{
    currentCursorRequest().overlayOpen = false;
}

bool FsmStates::CarriageConfig::read(const char* text, CarriageConfig& config)
{
    // Reset first, so every false return leaves the empty configuration.
    config = CarriageConfig();
    TiXmlDocument document;
    if (!text || !TiXmlExt::parse(document, text))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "carriage")
        return false;
    // The file counts only as a whole: what it lacks or cannot say leaves the map without destinations.
    try
    {
        // Filled locally and copied only on success, so a partial read never reaches config.
        CarriageConfig read;
        const TiXmlElement* list = TiXmlExt::childElement(root, "destinations");
        for (const TiXmlElement* entry = list->FirstChildElement("destination"); entry;
             entry = TiXmlExt::nextSiblingElement(entry))
        {
            CarriageDestination destination;
            // Zone and location are stored as name hashes, matching the zone keys that
            // layoutButtons compares.
            destination.zone = nameHashString(TiXmlExt::attribute<std::string>(entry, "zone"));
            destination.location = nameHashString(TiXmlExt::attribute<std::string>(entry, "location"));
            destination.button = Name<Gui::Widget>(TiXmlExt::attribute<std::string>(entry, "button")).withInstance(-1);
            read.destinations.push_back(destination);
        }
        const TiXmlElement* layout = TiXmlExt::childElement(root, "layout");
        const TiXmlElement* first = TiXmlExt::childElement(layout, "first_button");
        const TiXmlElement* step = TiXmlExt::childElement(layout, "button_step");
        read.firstButtonX = coordinate(first, "x");
        read.firstButtonY = coordinate(first, "y");
        read.buttonStepX = coordinate(step, "x");
        read.buttonStepY = coordinate(step, "y");
        config = read;
        return true;
    }
    catch (const TiXmlExt::Exception&)
    {
        return false;
    }
}

void FsmStates::Carriage::loadConfig()
{
    // A null text counts as a failure in read, which leaves no destinations.
    std::unique_ptr<char[]> text = readFileText(configPath);
    CarriageConfig::read(text.get(), config);
}

unsigned int FsmStates::CarriageConfig::placeButtons(
    Gui::GuiRoot& gui, const std::function<bool(const CarriageDestination&)>& offered) const
{
    // Example: first (100, 50) and step (0, 40) put three shown buttons at (100, 50), (100, 90)
    // and (100, 130).
    unsigned int x = firstButtonX;
    unsigned int y = firstButtonY;
    unsigned int shown = 0;
    for (const CarriageDestination& destination : destinations)
    {
        Gui::Widget* button = gui.getRootWidget().findWidget(destination.button, false);
        if (!button)
            continue;
        // Every found button is hidden first, so one not on offer stays hidden and does not
        // advance the position.
        button->setVisible(false);
        if (!offered(destination))
            continue;
        button->setVisible(true);
        // The position is set only when it differs from the current one.
        if (button->getX() != static_cast<int>(x) || button->getY() != static_cast<int>(y))
            button->setPosition(static_cast<int>(x), static_cast<int>(y));
        ++shown;
        x += buttonStepX;
        y += buttonStepY;
    }
    return shown;
}

Gui::Widget* FsmStates::Carriage::findWidget(const Name<Gui::Widget>& name) const
{
    return guiRoot->getRootWidget().findWidget(name, false);
}

void FsmStates::Carriage::layoutButtons()
{
    const Gamecore::Zone* current = context<Gameplay>().getZone();
    // A destination in the current zone, or whose zone game data does not know or marks
    // inaccessible, is not offered.
    const unsigned int shown = config.placeButtons(*guiRoot, [current](const CarriageDestination& destination) {
        if (current && destination.zone == current->key)
            return false;
        const Gamecore::Zone* zone = gameData ? gameData->findZone(destination.zone) : nullptr;
        return zone && zone->accessible;
    });
    // The no-destination button shows only when no destination button is shown.
    if (Gui::Widget* none = findWidget(widgetName(buttonNone)))
        none->setVisible(shown == 0);
}

void FsmStates::Carriage::onClick(const Name<Gui::Widget>& name)
{
    // One answer per open map: clicks before the map has closed ask for nothing more.
    if (closing)
        return;
    Fsm& machine = outermost_context();
    // Both the exit and the no-destination button just close the map.
    if (name.matches(widgetName(buttonExit)) || name.matches(widgetName(buttonNone)))
    {
        closing = true;
        machine.postDeferredEvent(EventClose());
        return;
    }
    for (const CarriageDestination& destination : config.destinations)
        if (name.matches(destination.button))
        {
            closing = true;
            // The close is posted before the travel request.
            machine.postDeferredEvent(EventClose());
            machine.postDeferredEvent(FsmEvents::GotoLocation(destination.zone, destination.location));
            return;
        }
}

void FsmStates::Carriage::reloadFile(const std::string&)
{
    // A failed reload leaves no destinations, so every destination button hides and the
    // no-destination button shows.
    loadConfig();
    layoutButtons();
}

FsmStates::sc::result FsmStates::Carriage::react(const EventClose&)
{
    return transit<DialogStates::Closed>();
}

FsmStates::sc::result FsmStates::Carriage::react(const DialogEvents::OpenDialog&)
{
    // Returning discard_event keeps these events from the outer states while the map is open.
    return discard_event();
}

FsmStates::sc::result FsmStates::Carriage::react(const FsmEvents::GotoCarriage&)
{
    return discard_event();
}

FsmStates::sc::result FsmStates::Carriage::react(const DialogEvents::DisableDialogs&)
{
    return discard_event();
}

FsmStates::sc::result FsmStates::Carriage::react(const DialogEvents::EnableDialogs&)
{
    return discard_event();
}

// Render

FsmStates::CarriageStates::Render::Render(my_context context) : my_base(context)
{
    Gui::GuiRoot& gui = this->context<Carriage>().getGui();
    gui.show();
    // A zero-second update runs once on entry, before any Update event arrives.
    gui.update(0.0);
}

FsmStates::CarriageStates::Render::~Render() = default;

void FsmStates::CarriageStates::Render::exit()
{
    context<Carriage>().getGui().getRootWidget().setVisible(false);
}

FsmStates::sc::result FsmStates::CarriageStates::Render::react(const FsmEvents::RenderGame&)
{
    Gui::GuiRoot& gui = context<Carriage>().getGui();
    // The root widget is updated with no time passing before the scene camera draws, and the event
    // is forwarded so outer states draw too.
    static_cast<Gui::IUpdatable&>(gui.getRootWidget()).update(0.0);
    if (SceneCamera* camera = gui.getScene().getCamera())
        camera->render(1.0f);
    return forward_event();
}

FsmStates::sc::result FsmStates::CarriageStates::Render::react(const FsmEvents::Update& event)
{
    // An update may reach the map more than once in a frame.
    static boost::optional<std::uint32_t> lastFrame;
    // A second update with the same frame number is only forwarded, so the GUI advances once per
    // frame; the last frame is kept in a function static.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    context<Carriage>().getGui().update(event.seconds);
    return forward_event();
}

// Control

FsmStates::CarriageStates::Control::Control(my_context context) : my_base(context)
{
}

FsmStates::sc::result FsmStates::CarriageStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // The event is captured by copy, so the queued handler does not depend on the event object
    // outliving this reaction; liveness goes with it.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(inputPriority, liveness, [this, event]() {
        context<Carriage>().getGui().handleMouseEvent(event.type, event.x, event.y);
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::CarriageStates::Control::react(const FsmEvents::SetCursor&)
{
    // The cursor request is queued at the same priority as the mouse handling.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(inputPriority, liveness, []() {
        requestIdleCursor();
        return true;
    }));
    return forward_event();
}

/*
 * Routes the HUD's mouse, keyboard and cursor input while the HUD is visible. Each incoming event
 * only registers a handler with the outermost Fsm at a fixed priority and is then forwarded, so
 * the handlers of the other regions compete for the same input; the chosen one calls handleMouse,
 * handleKeyboard or handleCursor. handleMouse first deals with the hint bubble, the text message
 * and the hint description, then passes the event to the GUI layout, whose widget callbacks
 * (onClick, onDragStart, onDrop, onMouseEnter, onMouseEvent) turn widget names into Fsm events.
 * The flags bubblePressed and dropPending carry state from one mouse event, or from a callback, to
 * the code that runs after it.
 */
#include "game/screens/hud/Hud.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/book/BookEvents.h"

#include <cstring>

namespace
{
// Every handler registered in this file carries this priority; how it ranks against the other
// regions' handlers is decided by the Fsm.
const int handlerPriority = 4;
const char* const switchSound = "sound/sfx/sfx_menu_switches";
const Name<Gamecore::Cursor> idleCursor = Name<Gamecore::Cursor>("idle").withInstance(-1);

// An exact, case-sensitive comparison of the widget's whole name with the text.
bool is(const Name<Gui::Widget>& name, const char* text)
{
    return name.str() == text;
}

// The spell book opens where it was left, without delay. GCC 12 takes the moves of the event's empty
// optional string for reads of an uninitialised one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void postOpenSpellBook(Fsm& machine)
{
    machine.postDeferredEvent(BookEvents::OpenSpellBook());
}
#pragma GCC diagnostic pop

// Whether the point lies on the text-message bubble of the running scenario.
bool isOverTextMessage(int x, int y)
{
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    return scenario && scenario->getTextMessage().isShown() && scenario->getTextMessage().hitTest(x, y);
}
}

// Accepts only the prefix followed by exactly one digit from 1 to 8, and maps it to a zero-based
// slot: "inventory_object_3" gives 2, while "inventory_object_9" and "inventory_object_10" give
// none.
boost::optional<unsigned> FsmStates::HudStates::Visible::slotIndex(const Name<Gui::Widget>& name)
{
    const std::string& text = name.str();
    static const std::string prefix = "inventory_object_";
    if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0)
        return boost::none;
    const char digit = text.back();
    if (digit < '1' || digit > '8')
        return boost::none;
    return static_cast<unsigned>(digit - '1');
}

// True while a press that began on a slot is still held, as during a drag; handleMouse then keeps
// the strip open.
bool FsmStates::HudStates::Visible::isSlotHeld() const
{
    const Gui::Widget* held = layout->getPressed();
    return held && held->getName() && slotIndex(*held->getName());
}

// The pointer is stored here for startFlight, which uses it as the flight's start.
FsmStates::sc::result FsmStates::HudStates::Visible::react(const FsmEvents::MouseEvent& event)
{
    lastPointerX = event.x;
    lastPointerY = event.y;
    // The handler copies the fields it needs rather than keeping a reference to the event.
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, type, x, y] { return handleMouse(type, x, y); }));
    // The other regions register their handlers for the same input; the priorities choose.
    return forward_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const FsmEvents::KeyboardEvent& event)
{
    const int type = event.type;
    const int key = event.key;
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, type, key] { return handleKeyboard(type, key); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const FsmEvents::SetCursor& event)
{
    const int x = event.x;
    const int y = event.y;
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, x, y] { return handleCursor(x, y); }));
    return forward_event();
}

// Returns true when the HUD has taken the input.
bool FsmStates::HudStates::Visible::handleMouse(int type, int x, int y)
{
    Fsm& machine = outermost_context();
    // Over the hint bubble the input goes no further into the HUD's widgets and counts as handled.
    if (machine.isOverHintBubble(x, y))
    {
        layout->handleMouseEvent(6, -1, -1);
        return true;
    }
    if (isOverTextMessage(x, y) || machine.isOverHintDescription(x, y))
    {
        // A press (type 0) and then a release (type 1) over the message or the hint description
        // dismiss both; the flag makes a release whose press began elsewhere do nothing.
        if (type == 0)
        {
            bubblePressed = true;
        }
        else if (type == 1 && bubblePressed)
        {
            bubblePressed = false;
            machine.removeTextMessage(false);
            machine.removeHint(false);
        }
        layout->handleMouseEvent(6, -1, -1);
        return true;
    }
    // A release anywhere else forgets the press, so a later release over the bubble alone cannot
    // dismiss it.
    if (type == 1)
        bubblePressed = false;

    // Brings the opening animation up to this moment, so the hit tests below see the slots as they
    // currently stand.
    followOpening(InputMoment::now());
    // A press where the opening strip fades a slot in is a press on that slot: the strip stands open under
    // it at once, and the press begins the same click or drag as on the open strip.
    if (type == 0 && opening && !disabled && isOverFadingSlot(x, y))
        finishOpening();

    // Taken before the layout handles the event, because the layout's pressed widget may change on
    // the release.
    const Gui::Widget* under = layout->getRootWidget().findWidgetAt(x, y, false);
    const bool interactive = under && under->isVisible() && under->isEnabled();
    // A passive area is clicked only by a press and a release on it.
    const bool passiveClick = type == 1 && under && !interactive && layout->getPressed() == under;
    const bool handled = layout->handleMouseEvent(type, x, y);
    // A widget callback may have ended this state (a transition it processed at once); the GUI and
    // the members are gone then.
    if (live() != this)
        return true;

    // onDrop set the flag during handleMouseEvent; the release that ended the drag is then neither
    // a passive click nor a reason to close the strip.
    if (dropPending)
        dropPending = false;
    else if (passiveClick)
        machine.postDeferredEvent(FsmEvents::NonInteractiveHudAreaClicked());
    else if (!handled && open && !pinned && !isSlotHeld())
        machine.processEvent(HudEvents::CloseInventory(true));

    // While the hint dialog is open, every mouse event that gets this far is reported as handled.
    return hintDialogOpen || handled;
}

bool FsmStates::HudStates::Visible::handleKeyboard(int type, int code)
{
    return layout->handleKeyboardEvent(type, code);
}

// Over a slot the cursor becomes interactCursor; over any other HUD widget, the hint bubble, the
// text message or the hint description, or at any point while the hint dialog is open, it becomes
// idle; elsewhere false leaves the choice to other handlers.
bool FsmStates::HudStates::Visible::handleCursor(int x, int y)
{
    const Gui::Widget* under = layout->getRootWidget().findWidgetAt(x, y, false);
    if (under && under->getName() && slotIndex(*under->getName()))
    {
        currentCursorRequest().cursor = interactCursor;
        return true;
    }
    const Fsm& machine = outermost_context();
    if (!hintDialogOpen && !machine.isOverHintBubble(x, y) && !isOverTextMessage(x, y) &&
        !machine.isOverHintDescription(x, y) && !under)
        return false;
    currentCursorRequest().cursor = idleCursor;
    return true;
}

void FsmStates::HudStates::Visible::onClick(const Name<Gui::Widget>& name)
{
    Fsm& machine = outermost_context();
    if (const boost::optional<unsigned> slot = slotIndex(name))
    {
        // Clicking an empty slot does nothing.
        if (slots[*slot])
            machine.processEvent(FsmEvents::InventoryObjectClicked(*slots[*slot]));
    }
    else if (is(name, "arrow_left"))
    {
        if (firstVisible > 0)
        {
            --firstVisible;
            redrawInventory();
        }
    }
    else if (is(name, "arrow_right"))
    {
        // The count leaves out the selected object when it is carried, as the strip does not show
        // it: with 9 carried, one selected and 8 slots, firstVisible can rise from 0 only while 0
        // + 8 < 8, so it stays at 0.
        const Gamecore::Inventory* carried = gameData ? gameData->inventory.get() : nullptr;
        unsigned count = carried ? static_cast<unsigned>(carried->getCarried().size()) : 0;
        if (selection && carried && carried->isCarried(*selection))
            --count;
        if (firstVisible + slotCount < count)
        {
            ++firstVisible;
            redrawInventory();
        }
    }
    else if (is(name, "button_pin_inventory"))
    {
        machine.processEvent(HudEvents::TogglePinInventory());
    }
    else if (is(name, "hint_bottle_button"))
    {
        machine.processEvent(FsmEvents::HintRequested());
    }
    else if (is(name, "spell_book"))
    {
        postOpenSpellBook(machine);
    }
    else if (is(name, "plant_book"))
    {
        machine.postDeferredEvent(BookEvents::OpenPlantBook());
    }
    else if (is(name, "button_menu"))
    {
        machine.postDeferredEvent(PauseMenuEvents::Open());
    }
    else if (is(name, "button_close_inset"))
    {
        machine.postDeferredEvent(FsmEvents::CloseInset());
    }
    else if (is(name, "button_skip_puzzle"))
    {
        skipWidgetClicked(true);
    }
    else if (is(name, "button_skip_puzzle_disabled"))
    {
        skipWidgetClicked(false);
    }
    else
    {
        // Every name not matched above goes to the hint handling.
        hintWidgetClicked(name);
    }
}

// Starting to drag a slot's object acts like clicking it.
void FsmStates::HudStates::Visible::onDragStart(const Name<Gui::Widget>& name)
{
    if (const boost::optional<unsigned> slot = slotIndex(name))
        if (slots[*slot])
            outermost_context().processEvent(FsmEvents::InventoryObjectClicked(*slots[*slot]));
}

// The flag is set for every drop, slot or not, so that handleMouse skips its after-release
// handling of the same release.
void FsmStates::HudStates::Visible::onDrop(const Name<Gui::Widget>& name, int x, int y)
{
    dropPending = true;
    if (!slotIndex(name))
        return;
    Fsm& machine = outermost_context();
    if (const Gui::Widget* under = layout->getRootWidget().findWidgetAt(x, y, false))
    {
        // A hand that held its click on a slot a little longer than the drag delay let go where it pressed:
        // that is the click, and the object its drag took stays on the pointer as a click leaves it.
        for (const Gui::Widget* at = under; at; at = at->getParent())
            if (at->getName() && at->getName()->matches(name))
                return;
        // A slot dropped on some other HUD widget counts as a click on a passive area.
        machine.postDeferredEvent(FsmEvents::NonInteractiveHudAreaClicked());
    }
    else
    {
        // The drop is a click on the game at that point.
        machine.postDeferredMouseEvent(0, x, y);
        machine.postDeferredMouseEvent(1, x, y);
    }
}

// The switch sound plays only for a widget that exists, is visible and is enabled; entering the
// open zone opens a strip that is shut, not already opening and not disabled.
void FsmStates::HudStates::Visible::onMouseEnter(const Name<Gui::Widget>& name, int, int)
{
    if (is(name, "spell_book") || is(name, "plant_book") || is(name, "arrow_left") || is(name, "arrow_right") ||
        is(name, "button_menu"))
    {
        const Gui::Widget* widget = find(name.str().c_str());
        if (widget && widget->isVisible() && widget->isEnabled())
            playSound(switchSound);
    }
    else if (is(name, "inventory_open_zone"))
    {
        if (!open && !opening && !disabled)
            outermost_context().processEvent(HudEvents::OpenInventory(true));
    }
}

// Over a filled slot whose object is known, the tooltip shows the object's tooltip string from the
// string base at the pointer.
void FsmStates::HudStates::Visible::onMouseEvent(const Name<Gui::Widget>& name, int x, int y)
{
    const boost::optional<unsigned> slot = slotIndex(name);
    if (!slot || !slots[*slot] || !gameData || !gameData->inventory)
        return;
    const Gamecore::InventoryObject* object = gameData->inventory->find(*slots[*slot]);
    if (object && stringBase)
        outermost_context().setTooltip(x, y, stringBase->get(Name<StringBase>(object->tooltip)));
}

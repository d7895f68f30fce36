/*
 * Implements the push button's states: pointer events and setState move it among normal, hover,
 * clicked and disabled. Each change runs the old state's leave influences, shows the new state's
 * picture when it has one, then runs the new state's enter influences. With drag enabled, a press
 * records its moment and makes the button the root's pending drag; update and continueHold turn a
 * long enough hold into a drag, while an earlier release is a click. Shortcuts go to the GUI root
 * when added or when a parent is gained, and leave it with the parent or on destruction.
 */
#include "engine/gui/Button.h"

#include "engine/core/InputMoment.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/HitMask.h"
#include "engine/gui/Influence.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RenderableResource.h"
#include "engine/scene/SceneObject2d.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Gui
{
namespace
{
// Indexed by WidgetState's value: readXml casts the position back to a state, so this order must
// match the enum's.
const char* const stateNames[4] = {"normal", "hover", "clicked", "disabled"};
// Indexed by Side: OnEnter is 0 and OnLeave is 1.
const char* const sideNames[2] = {"onEnter", "onLeave"};
} // namespace

Button::Button(GuiRoot& root, const OptionalName& name)
    : RenderableWidget(root, name), mask(createHitMask(getObject(), "__gui_button_mask__"))
{
}

Button::~Button()
{
    // A button destroyed before it reached the tree (its element failed further on) may already be
    // registered; the GUI must not keep a shortcut that points at it.
    for (const ButtonShortcut& shortcut : shortcuts)
        getRoot().removeShortcut(shortcut, this);
}

void Button::onMouseEnter()
{
    // Only a normal button lights up: a clicked one keeps its pressed look when the pointer comes
    // back, and a disabled one stays disabled.
    if (state == WidgetState::Normal)
        setState(WidgetState::Hover);
}

void Button::onMouseLeave()
{
    // Leaving drops clicked as well as hover, so a release outside the button gives no click,
    // since onLeftButtonUp acts only in the clicked state.
    if (state != WidgetState::Disabled)
        setState(WidgetState::Normal);
}

bool Button::onLeftButtonDown(int, int)
{
    if (state == WidgetState::Disabled)
        return true;
    setState(WidgetState::Clicked);
    getRoot().setFocus(this);
    if (dragEnabled)
    {
        pressMoment = InputMoment::now();
        dragPending = true;
        getRoot().setPendingDrag(this);
    }
    return true;
}

bool Button::onLeftButtonUp(int, int)
{
    // A release clicks only from the clicked state and, with drag enabled, only while the drag is
    // still pending; a press that already became a drag, or was cancelled in update, gives no
    // click.
    if (state != WidgetState::Clicked || (dragEnabled && !dragPending))
        return true;
    // State and drag are settled before notifyClick, so whatever the click sets off finds the
    // button already released.
    setState(stateByPointer());
    cancelDrag();
    notifyClick();
    return true;
}

void Button::update(double dt, bool changed)
{
    RenderableWidget::update(dt, changed);
    if (!dragPending)
        return;
    if (getRoot().getPendingDrag() != this)
    {
        // The button was released somewhere else.
        cancelDrag();
        return;
    }
    // The frame's moment is when its input was last read: the button is known to be held until then.
    continueHold(InputMoment::now());
}

void Button::continueHold(double moment)
{
    // The hold is timed by the moments of the press and of what followed it, never by frames: a hand's
    // short click stays a click and its drag a drag at any frame rate.
    if (!dragPending || !InputMoment::heldLongerThan(pressMoment, startDragTime, moment))
        return;
    // With auto move off the button leaves the clicked state as the drag begins; with it on, it
    // stays clicked.
    if (!autoMove)
        setState(stateByPointer());
    // Clearing pending before beginDrag stops update from trying again and makes the later release
    // give no click.
    cancelDrag();
    getRoot().beginDrag(this);
}

void Button::cancelDrag()
{
    dragPending = false;
}

WidgetState Button::stateByPointer()
{
    return hitTest(getRoot().getLastPointerX(), getRoot().getLastPointerY()) ? WidgetState::Hover : WidgetState::Normal;
}

void Button::onParentChanging(Widget* oldParent)
{
    // Shortcuts leave the root only when there was a parent, mirroring onParentChanged, which adds
    // them only when there is one.
    if (oldParent)
        for (const ButtonShortcut& shortcut : shortcuts)
            getRoot().removeShortcut(shortcut, this);
}

void Button::onParentChanged(Widget* newParent)
{
    if (newParent)
        for (const ButtonShortcut& shortcut : shortcuts)
            getRoot().addShortcut(shortcut, this);
}

bool Button::hitTest(int x, int y)
{
    return hitTestWithMask(getObject(), *mask, x, y);
}

bool Button::isEnabled() const
{
    return state != WidgetState::Disabled;
}

void Button::applyInfluences(const InfluenceList& list)
{
    // A copy: an influence may change the lists of the button it is applied from.
    const InfluenceList applied = list;
    for (const boost::intrusive_ptr<Influence>& influence : applied)
        influence->apply(getRoot());
}

void Button::setState(WidgetState newState)
{
    if (newState == state)
        return;
    // Leave influences run while the state is still the old one; enter influences run after the
    // new state and its picture are in place.
    applyInfluences(influences[index(state)][OnLeave]);
    state = newState;
    // A state without a picture keeps showing the previous one, and shownState records whose
    // picture that is; for example, going from normal to disabled with no disabled picture keeps
    // the normal picture and shownState stays normal.
    if (const ResourcePtr resource = resources[index(newState)])
    {
        shownState = newState;
        switchResource(*this, currentResource.get(), resource.get());
        currentResource = resource;
    }
    applyInfluences(influences[index(newState)][OnEnter]);
}

Button::ResourcePtr Button::getResource(WidgetState forState) const
{
    return resources[index(forState)];
}

void Button::setResource(WidgetState forState, const ResourcePtr& resource)
{
    resources[index(forState)] = resource;
    // A picture for a state not on screen is only stored; one for the shown state switches at once
    // even when the current state differs, but shownState moves only when it is the current
    // state's picture.
    if (!resource || (forState != state && forState != shownState))
        return;
    switchResource(*this, currentResource.get(), resource.get());
    currentResource = resource;
    if (forState == state)
        shownState = forState;
}

void Button::clearResources()
{
    for (ResourcePtr& resource : resources)
        resource.reset();
    // The scene object's animation slots and picture are cleared too, so no old picture stays on
    // screen.
    getObject().getAnimationSetSlots().clear();
    getObject().clearPicture();
    currentResource.reset();
}

Button::InfluenceList& Button::getInfluences(WidgetState forState, Side side)
{
    return influences[index(forState)][side];
}

void Button::addShortcut(ButtonShortcut shortcut)
{
    // A duplicate is ignored, so the root never receives the same shortcut twice from this button.
    if (std::find(shortcuts.begin(), shortcuts.end(), shortcut) != shortcuts.end())
        return;
    shortcuts.push_back(shortcut);
    getRoot().addShortcut(shortcut, this);
}

void Button::setDragAndDrop(bool enabled, bool autoMoveOn, double startDelay)
{
    dragEnabled = enabled;
    autoMove = autoMoveOn;
    startDragTime = startDelay;
}

void Button::readXml(const TiXmlElement& element, const std::string& path)
{
    // The template is applied first, so everything below is read on top of what it set; influences
    // are appended to its lists.
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);

    if (const TiXmlElement* view = element.FirstChildElement("view"))
    {
        // A missing state child leaves that state's picture as it was; once the child exists, src
        // is required and is resolved against path.
        for (std::size_t i = 0; i < 4; ++i)
            if (const TiXmlElement* picture = view->FirstChildElement(stateNames[i]))
                setResource(static_cast<WidgetState>(i),
                    RenderableResource::load(
                        resolveRelativePath(path, TiXmlExt::attribute<std::string>(picture, "src"))));
    }

    if (const TiXmlElement* maskElement = element.FirstChildElement("mask"))
        readHitMask(*mask, *maskElement, path);

    if (const TiXmlElement* influence = element.FirstChildElement("influence"))
    {
        // Several elements per state and per side are allowed; their items are appended in
        // document order.
        for (std::size_t i = 0; i < 4; ++i)
            for (const TiXmlElement* forState = influence->FirstChildElement(stateNames[i]); forState;
                 forState = forState->NextSiblingElement(stateNames[i]))
                for (std::size_t side = 0; side < 2; ++side)
                    for (const TiXmlElement* list = forState->FirstChildElement(sideNames[side]); list;
                         list = list->NextSiblingElement(sideNames[side]))
                        for (const TiXmlElement* item = list->FirstChildElement(); item;
                             item = item->NextSiblingElement())
                            influences[i][side].push_back(Influence::read(*item, path));
    }

    if (const TiXmlElement* drag = element.FirstChildElement("drag_and_drop"))
    {
        // Each setting is read only when present, otherwise the current value stays; enabled and
        // auto_move must be "1" or "0".
        if (drag->Attribute("enabled"))
            dragEnabled = TiXmlExt::attribute<bool>(drag, "enabled");
        if (drag->Attribute("auto_move"))
            autoMove = TiXmlExt::attribute<bool>(drag, "auto_move");
        if (const char* time = drag->Attribute("start_drag_time_ms"))
        {
            // atof gives 0 for text that is not a number, so only a negative value is rejected;
            // for example, "250" becomes 0.25 seconds.
            const double milliseconds = std::atof(time);
            if (milliseconds < 0.0)
                throw ExceptionXml_BadValueFormat();
            startDragTime = milliseconds * 0.001;
        }
    }

    // Only an explicit "0" disables the button; this comes after view, so a disabled picture is
    // already stored when setState switches to it.
    if (element.Attribute("enabled") && !TiXmlExt::attribute<bool>(&element, "enabled"))
        setState(WidgetState::Disabled);

    if (const char* text = element.Attribute("shortcuts"))
    {
        const std::string all(text);
        std::size_t start = 0;
        // The condition start <= size lets the piece after the last ';' be read; for example,
        // "Enter;a" gives "enter" and "a", and the empty piece after a trailing ';' is skipped.
        while (start <= all.size())
        {
            std::size_t end = all.find(';', start);
            if (end == std::string::npos)
                end = all.size();
            std::string piece = all.substr(start, end - start);
            start = end + 1;
            if (piece.empty())
                continue;
            // Lowercasing lets key names match in any letter case.
            for (char& c : piece)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A piece that names no key and is not a single character is skipped without an error.
            if (const boost::optional<ButtonShortcut> shortcut = parseButtonShortcut(piece))
                addShortcut(*shortcut);
        }
    }
}
}

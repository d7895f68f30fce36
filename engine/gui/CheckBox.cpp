/*
 * Implements a check box whose pictures and influence lists are arrays indexed by WidgetState
 * value and by the checked flag. Pointer handlers change the state through setState, and a release
 * after a press toggles the flag through setChecked. Both run the leave influences, switch the
 * picture, then run the enter influences. state and checked are the logical pair, while shownState
 * and shownChecked name the pair whose picture is on screen; the two differ when a pair has no
 * picture.
 */
#include "engine/gui/CheckBox.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/HitMask.h"
#include "engine/gui/Influence.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RenderableResource.h"
#include "engine/scene/SceneObject2d.h"

#include <tinyxml.h>

namespace Gui
{
namespace
{
// Position i is read for the WidgetState of value i, since readXml casts i to that enum, so the
// order must follow the enum.
const char* const uncheckedNames[4] = {"normal", "hover", "clicked", "disabled"};
const char* const checkedNames[4] = {"normal_checked", "hover_checked", "clicked_checked", "disabled_checked"};
// The hover state's common influences are read from "checked_common" and from no other name.
const char* const commonNames[4] = {"normal_common", "checked_common", "clicked_common", "disabled_common"};
const char* const checkBoxSideNames[2] = {"onEnter", "onLeave"};

// Appends every influence element under the list elements of that name, in document order.
void readInfluenceList(const TiXmlElement& parent, const char* name, const std::string& path,
    std::vector<boost::intrusive_ptr<Influence>>& list)
{
    // Every element of that name counts, and each of its child elements is read as an influence
    // whatever its tag.
    for (const TiXmlElement* group = parent.FirstChildElement(name); group; group = group->NextSiblingElement(name))
        for (const TiXmlElement* item = group->FirstChildElement(); item; item = item->NextSiblingElement())
            list.push_back(Influence::read(*item, path));
}

// Appends and never clears, so repeated state elements add up.
void readStateInfluences(const TiXmlElement& influence, const char* const names[4], const std::string& path,
    CheckBox::StateInfluences& lists)
{
    for (std::size_t i = 0; i < 4; ++i)
        for (const TiXmlElement* forState = influence.FirstChildElement(names[i]); forState;
             forState = forState->NextSiblingElement(names[i]))
            for (std::size_t side = 0; side < 2; ++side)
                readInfluenceList(*forState, checkBoxSideNames[side], path, lists[i][side]);
}
} // namespace

CheckBox::CheckBox(GuiRoot& root, const OptionalName& name)
    : RenderableWidget(root, name), mask(createHitMask(getObject(), "__gui_checkbox_mask__"))
{
}

CheckBox::~CheckBox() = default;

void CheckBox::onMouseEnter()
{
    if (state == WidgetState::Normal)
        setState(WidgetState::Hover);
}

void CheckBox::onMouseLeave()
{
    // A pressed box that the pointer leaves also falls back to Normal, so its later release
    // toggles nothing.
    if (state != WidgetState::Disabled)
        setState(WidgetState::Normal);
}

bool CheckBox::onLeftButtonDown(int, int)
{
    if (state == WidgetState::Disabled)
        return true;
    setState(WidgetState::Clicked);
    getRoot().setFocus(this);
    return true;
}

bool CheckBox::onLeftButtonUp(int, int)
{
    // Only a release that ends a press on this box, with the pointer never having left it, gets
    // past this test.
    if (state != WidgetState::Clicked)
        return true;
    // The flag flips while the state is still Clicked, so the check influences and the new flag's
    // Clicked picture come before the state settles.
    setChecked(!checked);
    // The root's last pointer position, not the arguments, decides between Hover and Normal.
    const bool over = hitTest(getRoot().getLastPointerX(), getRoot().getLastPointerY());
    setState(over ? WidgetState::Hover : WidgetState::Normal);
    notifyClick();
    notifyChanged();
    return true;
}

bool CheckBox::hitTest(int x, int y)
{
    return hitTestWithMask(getObject(), *mask, x, y);
}

bool CheckBox::isEnabled() const
{
    return state != WidgetState::Disabled;
}

void CheckBox::applyInfluences(const InfluenceList& list)
{
    // A copy: an influence may change the lists of the box it is applied from.
    const InfluenceList applied = list;
    for (const boost::intrusive_ptr<Influence>& influence : applied)
        influence->apply(getRoot());
}

void CheckBox::showResource(WidgetState forState, bool forChecked)
{
    const ResourcePtr resource = getResource(forState, forChecked);
    // Without a picture for the pair, the previous picture stays up and the shown pair keeps
    // naming it.
    if (!resource)
        return;
    shownState = forState;
    shownChecked = forChecked;
    switchResource(*this, currentResource.get(), resource.get());
    currentResource = resource;
}

void CheckBox::setState(WidgetState newState)
{
    if (newState == state)
        return;
    // Order: the old state's leave influences (common, then for the flag), then the switch and
    // picture, then the new state's enter influences (common, then for the flag).
    applyInfluences(commonInfluences[index(state)][OnLeave]);
    applyInfluences(getInfluences(state, checked, OnLeave));
    state = newState;
    showResource(newState, checked);
    applyInfluences(commonInfluences[index(newState)][OnEnter]);
    applyInfluences(getInfluences(newState, checked, OnEnter));
}

void CheckBox::setChecked(bool on)
{
    if (on == checked)
        return;
    // onCheck or onUncheck runs first; common influences do not run because the state stays. E.g.
    // checking a hovered box runs onCheck, then the unchecked hover onLeave, then the checked
    // hover onEnter.
    applyInfluences(checkInfluences[on ? 1 : 0]);
    applyInfluences(getInfluences(state, checked, OnLeave));
    checked = on;
    showResource(state, on);
    applyInfluences(getInfluences(state, on, OnEnter));
}

CheckBox::ResourcePtr CheckBox::getResource(WidgetState forState, bool forChecked) const
{
    return (forChecked ? checkedResources : resources)[index(forState)];
}

void CheckBox::setResource(WidgetState forState, bool forChecked, const ResourcePtr& resource)
{
    (forChecked ? checkedResources : resources)[index(forState)] = resource;
    // A null picture only empties the slot, and the screen is left as it is.
    if (!resource)
        return;
    const bool current = forState == state && forChecked == checked;
    // Only the current pair, or the pair shown in its place, changes the screen. E.g. with
    // Normal/checked shown for a Hover/checked box, a new Normal/checked picture replaces it,
    // while a new Hover/checked picture takes over and becomes the shown pair.
    if (!current && (forState != shownState || forChecked != shownChecked))
        return;
    switchResource(*this, currentResource.get(), resource.get());
    currentResource = resource;
    if (current)
    {
        shownState = forState;
        shownChecked = forChecked;
    }
}

CheckBox::InfluenceList& CheckBox::getCommonInfluences(WidgetState forState, Side side)
{
    return commonInfluences[index(forState)][side];
}

CheckBox::InfluenceList& CheckBox::getInfluences(WidgetState forState, bool forChecked, Side side)
{
    return (forChecked ? checkedInfluences : uncheckedInfluences)[index(forState)][side];
}

CheckBox::InfluenceList& CheckBox::getCheckInfluences(bool onChecking)
{
    return checkInfluences[onChecking ? 1 : 0];
}

void CheckBox::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);

    // flag 0 reads the unchecked names and 1 the checked ones; only the first element of each name
    // counts.
    if (const TiXmlElement* view = element.FirstChildElement("view"))
        for (int flag = 0; flag < 2; ++flag)
            for (std::size_t i = 0; i < 4; ++i)
                if (const TiXmlElement* picture = view->FirstChildElement((flag ? checkedNames : uncheckedNames)[i]))
                    setResource(static_cast<WidgetState>(i), flag != 0,
                        RenderableResource::load(
                            resolveRelativePath(path, TiXmlExt::attribute<std::string>(picture, "src"))));

    if (const TiXmlElement* maskElement = element.FirstChildElement("mask"))
        readHitMask(*mask, *maskElement, path);

    if (const TiXmlElement* influence = element.FirstChildElement("influence"))
    {
        readStateInfluences(*influence, commonNames, path, commonInfluences);
        readStateInfluences(*influence, uncheckedNames, path, uncheckedInfluences);
        readStateInfluences(*influence, checkedNames, path, checkedInfluences);
        // Slot 1 is what getCheckInfluences(true) returns, and slot 0 what
        // getCheckInfluences(false) returns.
        readInfluenceList(*influence, "onCheck", path, checkInfluences[1]);
        readInfluenceList(*influence, "onUncheck", path, checkInfluences[0]);
    }

    // Only an explicit false disables, and setState then runs the current state's leave influences
    // and the Disabled enter influences just read.
    if (element.Attribute("enabled") && !TiXmlExt::attribute<bool>(&element, "enabled"))
        setState(WidgetState::Disabled);
}
}

#pragma once

#include "engine/gui/ButtonShortcut.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/gui/WidgetState.h"

#include <boost/intrusive_ptr.hpp>

#include <array>
#include <vector>

namespace Gui
{
class Influence;
class RenderableResource;

// The push button: a picture per state (normal, hover, clicked, disabled), influences applied when
// a state is entered or left, an optional hit mask, an optional drag start after a hold delay, and
// keyboard shortcuts that the GUI root turns into clicks.
class Button : public RenderableWidget
{
public:
    typedef boost::intrusive_ptr<RenderableResource> ResourcePtr;
    typedef std::vector<boost::intrusive_ptr<Influence>> InfluenceList;
    enum Side
    {
        OnEnter = 0,
        OnLeave = 1
    };

    Button(GuiRoot& root, const OptionalName& name);
    ~Button() override;

    void onMouseEnter() override;
    void onMouseLeave() override;
    void update(double dt, bool changed) override;
    void continueHold(double moment) override;
    void onParentChanging(Widget* oldParent) override;
    void onParentChanged(Widget* newParent) override;
    bool hitTest(int x, int y) override;
    bool isEnabled() const override;
    bool onLeftButtonDown(int x, int y) override;
    bool onLeftButtonUp(int x, int y) override;

    // Leaves the current state (its leave influences), shows the new state's picture when it has
    // one, and enters it (its enter influences). Nothing when the state does not change.
    void setState(WidgetState newState);
    WidgetState getState() const { return state; }
    // The state whose picture is on screen.
    WidgetState getShownState() const { return shownState; }

    ResourcePtr getResource(WidgetState forState) const;
    // Stores the state's picture and shows it at once when that state is on screen.
    void setResource(WidgetState forState, const ResourcePtr& resource);
    // Drops every picture; the button shows nothing until a picture is set.
    void clearResources();

    InfluenceList& getInfluences(WidgetState forState, Side side);

    void addShortcut(ButtonShortcut shortcut);
    const std::vector<ButtonShortcut>& getShortcuts() const { return shortcuts; }

    void setDragAndDrop(bool enabled, bool autoMoveOn, double startDelay);
    bool isDragPending() const { return dragPending; }

    // The "button" element: template, common attributes, then view, mask, influence,
    // drag_and_drop, enabled and shortcuts.
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    static std::size_t index(WidgetState value) { return static_cast<std::size_t>(value); }
    // The state after a release or a drag start: hover while the pointer is still over the button.
    WidgetState stateByPointer();
    void applyInfluences(const InfluenceList& list);
    void cancelDrag();

    WidgetState state = WidgetState::Normal;
    WidgetState shownState = WidgetState::Normal;
    std::array<ResourcePtr, 4> resources;
    ResourcePtr currentResource;
    std::array<std::array<InfluenceList, 2>, 4> influences;
    SceneObject2d* mask;
    bool dragEnabled = false;
    bool autoMove = false;
    double startDragTime = 0.1;
    // The press may still turn into a drag; it was taken at that moment (see InputMoment).
    bool dragPending = false;
    double pressMoment = 0.0;
    std::vector<ButtonShortcut> shortcuts;
};
}

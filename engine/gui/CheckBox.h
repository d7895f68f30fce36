#pragma once

#include "engine/gui/RenderableWidget.h"
#include "engine/gui/WidgetState.h"

#include <boost/intrusive_ptr.hpp>

#include <array>
#include <vector>

namespace Gui
{
class Influence;
class RenderableResource;

// A two-valued button: the four button states, each with an unchecked and a checked picture, and
// a checked flag that a click toggles. Influences run on entering and leaving a state (common to
// both flags or for one flag) and on checking and unchecking.
class CheckBox : public RenderableWidget
{
public:
    typedef boost::intrusive_ptr<RenderableResource> ResourcePtr;
    typedef std::vector<boost::intrusive_ptr<Influence>> InfluenceList;
    typedef std::array<std::array<InfluenceList, 2>, 4> StateInfluences;
    enum Side
    {
        OnEnter = 0,
        OnLeave = 1
    };

    CheckBox(GuiRoot& root, const OptionalName& name);
    ~CheckBox() override;

    void onMouseEnter() override;
    void onMouseLeave() override;
    bool hitTest(int x, int y) override;
    bool isEnabled() const override;
    bool onLeftButtonDown(int x, int y) override;
    // A release of the pressed box toggles the flag, then tells onClick and onChanged.
    bool onLeftButtonUp(int x, int y) override;

    void setState(WidgetState newState);
    WidgetState getState() const { return state; }
    // Shows a stored option; never tells the listeners.
    void setChecked(bool on);
    bool isChecked() const { return checked; }
    WidgetState getShownState() const { return shownState; }
    bool isShownChecked() const { return shownChecked; }

    ResourcePtr getResource(WidgetState forState, bool forChecked) const;
    void setResource(WidgetState forState, bool forChecked, const ResourcePtr& resource);

    // Influences of a state: common to both flags, or for one flag.
    InfluenceList& getCommonInfluences(WidgetState forState, Side side);
    InfluenceList& getInfluences(WidgetState forState, bool forChecked, Side side);
    // Applied on checking (true) or unchecking (false).
    InfluenceList& getCheckInfluences(bool onChecking);

    // The "checkbox" element: template, common attributes, then view, mask, influence and enabled.
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    static std::size_t index(WidgetState value) { return static_cast<std::size_t>(value); }
    void applyInfluences(const InfluenceList& list);
    // Shows the picture of the pair when it has one.
    void showResource(WidgetState forState, bool forChecked);

    WidgetState state = WidgetState::Normal;
    bool checked = false;
    WidgetState shownState = WidgetState::Normal;
    bool shownChecked = false;
    std::array<ResourcePtr, 4> resources;
    std::array<ResourcePtr, 4> checkedResources;
    ResourcePtr currentResource;
    StateInfluences commonInfluences;
    StateInfluences uncheckedInfluences;
    StateInfluences checkedInfluences;
    std::array<InfluenceList, 2> checkInfluences;
    SceneObject2d* mask;
};
}

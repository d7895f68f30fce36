#pragma once

#include "engine/gui/RenderableWidget.h"
#include "engine/gui/WidgetState.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <array>
#include <utility>

namespace Gui
{
class RenderableResource;

// A thumb dragged along a straight slide line, carrying a value from 0 to 1. The widget itself is
// the thumb: its position follows the value every frame, and the line is given by the thumb's
// top-left corner at the values 0 and 1.
class Slider : public RenderableWidget
{
public:
    typedef boost::intrusive_ptr<RenderableResource> ResourcePtr;
    typedef std::pair<float, float> Point;

    Slider(GuiRoot& root, const OptionalName& name);
    ~Slider() override;

    void onMouseEnter() override;
    void onMouseLeave() override;
    void update(double dt, bool changed) override;
    using Widget::update;
    bool hitTest(int x, int y) override;
    bool isEnabled() const override;
    // Takes the focus and the capture and remembers where on the thumb it was grabbed.
    bool onLeftButtonDown(int x, int y) override;
    bool onLeftButtonUp(int x, int y) override;

    void setState(WidgetState newState);
    WidgetState getState() const { return state; }
    ResourcePtr getResource(WidgetState forState) const;
    void setResource(WidgetState forState, const ResourcePtr& resource);

    void setSlideLine(Point from, Point to);
    Point getStart() const { return start; }
    Point getEnd() const { return end; }

    // Screens read and write the value; a written value moves the thumb at the next update.
    float value = 0.0f;

    // The "slider" element: template, common attributes, then view, mask, enabled and slideline.
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    static std::size_t index(WidgetState value) { return static_cast<std::size_t>(value); }
    // The value whose thumb position lies nearest the grabbed pointer, along the line.
    float valueAtPointer() const;

    WidgetState state = WidgetState::Normal;
    Point start{0.0f, 0.0f};
    Point end{0.0f, 0.0f};
    boost::optional<Point> grabOffset;
    std::array<ResourcePtr, 4> resources;
    ResourcePtr currentResource;
    SceneObject2d* mask;
};
}

/*
 * Turns pointer drags into a value from 0 to 1 and moves the widget itself along a straight line
 * to match. A left press records where on the thumb it was grabbed and takes the pointer capture.
 * While the state is Clicked, each update projects the last pointer position onto the line and
 * reports any change of value. Each update also places the widget at the interpolated point. The
 * state picks one of four resources, which are swapped on the scene object as the state changes,
 * and a separate hit mask object decides hits.
 */
#include "engine/gui/Slider.h"

#include "engine/core/ClampedCast.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/HitMask.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RenderableResource.h"
#include "engine/scene/SceneObject2d.h"

#include <tinyxml.h>

#include <cmath>

namespace Gui
{
namespace
{
// These are indexed by WidgetState value in readXml, so the order must match the enum.
const char* const stateNames[4] = {"normal", "hover", "clicked", "disabled"};

// The coordinate of a "start" or "end" element; the current one when it is absent.
float coordinate(const TiXmlElement* element, const char* name, float current)
{
    return element && element->Attribute(name) ? TiXmlExt::attribute<float>(element, name) : current;
}
} // namespace

Slider::Slider(GuiRoot& root, const OptionalName& name)
    : RenderableWidget(root, name), mask(createHitMask(getObject(), "__gui_slider_mask__"))
{
}

Slider::~Slider() = default;

void Slider::onMouseEnter()
{
    // Hover is entered only from Normal, so a held or disabled thumb keeps its state.
    if (state == WidgetState::Normal)
        setState(WidgetState::Hover);
}

void Slider::onMouseLeave()
{
    // A held thumb stays pressed while the pointer wanders off.
    if (state != WidgetState::Clicked && state != WidgetState::Disabled)
        setState(WidgetState::Normal);
}

bool Slider::onLeftButtonDown(int x, int y)
{
    // A disabled slider still reports the press as handled.
    if (state == WidgetState::Disabled)
        return true;
    setState(WidgetState::Clicked);
    // This is the pointer's offset from the thumb's top-left corner. Dragging then keeps the same
    // spot of the thumb under the pointer, instead of jumping the corner to it.
    grabOffset = Point(static_cast<float>(x - getX()), static_cast<float>(y - getY()));
    getRoot().setFocus(this);
    getRoot().setCapture(this);
    return true;
}

bool Slider::onLeftButtonUp(int, int)
{
    if (state != WidgetState::Clicked)
        return true;
    getRoot().releaseCapture(this);
    const bool over = hitTest(getRoot().getLastPointerX(), getRoot().getLastPointerY());
    setState(over ? WidgetState::Hover : WidgetState::Normal);
    // The click fires on every release of a press, whether or not the pointer is over the thumb.
    notifyClick();
    grabOffset = boost::none;
    return true;
}

float Slider::valueAtPointer() const
{
    const float dx = end.first - start.first;
    const float dy = end.second - start.second;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction to follow.
    if (!(length > 0.0f) || !grabOffset)
        return value;
    // This is the thumb corner the pointer would place: the last pointer position minus the grab
    // offset.
    const float px = static_cast<float>(getRoot().getLastPointerX()) - grabOffset->first;
    const float py = static_cast<float>(getRoot().getLastPointerY()) - grabOffset->second;
    const float ux = dx / length;
    const float uy = dy / length;
    // t is the distance from start along the line. Example: a line from (0,0) to (100,0) with a
    // grab offset of (5,0). A pointer at x 65 gives px 60, t 60 and a value of 0.6. A pointer at x
    // 130 gives px 125, fails the end test below and returns 1.
    const float t = ux * (px - start.first) + uy * (py - start.second);
    if (t < 0.0f)
        return 0.0f;
    // The corner lies past end when its projection measured back from end is negative.
    if (ux * (end.first - px) + uy * (end.second - py) < 0.0f)
        return 1.0f;
    return t / length;
}

void Slider::update(double dt, bool changed)
{
    RenderableWidget::update(dt, changed);
    if (state == WidgetState::Clicked)
    {
        const float old = value;
        // The pointer is read only while the thumb is held. At other times, a value written by a
        // screen stands.
        value = valueAtPointer();
        if (value != old)
            notifyChanged();
    }
    // Interpolates between start and end, and clampedCast keeps the result within int. The scene
    // node receives this position at the next frame's tree update, which pushes the position
    // before calling this slot.
    const int x = clampedCast<int>(start.first * (1.0f - value) + end.first * value);
    const int y = clampedCast<int>(start.second * (1.0f - value) + end.second * value);
    setPosition(x, y);
}

bool Slider::hitTest(int x, int y)
{
    // The mask object decides hits, rather than the thumb object's own hit test.
    return hitTestWithMask(getObject(), *mask, x, y);
}

bool Slider::isEnabled() const
{
    return state != WidgetState::Disabled;
}

void Slider::setState(WidgetState newState)
{
    if (newState == state)
        return;
    state = newState;
    // A state with no resource keeps whatever is already shown. currentResource tracks that
    // resource, so the next switch removes the right one.
    if (const ResourcePtr resource = resources[index(newState)])
    {
        switchResource(*this, currentResource.get(), resource.get());
        currentResource = resource;
    }
}

Slider::ResourcePtr Slider::getResource(WidgetState forState) const
{
    return resources[index(forState)];
}

void Slider::setResource(WidgetState forState, const ResourcePtr& resource)
{
    resources[index(forState)] = resource;
    // A resource for another state is only stored. It appears when the slider enters that state.
    if (!resource || forState != state)
        return;
    switchResource(*this, currentResource.get(), resource.get());
    currentResource = resource;
}

void Slider::setSlideLine(Point from, Point to)
{
    start = from;
    end = to;
}

void Slider::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);

    if (const TiXmlElement* view = element.FirstChildElement("view"))
        for (std::size_t i = 0; i < 4; ++i)
            if (const TiXmlElement* picture = view->FirstChildElement(stateNames[i]))
                setResource(static_cast<WidgetState>(i),
                    RenderableResource::load(resolveRelativePath(path, TiXmlExt::attribute<std::string>(picture, "src"))));

    if (const TiXmlElement* maskElement = element.FirstChildElement("mask"))
        readHitMask(*mask, *maskElement, path);

    // Only an explicit false disables the slider. When the attribute is absent, the state is left
    // as it is.
    if (element.Attribute("enabled") && !TiXmlExt::attribute<bool>(&element, "enabled"))
        setState(WidgetState::Disabled);

    if (const TiXmlElement* line = element.FirstChildElement("slideline"))
    {
        const TiXmlElement* from = line->FirstChildElement("start");
        const TiXmlElement* to = line->FirstChildElement("end");
        // A missing start or end element, or a missing coordinate, keeps the value already set.
        start = Point(coordinate(from, "x", start.first), coordinate(from, "y", start.second));
        end = Point(coordinate(to, "x", end.first), coordinate(to, "y", end.second));
    }
}
}

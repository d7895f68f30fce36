#pragma once

#include "engine/gui/RenderableResource.h"
#include "engine/gui/RenderableWidget.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <vector>

namespace Gui
{
enum class ProgressViewMode : int
{
    None = 0,
    Nearest = 1,
    NearestBelow = 2,
    NearestAbove = 3
};

struct ProgressPoint
{
    std::uint32_t key;
    boost::intrusive_ptr<RenderableResource> resource;
};

// Shows the picture of the point that matches its progress: the exact key only, or the nearest,
// nearest lower or nearest higher key.
class ProgressIndicator : public RenderableWidget
{
public:
    ProgressIndicator(GuiRoot& root, const OptionalName& name);
    ~ProgressIndicator() override;

    // The picture changes at the next update.
    void setProgress(std::uint32_t value);
    std::uint32_t getProgress() const { return progress; }
    void addPoint(std::uint32_t key, const boost::intrusive_ptr<RenderableResource>& resource);
    void setDefaultMode(ProgressViewMode mode) { defaultMode = mode; }
    ProgressViewMode getDefaultMode() const { return defaultMode; }

    // The point shown for a progress in the current mode; null for none.
    const ProgressPoint* choosePoint(std::uint32_t value) const;

    void update(double dt, bool changed) override;
    using Widget::update;

    // The "progress" element: template, common attributes, then "view" with its "file" points and
    // "state".
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    ProgressViewMode defaultMode = ProgressViewMode::None;
    std::vector<ProgressPoint> points;
    std::uint32_t progress = 0;
    boost::optional<std::uint32_t> previousProgress;
};
}

/*
 * Picks one of a list of keyed resources for the current progress value and applies it to the
 * widget's scene object. addPoint keeps the points sorted by key, and choosePoint's scan of
 * neighbouring pairs relies on that order. setProgress only records the value and marks the widget
 * changed. update then applies the chosen point before running the base update. readXml fills in
 * the mode, the points and the starting progress from a layout element.
 */
#include "engine/gui/ProgressIndicator.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RenderableResource.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

namespace Gui
{
ProgressIndicator::ProgressIndicator(GuiRoot& root, const OptionalName& name) : RenderableWidget(root, name) {}

ProgressIndicator::~ProgressIndicator() = default;

void ProgressIndicator::setProgress(std::uint32_t value)
{
    if (value == progress)
        return;
    // The old value is kept so that update can tell a real progress change from a frame where only
    // other properties changed.
    previousProgress = progress;
    progress = value;
    setChanged();
}

void ProgressIndicator::addPoint(std::uint32_t key, const boost::intrusive_ptr<RenderableResource>& resource)
{
    points.push_back(ProgressPoint{key, resource});
    // The sort is stable, so points with equal keys keep the order they were added in, and
    // choosePoint returns the first of them.
    std::stable_sort(points.begin(), points.end(),
        [](const ProgressPoint& a, const ProgressPoint& b) { return a.key < b.key; });
}

const ProgressPoint* ProgressIndicator::choosePoint(std::uint32_t value) const
{
    if (points.empty())
        return nullptr;
    const bool nearest = defaultMode == ProgressViewMode::Nearest;
    // These handle the two ends of the range. In Nearest or NearestAbove, a value at or below the
    // lowest key shows the lowest point. In Nearest or NearestBelow, a value at or above the
    // highest key shows the highest point.
    if ((nearest || defaultMode == ProgressViewMode::NearestAbove) && points.front().key >= value)
        return &points.front();
    if ((nearest || defaultMode == ProgressViewMode::NearestBelow) && points.back().key <= value)
        return &points.back();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const ProgressPoint& lower = points[i];
        const ProgressPoint& upper = points[i + 1];
        if (lower.key == value)
            return &lower;
        if (upper.key == value)
            return &upper;
        if (lower.key < value && value < upper.key)
        {
            switch (defaultMode)
            {
            case ProgressViewMode::Nearest:
                // Ties go to the lower point. With keys 10 and 50, the value 30 gives 20 <= 20 and
                // picks 10, while 31 gives 21 <= 19, which is false, and picks 50.
                return value - lower.key <= upper.key - value ? &lower : &upper;
            case ProgressViewMode::NearestBelow: return &lower;
            case ProgressViewMode::NearestAbove: return &upper;
            // None shows only exact keys, so a value between two keys matches nothing here and the
            // scan moves on.
            case ProgressViewMode::None: break;
            }
        }
    }
    // With a single point the loop body never runs, so an exact key is matched here instead.
    if (points.size() == 1 && points.front().key == value)
        return &points.front();
    return nullptr;
}

void ProgressIndicator::update(double dt, bool changed)
{
    // This runs only on a changed frame where the progress differs from the one last shown.
    // previousProgress starts empty, so the first changed frame tries to pick a point.
    if (changed && (!previousProgress || *previousProgress != progress))
    {
        if (const ProgressPoint* point = choosePoint(progress))
        {
            if (point->resource)
                point->resource->applyTo(*this);
            // This is recorded only once a point was found. When none matches, previousProgress
            // still differs, and the next changed frame tries again.
            previousProgress = progress;
        }
    }
    // The base update runs after the resource is applied, so its automatic sizing reads the object
    // as it now stands.
    RenderableWidget::update(dt, changed);
}

void ProgressIndicator::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);

    if (const TiXmlElement* view = element.FirstChildElement("view"))
    {
        static const char* const modes[] = {"none", "nearest", "nearest_below", "nearest_above"};
        const char* word = view->Attribute("default");
        if (!word)
            word = "none";
        // An unknown word leaves the mode as it was. The array order matches the enum values 0 to
        // 3.
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(word, modes[i]) == 0)
                defaultMode = static_cast<ProgressViewMode>(i);
        for (const TiXmlElement* file = view->FirstChildElement("file"); file; file = file->NextSiblingElement("file"))
        {
            // Each file element adds one point, keyed by its progress attribute, with src resolved
            // against the layout file's path.
            const std::uint32_t key = TiXmlExt::attribute<std::uint32_t>(file, "progress");
            addPoint(key, RenderableResource::load(resolveRelativePath(path, TiXmlExt::attribute<std::string>(file, "src"))));
        }
    }

    // The starting progress goes through setProgress, so it is shown at the first update.
    if (const TiXmlElement* state = element.FirstChildElement("state"))
        setProgress(TiXmlExt::attribute<std::uint32_t>(state, "progress"));
}
}

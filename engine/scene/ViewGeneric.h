#pragma once

#include "engine/scene/View.h"

#include <map>
#include <utility>
#include <vector>

class Material;
class RenderableComponent;
class SceneNode;
struct RenderItem;

// The view of every camera: collects the visible renderables of the enabled nodes, files their
// items into four queues by their material's choice and lets the materials draw them. Queues 0, 1
// and 3 are drawn grouped by material; queue 2 (blended items) back to front.
class ViewGeneric : public View
{
public:
    explicit ViewGeneric(SceneCamera* camera);

    void render() override;
    View* clone(SceneCamera* newCamera) const override;

private:
    // (renderable index, item index)
    typedef std::pair<unsigned int, unsigned int> Entry;
    struct Group
    {
        Material* material = nullptr;
        std::vector<Entry> entries;
    };
    // Keyed by the materials' load serials, so that the order of the groups does not depend on
    // where the materials happen to live in memory.
    typedef std::map<unsigned int, Group> GroupedQueue;

    ViewGeneric(SceneCamera* newCamera, const ViewGeneric& source);

    void collect(SceneNode& node);
    void drawGrouped(GroupedQueue& queue);
    void drawSorted();
    void fillItem(const Entry& entry, RenderItem& item) const;

    std::vector<std::pair<RenderableComponent*, const Math::Matrix44*>> renderables;
    GroupedQueue queue0;
    GroupedQueue queue1;
    std::vector<Entry> queue2;
    GroupedQueue queue3;
    std::vector<std::pair<unsigned int, float>> sortList;
};

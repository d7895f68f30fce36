/*
 * Draws one camera's scene each frame in three steps. collect walks the tree depth-first and files
 * every item of each visible renderable into a queue chosen by its material. The draw functions
 * then hand the items to their materials, and render clears the per-frame lists. A grouped queue
 * calls each material's begin once, draws all of its items with every pass, then calls end; the
 * sorted queue brackets each item on its own, farthest from the camera first. Entries refer to
 * renderables by index, so each world matrix is looked up once per frame.
 */
#include "engine/scene/ViewGeneric.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/scene/RenderItem.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNodeComponent.h"

#include <algorithm>

ViewGeneric::ViewGeneric(SceneCamera* camera) : View(camera)
{
}

ViewGeneric::ViewGeneric(SceneCamera* newCamera, const ViewGeneric& source) : View(newCamera, source)
{
}

View* ViewGeneric::clone(SceneCamera* newCamera) const
{
    return new ViewGeneric(newCamera, *this);
}

void ViewGeneric::render()
{
    // Collection starts at the root of the scene that owns the camera, so the camera sees its
    // whole scene.
    collect(*camera->getOwnerScene()->getRoot());

    // World matrices are taken after collection as one pointer per renderable, shared by all of
    // its items.
    for (auto& entry : renderables)
        entry.second = &entry.first->getWorldMatrix();
    // The queues draw in the order 0, 1, sorted 2, then 3.
    drawGrouped(queue0);
    drawGrouped(queue1);
    drawSorted();
    drawGrouped(queue3);

    // Groups stay in their maps with empty entry lists, keeping each material's slot; drawGrouped
    // skips the empty ones.
    for (GroupedQueue* queue : {&queue0, &queue1, &queue3})
        for (auto& group : *queue)
            group.second.entries.clear();
    queue2.clear();
    sortList.clear();
    renderables.clear();
}

void ViewGeneric::collect(SceneNode& node)
{
    // A disabled node hides its whole subtree, children included.
    if (!node.isEnabled())
        return;
    // The camera node's own components are skipped, but its children are still walked.
    if (&node != camera)
    {
        for (SceneNodeComponent* component : node.getComponents())
        {
            RenderableComponent* renderable = component->asRenderable();
            if (!renderable || !renderable->isVisible())
                continue;
            // The index is taken before the push, so it names the renderable just added.
            const unsigned int index = static_cast<unsigned int>(renderables.size());
            renderables.emplace_back(renderable, nullptr);
            for (unsigned int item = 0; item < renderable->getItemCount(); ++item)
            {
                Material* material = renderable->getItemMaterial(item)->getMaterial();
                const Entry entry(index, item);
                GroupedQueue* grouped = nullptr;
                // Items whose material asks for a queue other than 0 to 3 are never drawn.
                switch (material->getRenderQueue())
                {
                case 0:
                    grouped = &queue0;
                    break;
                case 1:
                    grouped = &queue1;
                    break;
                case 2:
                    queue2.push_back(entry);
                    break;
                case 3:
                    grouped = &queue3;
                    break;
                default:
                    break;
                }
                if (grouped)
                {
                    // Items are grouped by their material's serial, so they share one begin and
                    // end.
                    Group& group = (*grouped)[material->getSerial()];
                    group.material = material;
                    group.entries.push_back(entry);
                }
            }
        }
    }
    for (std::size_t i = 0; i < node.getChildren().size(); ++i)
        collect(*node.getChildren()[i]);
}

void ViewGeneric::fillItem(const Entry& entry, RenderItem& item) const
{
    RenderableComponent* renderable = renderables[entry.first].first;
    item.view = this;
    item.renderable = renderable;
    item.item = entry.second;
    item.textures = &renderable->getItemMaterial(entry.second)->textures;
    // The world matrix comes from the pointer filled in render, so fillItem only works after that
    // step.
    item.worldMatrix = renderables[entry.first].second;
}

void ViewGeneric::drawGrouped(GroupedQueue& queue)
{
    for (auto& slot : queue)
    {
        Group& group = slot.second;
        if (group.entries.empty())
            continue;
        Material& material = *group.material;
        // begin and end bracket the whole group, and setItem comes before each item's passes.
        material.begin(*this);
        for (const Entry& entry : group.entries)
        {
            RenderItem item;
            fillItem(entry, item);
            material.setItem(item);
            for (int pass = 0; pass < material.getPassCount(); ++pass)
                material.drawPass(pass, item);
        }
        material.end(*this);
    }
}

void ViewGeneric::drawSorted()
{
    // The fourth row of a world matrix is taken as the position, both for the camera and for each
    // renderable below.
    const Math::Vector3 cameraPosition = camera->getWorldMatrix().row(3);
    for (unsigned int k = 0; k < queue2.size(); ++k)
    {
        const Math::Vector3 offset = renderables[queue2[k].first].second->row(3) - cameraPosition;
        // Orthographic views sort by depth along the view direction, and perspective views by
        // squared distance, which keeps the order without a square root. Offsets 3 and 4 away give
        // keys 9 and 16, so the item 4 away draws first.
        const float key = orthographic ? Math::dot(offset, viewDirection) : Math::lengthSquared(offset);
        sortList.emplace_back(k, key);
    }
    // Farthest first; items at the same distance keep the order they were collected in, so
    // overlapping pictures at one depth draw the same way every frame.
    std::stable_sort(sortList.begin(), sortList.end(),
        [](const std::pair<unsigned int, float>& a, const std::pair<unsigned int, float>& b) {
            return a.second > b.second;
        });
    for (const auto& sorted : sortList)
    {
        RenderItem item;
        fillItem(queue2[sorted.first], item);
        // Each sorted item looks up its material again and brackets its own begin and end, since
        // items next to each other in depth may use different materials.
        Material& material = *renderables[queue2[sorted.first].first].first->getItemMaterial(item.item)->getMaterial();
        material.begin(*this);
        material.setItem(item);
        for (int pass = 0; pass < material.getPassCount(); ++pass)
            material.drawPass(pass, item);
        material.end(*this);
    }
}

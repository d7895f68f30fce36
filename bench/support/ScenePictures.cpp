/*
 * Walks a scene subtree depth first, each parent before its children. It writes one line for each
 * picture that would be drawn and counts them.
 */
#include "bench/support/ScenePictures.h"

#include "engine/render/TextureInst.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"

#include <cstdint>

void writeScenePictures(const SceneNode& node, std::ostream& out, unsigned& count)
{
    // A disabled node hides its whole subtree, so its children are not visited.
    if (!node.isEnabled())
        return;
    if (const auto* picture = dynamic_cast<const SceneObject2d*>(&node))
    {
        // A node is shown only when it has a picture and all of its renderable components are
        // visible. A node with no such component needs only the picture.
        bool shown = picture->getPicture() != nullptr;
        for (const SceneNodeComponent* component : node.getComponents())
            if (const auto* drawn = dynamic_cast<const RenderableComponent*>(component))
                shown = shown && drawn->isVisible();
        if (shown)
        {
            // The scale is applied to both width and height. The address of the current texture
            // frame serves as the picture's id.
            out << node.getWorldPosition().x << ' ' << node.getWorldPosition().y << ' '
                << picture->getWidth() * picture->getScale() << ' ' << picture->getHeight() * picture->getScale()
                << ' ' << reinterpret_cast<std::uintptr_t>(picture->getPicture()->getCurrentFrame()) << '\n';
            ++count;
        }
    }
    for (const SceneNode* child : node.getChildren())
        writeScenePictures(*child, out, count);
}

#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

class SceneNode;
class Texture;
template <class N>
class AnimationSet;

namespace Gui
{
class RenderableWidget;

// One picture of a renderable widget: an animation set played on its scene object, or a texture
// shown as its picture.
class RenderableResource : public virtual IntrusivePtrBase
{
public:
    enum Kind
    {
        AnimationSetKind = 0,
        TextureKind = 1
    };

    explicit RenderableResource(const boost::intrusive_ptr<Texture>& texture);
    explicit RenderableResource(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set);
    ~RenderableResource() override;
    RenderableResource(const RenderableResource&) = delete;
    RenderableResource& operator=(const RenderableResource&) = delete;

    // The animation set of that resource name, else its texture, else the default texture.
    static boost::intrusive_ptr<RenderableResource> load(const std::string& path);

    // Shows the resource on the widget: a set replaces every set playing there, a texture the picture.
    void applyTo(RenderableWidget& widget) const;

    Kind getKind() const { return kind; }
    const boost::intrusive_ptr<Texture>& getTexture() const { return texture; }
    const boost::intrusive_ptr<AnimationSet<SceneNode>>& getAnimationSet() const { return animationSet; }

private:
    boost::intrusive_ptr<AnimationSet<SceneNode>> animationSet;
    boost::intrusive_ptr<Texture> texture;
    Kind kind;
};
}

#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;
class Texture;
template <class N>
class AnimationSet;

namespace Gui
{
class GuiRoot;
class Widget;

// A declarative change of another widget of the same GUI, applied when a control enters or leaves
// a state: show or hide it, recolour a label, put or remove a picture, play or stop an animation
// set. Nested influences are applied when this influence's animation set has finished.
class Influence : public virtual IntrusivePtrBase
{
public:
    // Told when the started set finishes; applies the nested influences with the GUI of the last
    // application.
    class OnFinishCallback : public AnimationSetCallback<SceneNode>
    {
    public:
        explicit OnFinishCallback(Influence& owner) : owner(owner) {}
        void finished(AnimationSetInst<SceneNode>* instance) override;
        void destroyedWhilePlaying(AnimationSetInst<SceneNode>*) override {}

        GuiRoot* root = nullptr;

    private:
        Influence& owner;
    };

    Influence();
    ~Influence() override;
    Influence(const Influence&) = delete;
    Influence& operator=(const Influence&) = delete;

    // One influence element (the tag names the target widget) with its nested elements.
    static boost::intrusive_ptr<Influence> read(const TiXmlElement& element, const std::string& path);

    void apply(GuiRoot& root);

    Name<Widget> target;
    boost::optional<bool> visible;
    boost::optional<std::uint32_t> textColor;
    boost::intrusive_ptr<Texture> texture;
    bool removeTexture = false;
    boost::intrusive_ptr<AnimationSet<SceneNode>> animationSet;
    bool resetAnimation = false;
    std::vector<boost::intrusive_ptr<Influence>> children;
    OnFinishCallback onFinish;
};
}

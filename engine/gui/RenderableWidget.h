#pragma once

#include "engine/gui/Widget.h"

#include <boost/intrusive_ptr.hpp>

class SceneObject2d;
template <class N>
class AnimationSet;
template <class N>
class AnimationSetCallback;

namespace Gui
{
class RenderableResource;

// A widget that shows a picture or plays animation sets on its own 2D scene object; its automatic
// size follows the picture and its hit test is the object's.
class RenderableWidget : public Widget
{
public:
    RenderableWidget(GuiRoot& root, const OptionalName& name);

    void update(double dt, bool changed) override;
    bool hitTest(int x, int y) override;
    int getContentWidth() override;
    int getContentHeight() override;

    SceneObject2d& getObject() const;

    // Optionally stops every set on the widget's object, then starts the set (when given) forward
    // in a new slot, with the listener told when it finishes.
    static void playAnimationSet(RenderableWidget& widget, AnimationSet<SceneNode>* set, bool reset,
        AnimationSetCallback<SceneNode>* callback);
    // Takes the old resource off the widget and shows the new one; either may be null.
    static void switchResource(RenderableWidget& widget, const RenderableResource* oldResource,
        const RenderableResource* newResource);
};
}

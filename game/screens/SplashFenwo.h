#pragma once

#include "game/screens/Splash.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

class RenderWnd;
class SceneGame;
class SceneNode;
class SceneObject2d;
class SoundThread;
template <class N>
class AnimationSetInst;

// The publisher's animated logo: a full-window object playing the animation set "/menu/fenwologo"
// once, with the logo sound. The first frames of the run are slow and uneven while everything warms
// up, so the logo stands still for the first start-up frames of the process and its sound starts
// with the last of them; a later logo splash of the same run starts at once and silently.
class SplashFenwo : public Splash
{
public:
    static const int startupFrameCount = 20;

    // The scene goes on the window; the logo sound plays in the effects group.
    SplashFenwo(RenderWnd& window, SoundThread& effectsGroup);
    ~SplashFenwo() override;

    void render() override;
    bool update(double seconds) override;

    SceneObject2d& getLogo() const { return *logo; }
    const AnimationSetInst<SceneNode>& getLogoInstance() const { return *logoInstance; }
    // The start-up frames the process has left.
    static int remainingStartupFrames() { return startupFrames; }

private:
    static int startupFrames;

    SoundThread& effectsGroup;
    std::unique_ptr<SceneGame> scene;
    // Owned by the scene.
    SceneObject2d* logo = nullptr;
    // Released before the scene goes.
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> logoInstance;
};

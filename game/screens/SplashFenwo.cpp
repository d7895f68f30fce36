/*
 * Plays the logo animation on a full-window 2D object in its own scene and reports the splash
 * finished once the animation stops playing. A process-wide frame counter, shared by every
 * instance, holds the animation still for the first frames and triggers the logo sound on the last
 * of them.
 */
#include "game/screens/SplashFenwo.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"

// Counts down only, never up again; a value of 0 means the start-up frames are used up.
int SplashFenwo::startupFrames = SplashFenwo::startupFrameCount;

namespace
{
boost::intrusive_ptr<AnimationSet<SceneNode>> logoAnimationSet()
{
    if (!animationSetMan)
        return nullptr;
    // A set missing under its path falls back to the manager's default set.
    if (boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get("/menu/fenwologo"))
        return set;
    return animationSetMan->getDefaultResource();
}
}

SplashFenwo::SplashFenwo(RenderWnd& window, SoundThread& effectsGroup)
    : effectsGroup(effectsGroup), scene(new SceneGame(window, "scene_intro", true))
{
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = logoAnimationSet();
    if (!set) // no animation sets at all: an empty set still plays and ends
        set = new AnimationSet<SceneNode>("/menu/fenwologo");
    logoInstance = new AnimationSetInst<SceneNode>(set);

    logo = SceneObject2d::create(scene.get(), Name<SceneNode>("logo"));
    logo->setWidth(1024.0f);
    logo->setHeight(768.0f);
    addAnimationSetInst(logo->getAnimationSetSlots(), logoInstance, 1.0f);
    logoInstance->playing = true;
    logoInstance->forward = true;
    logoInstance->looped = false;
    scene->getRoot()->addChild(logo);
}

SplashFenwo::~SplashFenwo()
{
    logoInstance.reset();
    scene.reset();
}

void SplashFenwo::render()
{
    scene->getOrthoCamera()->render(1.0f);
}

bool SplashFenwo::update(double seconds)
{
    if (startupFrames > 0)
    {
        // With 20 start-up frames the sound starts on the 20th update, the one that takes the
        // counter from 1 to 0.
        if (startupFrames == 1)
            playSoundFx(effectsGroup, soundFxList(), "/menu/logo/logo");
        --startupFrames;
        // The scene still updates, but with no time passing, so the logo keeps its first pose.
        seconds = 0.0;
    }
    scene->update(seconds);
    // Finished once the instance's playing flag has cleared.
    return !logoInstance->playing;
}

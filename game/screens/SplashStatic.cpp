/*
 * Fades a centred picture in, holds it, then fades it out, all counted down by update. Each phase
 * keeps its own remaining time in an optional that goes empty when the phase ends. Whatever a
 * frame leaves over from one phase is spent on the next, and render clears to the background
 * colour before drawing the scene.
 */
#include "game/screens/SplashStatic.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"

SplashStatic::SplashStatic(RenderWnd& window, std::uint32_t backColor, const boost::intrusive_ptr<Texture>& texture,
    double fadeTime, double holdTime)
    : backColor(backColor),
      fadeTime(fadeTime),
      holdTime(holdTime),
      scene(new SceneGame(window, "scene_intro", true)),
      fadeInLeft(fadeTime),
      holdLeft(holdTime),
      fadeOutLeft(fadeTime)
{
    picture = SceneObject2d::create(scene.get(), Name<SceneNode>("picture"));
    scene->getRoot()->addChild(picture);
    // A null texture leaves the object without a picture; the fades still run their times.
    if (texture)
        picture->setPicture(createTextureInst(texture));
    // Starts fully transparent so the first frame shows only the background.
    setAlpha(0.0f);
}

SplashStatic::~SplashStatic() = default;

void SplashStatic::render()
{
    if (renderSystem)
        renderSystem->clear(1, backColor, 1.0f);
    scene->getOrthoCamera()->render(1.0f);
}

bool SplashStatic::update(double seconds)
{
    scene->update(seconds);
    const SceneCameraOrtho& camera = *scene->getOrthoCamera();
    // Re-centred each update from the camera size: a camera 1024 wide and a picture 512 wide put
    // it at x 256.
    picture->setPosition(Math::Vector3((camera.width - picture->getWidth()) * 0.5f,
        (camera.height - picture->getHeight()) * 0.5f, 0.0f));

    // Zero, negative or NaN time advances nothing, so the alpha stays as it was.
    if (!(seconds > 0.0))
        return false;
    double step = seconds;
    if (fadeInLeft)
    {
        *fadeInLeft -= step;
        if (*fadeInLeft >= 0.0)
        {
            // A fade time of 0 never gets here: any positive step takes the fade-in below 0.
            setAlpha(static_cast<float>(1.0 - *fadeInLeft / fadeTime));
            return false;
        }
        // Overshoot carries on: with 0.2 s of fade-in left and a 0.5 s step, the hold starts with
        // 0.3 s.
        step = -*fadeInLeft;
        fadeInLeft = boost::none;
    }
    if (holdLeft)
    {
        *holdLeft -= step;
        if (*holdLeft >= 0.0)
        {
            setAlpha(1.0f);
            return false;
        }
        step = -*holdLeft;
        holdLeft = boost::none;
    }
    *fadeOutLeft -= step;
    if (*fadeOutLeft >= 0.0)
    {
        setAlpha(static_cast<float>(*fadeOutLeft / fadeTime));
        return false;
    }
    // Stays true on later calls, as the fade-out time keeps dropping.
    return true;
}

void SplashStatic::setAlpha(float alpha)
{
    // The picture passes the value on to its mesh component's renderable as well.
    picture->setAlpha(alpha);
}

#pragma once

#include "game/screens/Splash.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <memory>

class RenderWnd;
class SceneGame;
class SceneObject2d;
class Texture;

// A still picture centred on a plain background that fades in, stays and fades out. Time left over
// from one phase runs on into the next within the same update, so a long frame never stretches the
// sequence.
class SplashStatic : public Splash
{
public:
    // backColor is ARGB; the times are in seconds.
    SplashStatic(RenderWnd& window, std::uint32_t backColor, const boost::intrusive_ptr<Texture>& picture,
        double fadeTime, double holdTime);
    ~SplashStatic() override;

    void render() override;
    bool update(double seconds) override;

    SceneObject2d& getPicture() const { return *picture; }
    // The time each phase has left; none once the phase is over (the fade-out is never over).
    const boost::optional<double>& getFadeInLeft() const { return fadeInLeft; }
    const boost::optional<double>& getHoldLeft() const { return holdLeft; }
    const boost::optional<double>& getFadeOutLeft() const { return fadeOutLeft; }

private:
    void setAlpha(float alpha);

    std::uint32_t backColor;
    double fadeTime;
    double holdTime;
    std::unique_ptr<SceneGame> scene;
    // Owned by the scene.
    SceneObject2d* picture = nullptr;
    boost::optional<double> fadeInLeft;
    boost::optional<double> holdLeft;
    boost::optional<double> fadeOutLeft;
};

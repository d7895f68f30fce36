/*
 * Places a 2D object so that its picture runs from one point to another. setLine puts the position
 * at the first point, sets the width to the distance and turns the object about z toward the
 * second point. Before a base update that rebuilds the quad, the pivot moves to the left edge at
 * half the frame height, so the picture lies centred across the line.
 */
#include "engine/scene/SceneTexturedLine2d.h"

#include "engine/render/TextureFramePlain.h"

#include <algorithm>
#include <cmath>

SceneTexturedLine2d::SceneTexturedLine2d(Scene* owner, const Name<SceneNode>& name) : SceneObject2d(owner, name)
{
}

SceneTexturedLine2d::SceneTexturedLine2d(Scene* target, const SceneTexturedLine2d& source)
    : SceneObject2d(target, source)
{
}

SceneTexturedLine2d::~SceneTexturedLine2d() = default;

SceneTexturedLine2d* SceneTexturedLine2d::create(Scene* owner, const Name<SceneNode>& name)
{
    SceneTexturedLine2d* line = new SceneTexturedLine2d(owner, name);
    line->build(*line);
    line->writeIndices();
    line->writeQuad();
    return line;
}

SceneNode* SceneTexturedLine2d::clone(Scene* target) const
{
    return new SceneTexturedLine2d(target, *this);
}

void SceneTexturedLine2d::updateTransform(double seconds)
{
    if (picture && quadRebuild)
        if (const TextureFramePlain* frame = currentPlainFrame())
        {
            pivotX = 0.0f;
            pivotY = static_cast<float>(frame->getHeight() / 2);
        }
    SceneObject2d::updateTransform(seconds);
}

void SceneTexturedLine2d::setLine(float x0, float y0, float x1, float y1, float z)
{
    setPosition(Math::Vector3(x0, y0, z));
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The quad is rebuilt only when the length changes. The width then stays fixed instead of
    // following the picture.
    if (length != width)
        requestRebuild();
    width = length;
    autoWidth = false;
    // A line without length has no direction: dividing by its length would spread NaNs into the
    // rotation and every child's transform.
    if (length == 0.0f)
        return;
    // acos gives 0 to pi from the x component, and the clamp keeps rounding beyond ±1 out of
    // acos's domain. A negative y flips the sign, so direction (0, -1) gives -pi/2.
    float angle = std::acos(std::max(-1.0f, std::min(1.0f, dx / length)));
    if (dy / length < 0.0f)
        angle = -angle;
    // A half-angle quaternion about the z axis turns the object by angle.
    setRotation(Math::Quaternion(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)));
}

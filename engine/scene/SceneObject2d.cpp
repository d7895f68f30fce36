/*
 * Builds and keeps up to date the one textured quad a 2D picture object draws: create and the copy
 * constructor write its six indices, writeQuad fills the four corners from size, scale, pivot,
 * texture range and colour, and the transform update and refreshDrawing rewrite it only when
 * quadRebuild is set. Hit tests take the screen point back through the last world rotation and
 * position and sample the current frame's alpha mask.
 */
#include "engine/scene/SceneObject2d.h"

#include "engine/render/DynamicMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMaskMan.h"

#include <algorithm>
#include <cstdint>

SceneObject2d::SceneObject2d(Scene* owner, const Name<SceneNode>& name) : SceneNode(owner, name)
{
}

SceneObject2d::SceneObject2d(Scene* target, const SceneObject2d& source) : SceneNode(target, source)
{
    copyFrom(source, *this);
    writeIndices();
}

SceneObject2d::~SceneObject2d() = default;

SceneObject2d* SceneObject2d::create(Scene* owner, const Name<SceneNode>& name)
{
    SceneObject2d* object = new SceneObject2d(owner, name);
    object->build(*object);
    object->writeIndices();
    object->writeQuad();
    return object;
}

SceneNode* SceneObject2d::clone(Scene* target) const
{
    return new SceneObject2d(target, *this);
}

void SceneObject2d::updateTransform(double seconds)
{
    // Frame scale starts each update at 1, ahead of the base update that runs animations and the
    // world transform.
    setFrameScale(1.0f);
    SceneNode::updateTransform(seconds);
    syncAlphaAndSize();
    if (quadRebuild)
        writeQuad();
}

void SceneObject2d::refreshDrawing()
{
    syncAlphaAndSize();
    if (quadRebuild)
        writeQuad();
}

void SceneObject2d::setVisible(bool on)
{
    applyVisible(*this, on);
}

void SceneObject2d::writeIndices()
{
    static const std::uint32_t quadIndices[6] = {0, 2, 1, 2, 3, 1};
    if (!mesh->editIndices())
        return;
    mesh->setIndices(quadIndices, 6);
    mesh->commitIndices();
}

void SceneObject2d::writeQuad()
{
    quadRebuild = false;
    if (!mesh->editVertices())
        return;
    mesh->setVertexFormat(Mesh::VertexColors, 1);
    mesh->resizeStreams(4);
    mesh->setTexCoordComponents(0, 2);

    // Example: scale 2, frame scale 1 and a 100 by 50 picture give a 200 by 100 quad; the unscaled
    // pivot puts its corner at (-pivotX, -pivotY), less the texel offset.
    const float s = scale * frameScale;
    const float w = width * s;
    const float h = height * s;
    const Math::Vector2 texel = renderSystem->getTexelOffset();
    const float left = -pivotX - texel.x;
    const float top = -pivotY - texel.y;
    Math::Vector3* positions = mesh->getPositions();
    positions[0] = Math::Vector3(left, top, 0.0f);
    positions[1] = Math::Vector3(left, h + top, 0.0f);
    positions[2] = Math::Vector3(w + left, top, 0.0f);
    positions[3] = Math::Vector3(w + left, h + top, 0.0f);
    float* uv = mesh->getTexCoords(0);
    const float coordinates[8] = {uStart, vStart, uStart, vEnd, uEnd, vStart, uEnd, vEnd};
    std::copy(coordinates, coordinates + 8, uv);
    std::uint32_t* colours = mesh->getColors();
    const std::uint32_t colour = vertexColour(1.0f);
    for (int i = 0; i < 4; ++i)
        colours[i] = colour;
    mesh->commit();
}

bool SceneObject2d::hitTest(float x, float y) const
{
    if (!picture || !visible || !interactive)
        return false;
    // Two points one unit apart along screen z, taken into local space, form a ray; t is where it
    // crosses the quad's plane z = 0. Example: an unrotated object at (100, 50, 0) with pivot (0,
    // 0) and the point (130, 60) give a = (30, 10, 0), t = 0, hx = 30, hy = 10.
    const Math::Quaternion toLocal = worldRotation.conjugate();
    const Math::Vector3 a = toLocal.rotate(Math::Vector3(x, y, 0.0f) - worldPosition);
    const Math::Vector3 b = toLocal.rotate(Math::Vector3(x, y, 1.0f) - worldPosition);
    if (a.z == b.z)
        return false;
    const float t = a.z / (a.z - b.z);
    const float hx = a.x + (b.x - a.x) * t + pivotX;
    const float hy = a.y + (b.y - a.y) * t + pivotY;
    if (!(hx > 0.0f && hx < width && hy > 0.0f && hy < height))
        return false;
    TextureFrame* frame = picture->getCurrentFrame();
    if (!frame)
        return false;
    // Dividing by the size maps the hit to 0..1 across the picture, so (30, 10) on a 100 by 40
    // quad samples the mask at (0.3, 0.25).
    return TextureMaskMan::instance().getMask(frame->getName().str())->sample(hx / width, hy / height);
}

bool SceneObject2d::setSize(float newWidth, float newHeight)
{
    // Compared before the setters overwrite the height; a change of width alone answers false.
    const bool heightChanged = newHeight != height;
    setWidth(newWidth);
    setHeight(newHeight);
    return heightChanged;
}

/*
 * Draws a picture as a grid of segmentsX by segmentsY cells through mesh, with one alpha factor
 * per grid corner. create builds the picture part, then writes the index and vertex streams once.
 * After that, updateTransform rewrites indices or vertices only when their flags are set. The
 * indices make two triangles per cell. The vertices spread position, texture coordinates and
 * colour linearly across the grid, and each vertex colour takes its factor from the vertexAlpha
 * table.
 */
#include "engine/scene/ScenePatch2d.h"

#include "engine/render/DynamicMesh.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>

ScenePatch2d::ScenePatch2d(Scene* owner, const Name<SceneNode>& name, unsigned int segmentsX, unsigned int segmentsY,
    float defaultVertexAlpha)
    : SceneNode(owner, name),
      vertexAlpha(std::max(segmentsX, 1u) + 1, std::vector<float>(std::max(segmentsY, 1u) + 1, defaultVertexAlpha)),
      segmentsX(std::max(segmentsX, 1u)),
      segmentsY(std::max(segmentsY, 1u)),
      defaultVertexAlpha(defaultVertexAlpha)
{
}

ScenePatch2d::ScenePatch2d(Scene* target, const ScenePatch2d& source)
    : SceneNode(target, source),
      vertexAlpha(source.vertexAlpha),
      segmentsX(source.segmentsX),
      segmentsY(source.segmentsY),
      defaultVertexAlpha(source.defaultVertexAlpha)
{
    copyFrom(source, *this);
}

ScenePatch2d::~ScenePatch2d() = default;

ScenePatch2d* ScenePatch2d::create(Scene* owner, const Name<SceneNode>& name, unsigned int segmentsX,
    unsigned int segmentsY, float defaultVertexAlpha)
{
    ScenePatch2d* patch = new ScenePatch2d(owner, name, segmentsX, segmentsY, defaultVertexAlpha);
    // The picture part is built first; the two writes then fill the mesh once at creation.
    patch->build(*patch);
    patch->writeIndices();
    patch->writeVertices();
    return patch;
}

SceneNode* ScenePatch2d::clone(Scene* target) const
{
    return new ScenePatch2d(target, *this);
}

void ScenePatch2d::updateTransform(double seconds)
{
    // The frame scale is put back to 1 on every update, so the vertex span is width and height
    // times scale alone.
    setFrameScale(1.0f);
    SceneNode::updateTransform(seconds);
    // Alpha and size are synced after the base transform and before the rebuilds, so any rebuild
    // below uses this update's values.
    syncAlphaAndSize();
    if (indexRebuild)
        writeIndices();
    if (quadRebuild)
        writeVertices();
}

void ScenePatch2d::writeIndices()
{
    // The flag clears even when the mesh refuses editing, so a refused edit is not retried on the
    // next update.
    indexRebuild = false;
    if (!mesh->editIndices())
        return;
    const unsigned int columns = segmentsX + 1;
    // Each cell takes six indices for two triangles; 2 by 3 cells give 36 indices over 12
    // vertices.
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(segmentsX) * segmentsY * 6);
    for (unsigned int i = 0; i < segmentsY; ++i)
        for (unsigned int j = 0; j < segmentsX; ++j)
        {
            // c is the cell's top-left vertex in the row-major vertex grid. With 3 columns, the
            // cell at row 1, column 1 starts at vertex 4 and uses the triangles 4, 5, 7 and 5, 8,
            // 7.
            const std::uint32_t c = j + i * columns;
            std::uint32_t* cell = &indices[(j + segmentsX * i) * 6];
            cell[0] = c;
            cell[1] = c + 1;
            cell[2] = c + columns;
            cell[3] = c + 1;
            cell[4] = c + columns + 1;
            cell[5] = c + columns;
        }
    mesh->setIndices(indices.data(), indices.size());
    mesh->commitIndices();
}

void ScenePatch2d::writeVertices()
{
    quadRebuild = false;
    if (!mesh->editVertices())
        return;
    const unsigned int columns = segmentsX + 1;
    const unsigned int rows = segmentsY + 1;
    // Each vertex gets a colour and, with setTexCoordComponents below, two texture components in
    // set 0.
    mesh->setVertexFormat(Mesh::VertexColors, 1);
    mesh->resizeStreams(static_cast<std::size_t>(columns) * rows);
    mesh->setTexCoordComponents(0, 2);

    const float s = scale * frameScale;
    const Math::Vector2 texel = renderSystem->getTexelOffset();
    // The grid spans from minus the pivot to minus the pivot plus the scaled size, all shifted by
    // the render system's texel offset. With width 100, scale 2, pivotX 50 and a zero offset, x
    // runs from -50 to 150.
    const float ax = -pivotX - texel.x;
    const float ay = -pivotY - texel.y;
    const float bx = ax + width * s;
    const float by = ay + height * s;
    Math::Vector3* positions = mesh->getPositions();
    float* uv = mesh->getTexCoords(0);
    std::uint32_t* colours = mesh->getColors();
    for (unsigned int i = 0; i < rows; ++i)
        for (unsigned int j = 0; j < columns; ++j)
        {
            const unsigned int k = i * columns + j;
            // fx and fy run from 0 to 1 across the grid. Segment counts are at least 1, so these
            // divisions never divide by zero.
            const float fx = static_cast<float>(j) / static_cast<float>(segmentsX);
            const float fy = static_cast<float>(i) / static_cast<float>(segmentsY);
            positions[k] = Math::Vector3(ax * (1.0f - fx) + bx * fx, ay * (1.0f - fy) + by * fy, 0.0f);
            uv[2 * k] = uStart * (1.0f - fx) + uEnd * fx;
            uv[2 * k + 1] = vStart * (1.0f - fy) + vEnd * fy;
            // vertexAlpha is indexed [column][row], hence j before i.
            colours[k] = vertexColour(vertexAlpha[j][i]);
        }
    mesh->commit();
}

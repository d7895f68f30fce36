#pragma once

#include "platform/gfx/Device.h"
#include "platform/gfx/GfxTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx
{
class Texture;
class VertexBuffer;
} // namespace Gfx

namespace DrawHelpers
{

using Matrix = std::array<float, 16>;

Matrix identity();
Matrix translation(float x, float y, float z);
// Left-handed off-centre orthographic projection (row vectors).
Matrix orthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar);
// A 2D-screen camera over a width x height window: scene units are pixels, y points down, the
// camera sits at (width / 2, height / 2, -499.5) and sees depths up to 1000 in front of it.
void setScreenCamera(Gfx::Device& device, unsigned width, unsigned height);

struct Vertex
{
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
constexpr std::uint32_t vertexFvf = Gfx::Fvf::Xyz | Gfx::Fvf::Diffuse | Gfx::Fvf::texCount(1);

struct PlainVertex
{
    float x, y, z;
    float u, v;
};
constexpr std::uint32_t plainVertexFvf = Gfx::Fvf::Xyz | Gfx::Fvf::texCount(1);

// The two triangles of an axis-aligned rectangle from (x0, y0) to (x1, y1) at depth z, clockwise on
// screen (so the default culling keeps them), texture coordinates 0..1 across.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, float z, std::uint32_t color);

// Uploads vertices into a new managed buffer and draws them as a triangle list.
template <typename V>
Gfx::Result drawTriangles(Gfx::Device& device, const std::vector<V>& vertices, std::uint32_t fvf);

// A managed A8R8G8B8 texture holding the given pixels (0xAARRGGBB, top row first).
std::shared_ptr<Gfx::Texture> makeTexture(Gfx::Device& device, unsigned width, unsigned height,
                                          const std::vector<std::uint32_t>& pixels);

} // namespace DrawHelpers

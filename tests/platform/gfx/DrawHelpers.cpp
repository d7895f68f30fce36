/*
 * Drawing helpers for the GL device tests. They build 4x4 float matrices with the translation in
 * elements 12 to 14, set up a pixel-space orthographic camera, and make quads and textures.
 * drawTriangles uploads vertices into a fresh managed vertex buffer for every call, binds it, and
 * draws it as a triangle list.
 */
#include "DrawHelpers.h"

#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"

#include <cstring>

namespace DrawHelpers
{

Matrix identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix translation(float x, float y, float z)
{
    Matrix m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Maps x from l..r and y from b..t to -1..1, and z from zn..zf to 0..1. For example, x = l gives
// (2l - l - r)/(r - l) = -1.
Matrix orthoOffCenter(float l, float r, float b, float t, float zn, float zf)
{
    return {2 / (r - l), 0, 0, 0,
            0, 2 / (t - b), 0, 0,
            0, 0, 1 / (zf - zn), 0,
            (l + r) / (l - r), (t + b) / (b - t), zn / (zn - zf), 1};
}

void setScreenCamera(Gfx::Device& device, unsigned width, unsigned height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The pixel-to-centre shift is passed in the world slot, with the view left as identity. z =
    // 499.5 lands at depth 0.4995 of the 0 to 1000 range.
    const Matrix view = translation(-w / 2, -h / 2, 499.5f);
    // y down the screen: "bottom" is the positive half.
    const Matrix projection = orthoOffCenter(-w / 2, w / 2, h / 2, -h / 2, 0.0f, 1000.0f);
    device.setTransform(Gfx::TransformType::World, view.data());
    device.setTransform(Gfx::TransformType::View, identity().data());
    device.setTransform(Gfx::TransformType::Projection, projection.data());
}

std::vector<Vertex> quad(float x0, float y0, float x1, float y1, float z, std::uint32_t color)
{
    const Vertex tl{x0, y0, z, color, 0, 0}, tr{x1, y0, z, color, 1, 0}, bl{x0, y1, z, color, 0, 1},
        br{x1, y1, z, color, 1, 1};
    // Two triangles, tl-tr-bl and tr-br-bl, with the same winding, so the cull mode treats both
    // halves alike.
    return {tl, tr, bl, tr, br, bl};
}

template <typename V>
Gfx::Result drawTriangles(Gfx::Device& device, const std::vector<V>& vertices, std::uint32_t fvf)
{
    std::shared_ptr<Gfx::VertexBuffer> buffer;
    const unsigned bytes = static_cast<unsigned>(vertices.size() * sizeof(V));
    Gfx::Result result = device.createVertexBuffer(bytes, Gfx::Usage::WriteOnly, fvf, Gfx::Pool::Managed, buffer);
    // An empty vertex list makes a zero-byte buffer, which createVertexBuffer refuses, so that
    // failure is returned without drawing.
    if (Gfx::failed(result))
        return result;
    void* data = nullptr;
    buffer->lock(0, bytes, &data, 0);
    std::memcpy(data, vertices.data(), bytes);
    buffer->unlock();
    device.setFvf(fvf);
    device.setStreamSource(0, buffer, 0, sizeof(V));
    // Every three vertices form one triangle; leftover vertices are not drawn.
    return device.drawPrimitive(Gfx::PrimitiveType::TriangleList, 0, static_cast<unsigned>(vertices.size() / 3));
}

// The template is defined only in this file, so only these two vertex types can be linked.
template Gfx::Result drawTriangles<Vertex>(Gfx::Device&, const std::vector<Vertex>&, std::uint32_t);
template Gfx::Result drawTriangles<PlainVertex>(Gfx::Device&, const std::vector<PlainVertex>&, std::uint32_t);

std::shared_ptr<Gfx::Texture> makeTexture(Gfx::Device& device, unsigned width, unsigned height,
                                          const std::vector<std::uint32_t>& pixels)
{
    std::shared_ptr<Gfx::Texture> texture;
    if (Gfx::failed(device.createTexture(width, height, 1, 0, Gfx::Format::A8R8G8B8, Gfx::Pool::Managed, texture)))
        return nullptr;
    Gfx::LockedRect locked;
    texture->lockRect(0, locked, 0);
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch, &pixels[y * width], width * 4);
    texture->unlockRect(0);
    return texture;
}

} // namespace DrawHelpers

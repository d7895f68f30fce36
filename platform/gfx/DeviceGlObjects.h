#pragma once

#include "platform/gfx/Device.h"
#include "platform/gfx/GlApi.h"

#include <array>
#include <cstdint>

namespace Gfx
{

// What the device last handed to the GL for its draws, so that a draw sends only the states that
// differ from the draw before it. It is forgotten (valid cleared) whenever something else may have
// changed the GL's state since: a new scene, a clear, a read-back, a reset, and what the device's
// objects report through their core (a present, a deleted texture or buffer).
struct AppliedGlState
{
    bool valid = false;
    std::uint64_t coreTouches = 0;

    // The draw framebuffer bound, its attachments and viewport set, and whether it was complete.
    bool targetsBound = false;
    bool targetsComplete = false;

    // The matrix mode, active texture unit and index buffer bound (~0u: not known).
    GLenum matrixMode = 0;
    unsigned activeUnit = ~0u;
    GLuint indexBuffer = ~0u;

    float projection[16] = {};
    float modelView[16] = {};
    // Depth test, depth function, depth writes, blending, source and destination factors, culling.
    std::array<std::uint32_t, 7> fixed{};

    struct Stage
    {
        bool enabled = false;
        GLenum target = 0;
        GLuint texture = 0;
        // Address U, V, W, magnification, minification and mip filters.
        std::array<std::uint32_t, 6> sampler{};
        // Colour and alpha operations with their three arguments each, and the texture factor.
        std::array<std::uint32_t, 9> combiner{};
    };
    std::array<Stage, Device::stageCount> stages{};

    // Where the client arrays point: the buffer object, the offset of the vertices in it, their
    // stride and format, and the coordinate set of each stage.
    struct Arrays
    {
        GLuint buffer = 0;
        unsigned offset = 0;
        unsigned stride = 0;
        std::uint32_t fvf = 0;
        std::array<unsigned, Device::stageCount> texCoordIndex{};
        bool operator==(const Arrays& other) const
        {
            return buffer == other.buffer && offset == other.offset && stride == other.stride && fvf == other.fvf &&
                   texCoordIndex == other.texCoordIndex;
        }
    };
    Arrays arrays;
    // Which client arrays the draws left on (the vertex array always is, the normal array never).
    bool clientArraysKnown = false;
    bool colorArray = false;
    std::array<bool, Device::stageCount> texCoordArrays{};
};

// GL objects the device itself owns; deleted with the device while its context is current.
struct Device::GlObjects
{
    GLuint drawFramebuffer = 0;
    GLuint readFramebuffer = 0;
    GLuint samplers[Device::stageCount] = {};
    GLuint whiteTexture = 0; // what a stage without a texture samples
    AppliedGlState applied;
};

} // namespace Gfx

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx
{

class BufferArena;
class GlContext;

// What every object made by one device shares: the GL context (kept alive until the last object is
// gone, so GL names can always be deleted) and the count of live default-pool objects that decides
// whether the device may be reset.
class DeviceCore
{
public:
    explicit DeviceCore(std::shared_ptr<GlContext> context);
    ~DeviceCore();
    DeviceCore(const DeviceCore&) = delete;
    DeviceCore& operator=(const DeviceCore&) = delete;

    // Makes this core's context current when another one is.
    bool bind();

    int liveDefaultPoolObjects() const { return defaultPoolObjects; }
    void addDefaultPoolObject() { ++defaultPoolObjects; }
    void removeDefaultPoolObject() { --defaultPoolObjects; }

    // Waits for the frame before the last one, so at most one frame is in flight: without it an
    // offscreen driver may queue frames (and their memory) without bound.
    void throttleFrames();
    // Frames presented (throttled) so far.
    std::uint64_t framesPresented() const { return presented; }

    // Counts the changes this core's objects made to the GL's state beside the device's draws: a
    // present (its framebuffers and masks), a deleted texture or buffer (unbound, and its name perhaps
    // reused).
    // The device sends every state again after one.
    std::uint64_t glStateTouches() const { return stateTouches; }
    void noteGlStateTouched() { ++stateTouches; }

    // Simulated device loss: the number of tests still answering lost, then not-reset until a reset.
    unsigned lostCallsLeft = 0;
    bool needsReset = false;
    bool lostOrNotReset() const { return lostCallsLeft > 0 || needsReset; }

    // The shared buffer objects small static vertex and index buffers live in.
    std::vector<std::unique_ptr<BufferArena>> vertexArenas;
    std::vector<std::unique_ptr<BufferArena>> indexArenas;

private:
    std::shared_ptr<GlContext> context;
    int defaultPoolObjects = 0;
    std::uint64_t stateTouches = 0;
    std::uint64_t presented = 0;
    void* frameFence = nullptr;
};

} // namespace Gfx

#include "game/fsm/DeferredEventQueue.h"

namespace
{
// Empties the delivered buffer even when a reaction throws, so nothing is delivered twice.
class ClearOnExit
{
public:
    explicit ClearOnExit(PolymorphicBuffer<DeferredEvent>& buffer) : buffer(buffer) {}
    ~ClearOnExit() { buffer.clear(); }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    PolymorphicBuffer<DeferredEvent>& buffer;
};
}

void DeferredEventQueue::flush(FsmEventProcessor& processor)
{
    unsigned delivered = current;
    current = 1 - current;
    PolymorphicBuffer<DeferredEvent>& buffer = buffers[delivered];
    ClearOnExit clear(buffer);
    // Indexed, not iterated: the count is read once and the buffer is not touched by new deferrals.
    const std::size_t count = buffer.size();
    for (std::size_t i = 0; i < count; ++i)
        buffer[i].dispatch(processor);
}

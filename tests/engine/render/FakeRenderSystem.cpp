/*
 * Installs itself as the process render system on construction and hands it back on destruction;
 * display modes come from the test-filled list.
 */
#include "FakeRenderSystem.h"

FakeRenderSystem::FakeRenderSystem() : previous(renderSystem)
{
    renderSystem = this;
}

FakeRenderSystem::~FakeRenderSystem()
{
    // Restores only while still current, so a later replacement stays installed.
    if (renderSystem == this)
        renderSystem = previous;
}

RenderSystem::DisplaySize FakeRenderSystem::getDisplayMode(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= modes.size())
        return DisplaySize{};
    return modes[static_cast<std::size_t>(index)];
}

void FakeRenderSystem::setFullscreen(RenderWnd&, unsigned mode)
{
    log.push_back("setFullscreen " + std::to_string(mode));
}

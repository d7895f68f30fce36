/*
 * Ends frames by copying an offscreen back buffer to a window. Construction makes the back buffer
 * as an X8R8G8B8 colour renderbuffer. present and presentOffscreen both go through presentTo,
 * which blits the buffer into the area the target answers, flipping it and scaling it if needed,
 * and then lets the target swap. The read framebuffer is made on the first present that reaches a
 * target and is deleted with the chain. A frame that is not refused for a lost device is
 * throttled, whether it was shown or not.
 */
#include "platform/gfx/SwapChain.h"

#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/PresentTarget.h"
#include "platform/gfx/Surface.h"

namespace Gfx
{

SwapChain::SwapChain(std::shared_ptr<DeviceCore> core, const PresentParameters& parameters)
    : DeviceChild(std::move(core), Pool::Default), parameters(parameters)
{
    buffer = std::make_shared<Surface>(this->core, Surface::Kind::ColorBuffer, parameters.backBufferWidth,
                                       parameters.backBufferHeight, Format::X8R8G8B8, Pool::Default);
}

SwapChain::~SwapChain()
{
    if (readFramebuffer)
    {
        bindContext();
        glDeleteFramebuffers(1, &readFramebuffer);
    }
}

bool SwapChain::valid() const
{
    return buffer->valid();
}

Result SwapChain::getBackBuffer(unsigned index, std::shared_ptr<Surface>& surface) const
{
    // Cleared first, so a refused index leaves no surface behind.
    surface.reset();
    if (index != 0)
        return resultInvalidCall;
    surface = buffer;
    return resultOk;
}

Result SwapChain::getPresentParameters(PresentParameters& out) const
{
    out = parameters;
    return resultOk;
}

Result SwapChain::present(PresentTarget* window)
{
    // Falls back to the window from the present parameters; if that is null as well, the frame
    // stays offscreen.
    return presentTo(window ? window : parameters.deviceWindow);
}

Result SwapChain::presentOffscreen()
{
    return presentTo(nullptr);
}

Result SwapChain::presentTo(PresentTarget* window)
{
    // A lost or not-yet-reset device shows nothing and skips the throttle.
    if (core->lostOrNotReset())
        return resultDeviceLost;
    bindContext();
    PresentArea area;
    if (window && window->beginPresent(area))
    {
        if (!readFramebuffer)
            glGenFramebuffers(1, &readFramebuffer);
        // Draws into the default framebuffer of the window that is now current. Scissor and colour
        // mask are reset because a blit obeys both.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Clears to black only when the picture leaves part of the drawable uncovered. A 1280 x
        // 720 picture at y 40 in a 1280 x 800 drawable leaves bars above and below it.
        const bool covered = area.x <= 0 && area.y <= 0 && area.x + int(area.width) >= int(area.drawableWidth) &&
                             area.y + int(area.height) >= int(area.drawableHeight);
        if (!covered)
        {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
        buffer->attachTo(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        const bool sameSize = area.width == buffer->width() && area.height == buffer->height();
        // The back buffer holds its top row first; the window's framebuffer counts rows from the bottom.
        const GLint bottom = static_cast<GLint>(area.drawableHeight) - area.y - static_cast<GLint>(area.height);
        // The destination runs from bottom + height down to bottom, which flips the rows. With a
        // drawable of 800, y 40 and height 720, bottom is 40, so the rows land from 760 down to
        // 40. Filtering is linear only when the picture is scaled.
        glBlitFramebuffer(0, 0, static_cast<GLint>(buffer->width()), static_cast<GLint>(buffer->height()), area.x,
                          bottom + static_cast<GLint>(area.height), area.x + static_cast<GLint>(area.width), bottom,
                          GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Waits for vsync unless the chain was made to present immediately.
        window->endPresent(parameters.presentationInterval != PresentInterval::Immediate);
        // Tells the device that its GL bindings and state were changed here.
        core->noteGlStateTouched();
    }
    core->throttleFrames();
    return resultOk;
}

} // namespace Gfx

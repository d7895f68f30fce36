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

SwapChain::~SwapChain() = default;

bool SwapChain::valid() const
{
    return buffer->valid();
}

Result SwapChain::getBackBuffer(unsigned index, std::shared_ptr<Surface>& surface) const
{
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
    return presentTo(window ? window : parameters.deviceWindow);
}

Result SwapChain::presentOffscreen()
{
    return presentTo(nullptr);
}

Result SwapChain::presentTo(PresentTarget* window)
{
    if (core->lostOrNotReset())
        return resultDeviceLost;
    bindContext();
    PresentArea area;
    if (window && window->beginPresent(area))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const bool covered = area.x <= 0 && area.y <= 0 && area.x + int(area.width) >= int(area.drawableWidth) &&
                             area.y + int(area.height) >= int(area.drawableHeight);
        if (!covered)
        {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        drawBackBuffer(area);
        window->endPresent(parameters.presentationInterval != PresentInterval::Immediate);
        core->noteGlStateTouched();
    }
    core->throttleFrames();
    return resultOk;
}

void SwapChain::drawBackBuffer(const PresentArea& area)
{
    // The back buffer is drawn as one textured quad rather than blitted: a software GL builds its
    // blit program anew in every process, while the fixed-function program of a quad comes from its
    // shader cache, which makes the first present of a run tens of milliseconds shorter. Every state
    // set here is sent again by the device after the present.
    // The window's framebuffer counts rows from the bottom.
    const GLint bottom = static_cast<GLint>(area.drawableHeight) - area.y - static_cast<GLint>(area.height);
    glViewport(area.x, bottom, static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint unit = units - 1; unit >= 0; --unit)
    {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glDisable(GL_TEXTURE_CUBE_MAP);
        if (unit > 0)
            glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_TEXTURE_2D);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, buffer->colorTexture());
    const bool sameSize = area.width == buffer->width() && area.height == buffer->height();
    const GLint filter = sameSize ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The back buffer holds its top row first (texture row 0): the top of the quad samples t = 0.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Gfx

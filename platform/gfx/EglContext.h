#pragma once

#include "platform/gfx/GlContext.h"

#include <memory>
#include <string>

namespace Gfx
{

// A compatibility-profile OpenGL context without any surface, made through EGL's surfaceless
// platform (Mesa); it needs no display server, which is what headless runs need.
class EglContext : public GlContext
{
public:
    // A new context, or null with the reason in `error` when the platform cannot make one.
    static std::unique_ptr<EglContext> create(std::string& error);

    ~EglContext() override;
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent() override;

private:
    EglContext(void* display, void* context);

    void* display;
    void* context;
};

} // namespace Gfx

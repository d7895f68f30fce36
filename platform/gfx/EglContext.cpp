/*
 * Makes a surfaceless OpenGL context through EGL. create finds the platform-display extension,
 * initialises the surfaceless display, binds OpenGL, picks a config when one fits, creates the
 * context and makes it current before returning it. Each failure returns null, with text naming
 * the failed call and its EGL error code. The destructor unbinds the context if it is current on
 * this thread, then destroys it.
 */
#include "platform/gfx/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace Gfx
{

namespace
{

// The surfaceless display is one per process and stays initialised: terminating it unloads the
// driver, and contexts made later would load it again.

std::string eglErrorText(const char* what)
{
    // Sixteen bytes hold "0x", up to eight hex digits and the terminator; %04X pads short codes,
    // so 0x5 prints as 0x0005.
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

} // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error)
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
    {
        error = "EGL has no platform displays";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
    {
        error = eglErrorText("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
    {
        error = eglErrorText("eglInitialize");
        return nullptr;
    }
    auto giveUp = [&](const char* what) -> std::unique_ptr<EglContext> {
        error = eglErrorText(what);
        return nullptr;
    };
    if (!eglBindAPI(EGL_OPENGL_API))
        return giveUp("eglBindAPI(OpenGL)");

    // A surface-type value of 0 asks for configs usable without any surface; when choosing fails
    // or finds none, the context is made with no config instead.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount))
        configCount = 0;
    // Asking for 2.1 gives the newest compatibility profile the driver has.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return giveUp("eglCreateContext");
    std::unique_ptr<EglContext> result(new EglContext(display, context));
    // The error text is built before the return destroys `result`, because the destructor's own
    // EGL calls would replace the error eglGetError reports.
    if (!result->makeCurrent())
    {
        error = eglErrorText("eglMakeCurrent");
        return nullptr;
    }
    return result;
}

EglContext::EglContext(void* display, void* context) : display(display), context(context)
{
}

EglContext::~EglContext()
{
    if (eglGetCurrentContext() == context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

bool EglContext::makeCurrent()
{
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

} // namespace Gfx

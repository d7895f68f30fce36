#pragma once

// The OpenGL entry points the device layer calls. Only sources of platform/gfx include this; the
// layer's public headers stay free of OpenGL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

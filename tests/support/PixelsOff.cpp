/*
 * Turns on rasterizer discard while alive, turning it off afterwards only if it was not on before.
 */
#include "support/PixelsOff.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

PixelsOff::PixelsOff() : wasOff(glIsEnabled(GL_RASTERIZER_DISCARD) == GL_TRUE)
{
    glEnable(GL_RASTERIZER_DISCARD);
}

PixelsOff::~PixelsOff()
{
    if (!wasOff)
        glDisable(GL_RASTERIZER_DISCARD);
}

#pragma once

#include "engine/render/TextureFrame.h"

// A frame holding a 2D texture.
class TextureFramePlain : public TextureFrame
{
public:
    TextureFramePlain* asPlain() override { return this; }

    // Uploads an image of the image library (by its image id); true when the frame got a texture.
    // On failure the frame has no texture and keeps its width and height.
    virtual bool loadImage(unsigned image) = 0;
    // Gives the frame a texture to draw into, with a depth surface of the same size. The format is
    // a TextureFrameFormat value; any other value asks the device for an unknown format.
    virtual void createRenderTarget(unsigned width, unsigned height, int format) = 0;

    unsigned getWidth() const { return width; }
    unsigned getHeight() const { return height; }

protected:
    using TextureFrame::TextureFrame;

    unsigned width = 0;
    unsigned height = 0;
};

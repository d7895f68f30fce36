#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>

namespace Gfx
{

class Device;
class Texture;

// Makes a texture of the image bound in the image library (DevIL): A8R8G8B8 (A8B8G8R8 for an 8-bit
// RGBA image, A8, white with the image's alpha, for an alpha-only image), one level, managed pool,
// the image's exact size, its top row first. The image is converted on a copy, so the bound image
// stays as it is for whoever reads it next; no colour is keyed out. When `texture` already holds such
// a texture of the image's size and format, the image replaces its picture in place (a picture
// uploaded again, such as a font's glyph page, keeps its texture); otherwise a new one is made. On
// failure `texture` is left empty.
Result createTextureFromBoundImage(Device& device, std::shared_ptr<Texture>& texture);

} // namespace Gfx

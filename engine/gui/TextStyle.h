#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

class Font;
class Material;

namespace Gui
{
// What the text widgets read from their layout elements and share.

// A hexadecimal ARGB value as the C format "%X" reads it; the fallback when the text holds none.
std::uint32_t readHexColor(const char* text, std::uint32_t fallback);
// The font manager's font for a path relative to the layout file; null when it cannot be loaded.
boost::intrusive_ptr<Font> loadLayoutFont(const std::string& layoutPath, const std::string& fontPath);
// "materials/quad_tex", or the material manager's default when that one is missing.
boost::intrusive_ptr<Material> textMaterial();
}

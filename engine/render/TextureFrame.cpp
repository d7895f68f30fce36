#include "engine/render/TextureFrame.h"

// Builds the frame's name from the text, numbered so frames sharing that text stay apart.
TextureFrame::TextureFrame(const std::string& text) : name(Name<TextureFrame>(text).numbered())
{
}

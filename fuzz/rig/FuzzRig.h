#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the readers find around them in the game, made once per process and kept until it ends: a render
// system that makes meshes and texture frames without a device, the texture, material, animation and font
// managers, a frame timer, and the mounted tree of the sample game's resources with a scratch folder in
// front of it, into which a target writes its input when the reader only reads files.
namespace FuzzRig
{
void start();

// Writes the input as a file of the scratch folder, which lies at the root of the mounted tree
// ("input.gui" is "/input.gui" there), and answers its path in the real file system.
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// The scratch folder in the real file system; emptied by `clearScratch`.
const std::string& scratchFolder();
void clearScratch();
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RenderWnd;
class Serializable;

// What the readers find around them in the game, made once per process and kept until it ends: a render
// system that makes meshes and texture frames without a device, the texture, material, animation and font
// managers, a frame timer, and the mounted tree of the sample game's resources with a scratch folder in
// front of it, into which a target writes its input when the reader only reads files.
namespace FuzzRig
{
void start();

// A game window of 1024 by 768 that draws nothing, for readers that build scenes or GUIs on a window.
RenderWnd& window();

// Writes the input as a file at that path under the scratch folder, making its folders: a file at
// "hobs/square/scene.xml" comes in front of the sample game's file there. `clearScratch` removes it.
std::string writeInputAt(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

// Writes the input as a file of the scratch folder, which lies at the root of the mounted tree
// ("input.gui" is "/input.gui" there), and answers its path in the real file system.
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// Saves `from` into an archive and loads that archive into `into`, as a saved game goes to disk and back.
void saveAndLoad(Serializable& from, Serializable& into);

// The scratch folder in the real file system; emptied (files and folders) by `clearScratch`.
const std::string& scratchFolder();
void clearScratch();
}

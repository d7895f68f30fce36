/*
 * Creates the FreeType library once and registers a loader for ".font" resources that opens fonts
 * on it, sharing TrueType bytes between fonts of one file.
 */
#include "engine/render/FontMan.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

FontMan* fontMan = nullptr;

namespace
{
Font::Library initLibrary()
{
    FT_Library library = nullptr;
    // Failure to start FreeType throws, so the manager is never built without a library.
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType could not be initialised");
    // FreeType is shut down by the last holder of this shared pointer, which may be a font
    // outliving the manager.
    return Font::Library(library, [](FT_Library done) { FT_Done_FreeType(done); });
}
}

FontMan::FontMan() : library(initLibrary())
{
    const Font::Library shared = library;
    // The loader holds its own copy of the library pointer and reads face files through
    // getFaceFile, so fonts of one file share cached bytes.
    addLoader("font",
        [this, shared](const std::string& name, const char* data, std::size_t size) {
            return Font::load(shared, name, data, size,
                [this](const std::string& path) { return getFaceFile(path); });
        },
        nullptr);
}

Font::FaceFile FontMan::getFaceFile(const std::string& path)
{
    // Weak entries do not keep bytes alive: once the last font of a file is gone the next request
    // reads it again; a failed read leaves an empty entry that is retried.
    std::weak_ptr<const std::vector<char>>& held = faceFiles[normalizeResourceName(path)];
    Font::FaceFile file = held.lock();
    if (!file)
    {
        file = Font::readFaceFile(path);
        held = file;
    }
    return file;
}

FontMan::~FontMan() = default;

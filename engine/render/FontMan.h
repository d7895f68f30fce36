#pragma once

#include "engine/render/Font.h"
#include "engine/resources/ResourceMan.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The font resources: ".font" files, each naming a TrueType file and a size. It owns the FreeType
// library, which lives on until the last font opened with it is gone. There is no default font.
class FontMan : public ResourceMan<Font, FontMan>
{
public:
    FontMan();
    ~FontMan() override;

    const Font::Library& getLibrary() const { return library; }
    // The bytes of a TrueType file: those a font of this manager still holds (fonts of one file at
    // several sizes share them), else read afresh.
    Font::FaceFile getFaceFile(const std::string& path);

private:
    Font::Library library;
    std::map<std::string, std::weak_ptr<const std::vector<char>>> faceFiles;
};

// The font manager, created at start-up and deleted at shutdown.
extern FontMan* fontMan;

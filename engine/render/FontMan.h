#pragma once

#include "engine/render/Font.h"
#include "engine/resources/ResourceMan.h"

// The font resources: ".font" files, each naming a TrueType file and a size. It owns the FreeType
// library, which lives on until the last font opened with it is gone. There is no default font.
class FontMan : public ResourceMan<Font, FontMan>
{
public:
    FontMan();
    ~FontMan() override;

    const Font::Library& getLibrary() const { return library; }

private:
    Font::Library library;
};

// The font manager, created at start-up and deleted at shutdown.
extern FontMan* fontMan;

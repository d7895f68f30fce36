#pragma once

#include "engine/core/Timer.h"
#include "engine/gui/Layout.h"
#include "engine/render/Font.h"
#include "engine/render/Glyph.h"

#include "../scene/SceneTestRig.h"
#include "GuiTestRig.h"

#include <tinyxml.h>

#include <memory>
#include <string>

// Every lower-case letter an 8 x 10 bitmap with advance 10, a space 4; line height 20, ascent 15.
struct BoxFont : Font
{
    BoxFont() : Font(20.0f, 1.0f, 0.75f)
    {
        Glyph g;
        g.width = 8;
        g.height = 10;
        g.advance = 10;
        g.top = -10;
        for (wchar_t c = L'a'; c <= L'z'; ++c)
            setGlyph(c, g);
        Glyph space;
        space.advance = 4;
        setGlyph(L' ', space);
    }
};

// A frame timer that shows whatever time a test sets.
struct SetTimer : Timer
{
    void reset() override {}
    double totalSeconds() const override { return now; }
    double tick() override { return 0.0; }
    double now = 0.0;
};

// What text widgets need without a device: a render system that makes meshes, a material
// manager whose default stands for the text material, and the frame timer; the globals are put back
// afterwards.
class GuiTextRig
{
public:
    GuiTextRig() : previousSystem(renderSystem), previousMaterials(materialMan), previousTimer(frameTimer)
    {
        renderSystem = &system;
        materialMan = materials.get();
        materials->setDefaultResource(new SceneTestRig::QuadMaterial);
        frameTimer = &timer;
    }
    ~GuiTextRig()
    {
        frameTimer = previousTimer;
        materialMan = previousMaterials;
        renderSystem = previousSystem;
    }
    GuiTextRig(const GuiTextRig&) = delete;
    GuiTextRig& operator=(const GuiTextRig&) = delete;

    SetTimer timer;
    boost::intrusive_ptr<Font> font{new BoxFont};

private:
    RenderSystem* previousSystem;
    MaterialMan* previousMaterials;
    Timer* previousTimer;
    SceneTestRig::HeadlessRenderSystem system;
    std::unique_ptr<MaterialMan> materials{new MaterialMan};
};

// The widget that one layout element builds, read as if from "/test.gui".
inline Gui::Widget* buildElement(Gui::GuiRoot& root, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return Gui::createWidget(*document.RootElement(), Gui::elementTable(), root, "/test.gui");
}

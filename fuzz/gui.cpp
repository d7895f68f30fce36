// GUI layouts (".gui"), with the templates, pictures and fonts of the sample game they may name.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/render/RenderWnd.h"

namespace
{
// A window whose drawing and cursor calls do nothing, so layouts build without a screen; a new
// client size goes straight to onResize.
struct HeadlessWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};
}

MW_FUZZ_TARGET(gui)
{
    FuzzRig::start();
    FuzzRig::writeInput("input.gui", data, size);
    boost::intrusive_ptr<HeadlessWindow> window(new HeadlessWindow);
    // Sized before the layout loads, so the layout is placed against 800 by 600.
    window->setClientSize(800, 600);
    Gui::GuiRoot root(*window, "fuzz");
    try
    {
        root.loadLayout("/input.gui");
    }
    catch (const Gui::Exception&)
    {
        // A layout that throws is dropped before any update or event.
        return;
    }
    root.update(0.1);
    // The three events the dialog target sends over each button, here at the window's centre.
    root.handleMouseEvent(6, 400, 300);
    root.handleMouseEvent(0, 400, 300);
    root.handleMouseEvent(1, 400, 300);
    root.update(0.1);
}

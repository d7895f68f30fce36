// Dialog layouts ("dialogs/<kind>/layout.gui", here the picture dialog's, whose templates come from the
// sample game): the layout built as the dialog builds it, the input's text split into pages shown one
// after the other in its prompt, a picture applied to its image, its buttons shown and hidden, and a
// click on every widget the dialog listens to.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/RenderableResource.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/gui/Widget.h"
#include "engine/render/RenderWnd.h"
#include "game/screens/dialog/DialogOpen.h"

#include <algorithm>
#include <deque>
#include <string>

namespace
{
Gui::Widget* findWidget(Gui::GuiRoot& gui, const char* name)
{
    return gui.getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
}
}

MW_FUZZ_TARGET(dialog)
{
    using FsmStates::DialogStates::DialogPage;
    using FsmStates::DialogStates::Open;
    FuzzRig::start();
    FuzzRig::writeInputAt("dialogs/message_with_image/layout.gui", data, size);
    const std::unique_ptr<Gui::GuiRoot> gui =
        Gui::createGuiRoot(FuzzRig::window(), "scene_dialog", "/dialogs/message_with_image/layout.gui");

    if (auto* picture = dynamic_cast<Gui::RenderableWidget*>(findWidget(*gui, "image")))
    {
        if (boost::intrusive_ptr<Gui::RenderableResource> resource =
                Gui::RenderableResource::load("/hobs/square/congratulations"))
            resource->applyTo(*picture);
        else
            picture->setVisible(false);
    }
    const std::deque<DialogPage> pages = Open::splitPages(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t shown = 0; shown < pages.size() && shown < 8; ++shown)
    {
        if (auto* prompt = dynamic_cast<Gui::Label*>(findWidget(*gui, "prompt")))
            prompt->setWideText(pages[shown].text);
        const bool more = shown + 1 < pages.size();
        Gui::Widget* next = findWidget(*gui, "button_next");
        if (next)
            next->setVisible(more);
        if (Gui::Widget* ok = findWidget(*gui, "button_ok"))
            ok->setVisible(!(more && next));
        gui->update(0.1);
    }
    for (const char* name : {"button_ok", "button_next", "button_yes", "button_no", "anywhere", "shortcut_continue"})
        if (Gui::Widget* widget = findWidget(*gui, name))
        {
            // Inside the window, whatever place the layout gave the widget.
            const int x = std::min(std::max(widget->getX(), 0), 1023) + 1;
            const int y = std::min(std::max(widget->getY(), 0), 767) + 1;
            gui->handleMouseEvent(6, x, y);
            gui->handleMouseEvent(0, x, y);
            gui->handleMouseEvent(1, x, y);
        }
    gui->update(0.1);
    FuzzRig::clearScratch();
}

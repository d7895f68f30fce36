/*
 * Holds the GUI wrapper that every menu screen uses, plus three free helpers the screens call:
 * fitting a label's text to a width, playing a menu sound and asking for the idle cursor. The
 * constructor builds and shows the GUI root. It is updated at most once per frame number and drawn
 * through its scene's orthographic camera.
 */
#include "game/screens/menu/MenuGui.h"

#include "engine/core/GetTextExt.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Label.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"

const char* const menuOpenSound = "sound/sfx/sfx_m_open";
const char* const menuCloseSound = "sound/sfx/sfx_m_close";

MenuGui::MenuGui(RenderWnd& window, const std::string& sceneName, const std::string& layoutPath)
    : gui(Gui::createGuiRoot(window, sceneName, layoutPath))
{
    gui->show();
}

MenuGui::~MenuGui() = default;

bool MenuGui::update(const FsmEvents::Update& event)
{
    // On a second call with the same frame number, nothing runs, so the GUI advances by one
    // frame's time only. On the first call `lastFrame` is empty and the update runs.
    if (lastFrame && *lastFrame == event.frameNumber)
        return false;
    lastFrame = event.frameNumber;
    gui->update(event.seconds);
    return true;
}

void MenuGui::render()
{
    static_cast<Gui::IUpdatable&>(gui->getRootWidget()).update(0.0);
    gui->getScene().getOrthoCamera()->render(1.0f);
}

void showLineBefore(Gui::Label& label, const std::string& text, int right)
{
    label.setText(text);
    Font* font = label.getFont();
    if (!font)
        return;
    // Room is measured from the label's own x. For example, a label at x 100 with `right` 340 gets
    // 240 units. The wide text replaces the label's text only when the cut changed it.
    const float room = static_cast<float>(right - label.getX());
    const std::wstring shown = GetTextExt::instance().expandText(text);
    const std::wstring cut = cutTextToWidth(shown, *font, room);
    if (cut != shown)
        label.setWideText(cut);
}

void playMenuSound(Fsm& machine, const std::string& name)
{
    playSoundFx(machine.effectsSounds, soundFxList(), name);
}

void requestIdleCursor()
{
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle").withInstance(-1);
}

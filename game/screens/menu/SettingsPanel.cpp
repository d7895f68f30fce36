/*
 * Connects the menu's volume sliders and "windowed" check box to the machine's three sound groups
 * and to the render system. The constructor copies the current volumes and display mode into
 * whichever widgets the layout has. `listen` routes the GUI's change callbacks to the
 * `on...Changed` handlers, which push a slider value into its group or ask for a display mode
 * switch. `refresh` keeps the box in step afterwards. Each widget pointer may be null, and every
 * use checks it first.
 */
#include "game/screens/menu/SettingsPanel.h"

#include "engine/gui/CheckBox.h"
#include "engine/gui/Slider.h"
#include "engine/render/RenderSystem.h"
#include "game/fsm/Fsm.h"
#include "game/screens/menu/MenuGui.h"

namespace
{
bool windowedNow()
{
    // Windowed is taken as the inverse of fullscreen, so the box is ticked exactly when the render
    // system is not fullscreen.
    return !renderSystem->isFullscreen();
}
}

SettingsPanel::SettingsPanel(Fsm& machine, MenuGui& gui)
    : machine(machine), gui(gui), effectsSlider(gui.find<Gui::Slider>("sfx_volume")),
      ambientSlider(gui.find<Gui::Slider>("env_volume")), musicSlider(gui.find<Gui::Slider>("music_volume")),
      windowedCheckBox(gui.find<Gui::CheckBox>("windowed"))
{
    if (effectsSlider)
        effectsSlider->value = machine.effectsSounds.volume();
    if (ambientSlider)
        ambientSlider->value = machine.ambientSounds.volume();
    if (musicSlider)
        musicSlider->value = machine.musicSounds.volume();
    if (windowedCheckBox)
        windowedCheckBox->setChecked(windowedNow());
    // A desktop too small for the framed window offers no window: the notice takes the box's place.
    if (machine.windowFitsWorkArea)
    {
        // The notice is looked up only here, as a plain widget; a layout without it is left alone.
        if (Gui::Widget* notice = gui.find("no_windowed"))
            notice->setVisible(false);
    }
    else if (windowedCheckBox)
        windowedCheckBox->setVisible(false);
}

void SettingsPanel::listen()
{
    // The keys are the same widget names the constructor looked up, so each callback fires for the
    // widget whose pointer its handler reads.
    gui.onChange("sfx_volume", [this] { onEffectsVolumeChanged(); });
    gui.onChange("env_volume", [this] { onAmbientVolumeChanged(); });
    gui.onChange("music_volume", [this] { onMusicVolumeChanged(); });
    gui.onChange("windowed", [this] { onWindowedChanged(); });
}

void SettingsPanel::refresh()
{
    if (windowedCheckBox)
        windowedCheckBox->setChecked(windowedNow());
}

void SettingsPanel::applyVolume(const Gui::Slider* slider, SoundThread& group)
{
    // With no slider the group keeps the volume it had.
    if (slider)
        group.setVolume(slider->value);
}

void SettingsPanel::onEffectsVolumeChanged()
{
    applyVolume(effectsSlider, machine.effectsSounds);
}

void SettingsPanel::onAmbientVolumeChanged()
{
    applyVolume(ambientSlider, machine.ambientSounds);
}

void SettingsPanel::onMusicVolumeChanged()
{
    applyVolume(musicSlider, machine.musicSounds);
}

void SettingsPanel::onWindowedChanged()
{
    if (!windowedCheckBox)
        return;
    RenderSystem& render = *renderSystem;
    // Ticked asks for windowed mode; unticked asks for the mode that `findDefaultDisplayMode`
    // picks on the machine's window.
    if (windowedCheckBox->isChecked())
        render.requestWindowed();
    else
        render.requestDisplayMode(
            DisplayModeRequest{machine.window.get(), static_cast<unsigned>(findDefaultDisplayMode(render))});
}

#pragma once

class Fsm;
class MenuGui;
class SoundThread;

namespace Gui
{
class CheckBox;
class Slider;
}

// The settings shared by the options screen and the pause menu: three sliders for the volumes of the
// effects, ambient and music groups, and the "windowed" check box, or the "no_windowed" notice when the
// framed window does not fit the desktop. Changes take effect at once; the screens write them to the
// settings store when they are left. Every widget is optional.
class SettingsPanel
{
public:
    // Finds the widgets in the shown GUI and shows the current volumes and display mode.
    SettingsPanel(Fsm& machine, MenuGui& gui);
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    // Registers the widgets' change reactions; the GUI owns them and must not outlive the panel.
    void listen();
    // Brings the check box in line with the display mode in force (a switch may fail or be made
    // elsewhere).
    void refresh();

    void onEffectsVolumeChanged();
    void onAmbientVolumeChanged();
    void onMusicVolumeChanged();
    // Asks the render system for the other display mode, applied at the end of the frame.
    void onWindowedChanged();

    Gui::Slider* getEffectsSlider() const { return effectsSlider; }
    Gui::Slider* getAmbientSlider() const { return ambientSlider; }
    Gui::Slider* getMusicSlider() const { return musicSlider; }
    Gui::CheckBox* getWindowedCheckBox() const { return windowedCheckBox; }

private:
    static void applyVolume(const Gui::Slider* slider, SoundThread& group);

    Fsm& machine;
    MenuGui& gui;
    Gui::Slider* effectsSlider;
    Gui::Slider* ambientSlider;
    Gui::Slider* musicSlider;
    Gui::CheckBox* windowedCheckBox;
};

#include "game/fsm/Fsm.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/core/TextConvert.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "platform/DataFolders.h"
#include "platform/window/MessageBox.h"

#include "game/fsm/states/Main.h"
#include "game/fsm/states/MainIdle.h"

Fsm* fsm = nullptr;

namespace
{
// A string-table text with its catalogue keys expanded, as the player sees it.
std::string localisedText(const char* key)
{
    std::string text = stringBase ? stringBase->get(Name<StringBase>(key)) : std::string();
    return wideToUtf8(GetTextExt::instance().expandText(text));
}
}

Fsm::Fsm() : profiles(profilesFilePath()), settings(settingsFilePath())
{
    // Every one-shot sound in the effects group marks the current mouse input as heard.
    watchEffectsGroup(&effectsSounds, &clickSoundSuppressed);
    // The options are kept in a profile of the settings store, so there must be one before they are read.
    if (settings.profileCount() == 0)
        settings.selectProfile(static_cast<unsigned>(settings.addProfile("default")));
    loadOptions();
}

Fsm::~Fsm()
{
    destroyStatesWithoutExitHooks(*this);
    watchEffectsGroup(nullptr, nullptr);
}

bool Fsm::idleCursorRequested() const
{
    return currentCursorRequest().effectiveCursor().matches(Name<Gamecore::Cursor>("idle"));
}

void Fsm::playEffectsSound(const std::string& name)
{
    playSoundFx(effectsSounds, soundFxList(), name);
}

void Fsm::setSoundGroupsPaused(bool paused)
{
    for (SoundThread* group : {&effectsSounds, &ambientSounds, &musicSounds})
        group->setMuted(paused);
}

bool createFsm()
{
    try
    {
        fsm = new Fsm();
        return true;
    }
    catch (const Fsm::Exception&)
    {
        Platform::showMessageBox(localisedText("system/video_mode_error_caption"),
                                 localisedText("system/video_mode_error"));
        return false;
    }
}

void Fsm::loadCursors()
{
}

void Fsm::updateCursor()
{
    updateCursor(0, 0);
}

void Fsm::start()
{
    initiate();
}

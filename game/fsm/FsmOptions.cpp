/*
 * Loads and saves the player's sound volumes and window mode through the settings' versioned
 * "options" archive. loadOptions applies the values to the three sound groups and the render
 * system, and saveOptions reads them back from those same places.
 */
#include "game/fsm/Fsm.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderSystem.h"

namespace
{
const char* const optionsArchive = "options";
const unsigned optionsVersion = 2;

// These defaults stand when no archive opens and for every field after the point where reading
// stopped.
struct Options
{
    float effectsVolume = 1.0f;
    float ambientVolume = 1.0f;
    float musicVolume = 0.33f;
    bool windowed = false;
};
}

void Fsm::loadOptions()
{
    Options options;
    // The fields are read in the same order saveOptions writes them, so the two lists must change
    // together.
    if (auto archive = settings.openArchiveForLoading(optionsArchive, optionsVersion))
    {
        try
        {
            *archive % options.effectsVolume % options.ambientVolume % options.musicVolume % options.windowed;
        }
        catch (const TiXmlExt::Exception&)
        {
            // a cut-short archive (a hand-edited store) keeps what was read and the defaults after it
        }
    }
    effectsSounds.setVolume(options.effectsVolume);
    ambientSounds.setVolume(options.ambientVolume);
    musicSounds.setVolume(options.musicVolume);
    RenderSystem& render = *renderSystem;
    // Windowed mode is honoured only when the window fits the work area; otherwise the default
    // display mode is requested.
    if (options.windowed && windowFitsWorkArea)
        render.requestWindowed();
    else // applied at the end of the first frame
        render.requestDisplayMode(
            DisplayModeRequest{window.get(), static_cast<unsigned>(findDefaultDisplayMode(render))});
}

void Fsm::saveOptions()
{
    if (auto archive = settings.createArchiveForSaving(optionsArchive, optionsVersion))
    {
        Options options;
        options.effectsVolume = effectsSounds.volume();
        options.ambientVolume = ambientSounds.volume();
        options.musicVolume = musicSounds.volume();
        // Windowed is stored as the opposite of the render system's fullscreen state.
        options.windowed = !renderSystem->isFullscreen();
        *archive % options.effectsVolume % options.ambientVolume % options.musicVolume % options.windowed;
    }
    // The settings are written out even when no options archive could be created.
    settings.save();
}

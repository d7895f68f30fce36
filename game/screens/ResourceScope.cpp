/*
 * Marks each resource cache on construction and, on destruction, drops from each cache what was
 * loaded after the mark and is unused. Each manager is checked for presence at both ends; a
 * missing manager records mark 0 and is skipped on release.
 */
#include "game/screens/ResourceScope.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/render/FontMan.h"
#include "engine/render/TextureMan.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundSystemAL.h"

#include <malloc.h>

namespace
{
// Only a SoundSystemAL has a sound manager; any other sound system, or none, gives null.
SoundMan* soundMan()
{
    auto* sounds = dynamic_cast<SoundSystemAL*>(SoundSystem::instance());
    return sounds ? &sounds->soundMan() : nullptr;
}
}

ResourceScope::ResourceScope()
    : fonts(fontMan ? fontMan->loadMark() : 0),
      animationSets(animationSetMan ? animationSetMan->loadMark() : 0),
      animations(animationMan ? animationMan->loadMark() : 0),
      textures(textureMan ? textureMan->loadMark() : 0),
      sounds(soundMan() ? soundMan()->loadMark() : 0)
{
}

ResourceScope::~ResourceScope()
{
    if (fontMan)
        fontMan->releaseUnusedSince(fonts);
    if (animationSetMan)
        animationSetMan->releaseUnusedSince(animationSets);
    if (animationMan)
        animationMan->releaseUnusedSince(animations);
    if (textureMan)
        textureMan->releaseUnusedSince(textures);
    // Looked up again: the sound system present at construction may be gone by now.
    if (SoundMan* manager = soundMan())
        manager->releaseUnusedSince(sounds);
    // A screen's pictures are large blocks among small ones: freed, they would stay in the process
    // until the blocks around them are freed too.
    ::malloc_trim(0);
}

/*
 * Registers the reader for "anim" files and refills cached animations in place when their file is
 * read again.
 */
#include "engine/anim/AnimationMan.h"

#include "engine/anim/AnimationReader.h"

AnimationMan* animationMan = nullptr;

AnimationMan::AnimationMan()
{
    addLoader("anim", readAnimation, LoadByPath());
}

void AnimationMan::reloadFile(const std::string& path)
{
    const std::string key = resourceNameOfFile(path);
    // A file that no longer reads leaves the cached animation untouched.
    const Ptr loaded = loadResource(key);
    if (!loaded)
        return;
    if (const Ptr cached = findCached(key))
        cached->assign(*loaded);
    else
        insertCached(key, loaded);
}

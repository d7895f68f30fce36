#include "engine/anim/AnimationSetMan.h"

#include "engine/anim/AnimationSetReader.h"

AnimationSetMan* animationSetMan = nullptr;

AnimationSetMan::AnimationSetMan()
{
    addLoader("animset", readAnimationSet, LoadByPath());
    setDefaultResource(new AnimationSet<SceneNode>("default"));
}

void AnimationSetMan::reloadFile(const std::string& path)
{
    const std::string key = resourceNameOfFile(path);
    Ptr loaded = loadResource(key);
    if (!loaded)
    {
        // A copy of the default: the cached set may later be refilled in place, which must never
        // rewrite the default that every missing set falls back to.
        loaded = new AnimationSet<SceneNode>("default");
        if (const Ptr& fallback = getDefaultResource())
            loaded->assign(*fallback);
    }
    if (Ptr cached = findCached(key))
        cached->assign(*loaded);
    else
        insertCached(key, loaded);
}

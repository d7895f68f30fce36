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
    std::string name = path;
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    const std::string key = normalizeResourceName(name);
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

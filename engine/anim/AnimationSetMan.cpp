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
        loaded = getDefaultResource();
    if (!loaded)
        return;
    if (Ptr cached = findCached(key))
        cached->assign(*loaded);
    else
        insertCached(key, loaded);
}

/*
 * Builds a cutscene action tree from XML elements. loadCutsceneAction asks loadOwnKind about the
 * built-in tags and falls back to the caller's factory for any other tag. It then reads the
 * children of the follow-up element as follow-ups, by recursion through itself. loadOwnKind
 * chooses that element through an out parameter: the element itself by default, none for "end",
 * and the first "onFinish" child for a group. Resource lookups fall back to defaults, while a
 * missing scene object or attribute, or a number that does not convert, throws.
 */
#include "game/screens/cutscene/LoadCutsceneAction.h"

#include "engine/anim/AnimationSetMan.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/Fsm.h"
#include "game/screens/cutscene/CutsceneActions.h"

#include <tinyxml.h>

#include <cmath>

namespace
{
boost::intrusive_ptr<AnimationSet<SceneNode>> findAnimationSet(const std::string& path)
{
    // Fallback order: the manager's set for the path, then the manager's default, then a new set
    // named "default"; with no manager only the last applies.
    if (!animationSetMan)
        return new AnimationSet<SceneNode>("default");
    if (boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(path))
        return set;
    if (animationSetMan->getDefaultResource())
        return animationSetMan->getDefaultResource();
    return new AnimationSet<SceneNode>("default");
}

// The object an "anim" element plays on: a node of the cutscene's scene, which must exist.
SceneNode& findObject(const TiXmlElement* element, Scene* scene)
{
    const std::string name = TiXmlExt::attribute<std::string>(element, "object");
    SceneNode* node = scene && scene->getRoot() ? scene->getRoot()->findChild(Name<SceneNode>(name).withInstance(-1))
                                                : nullptr;
    // The node is also absent when there is no scene or no root, and that throws as well.
    if (!node)
        throw TiXmlExt::ElementException(element->ValueStr(), name);
    return *node;
}

std::string source(const TiXmlElement* element, const std::string& filePath)
{
    // "src" resolves relative to the cutscene file's own path.
    return resolveRelativePath(filePath, TiXmlExt::attribute<std::string>(element, "src"));
}

// One of the kinds every sequence knows, or null for another tag. A group reads its members here.
std::unique_ptr<CutsceneAction> loadOwnKind(const TiXmlElement* element, const std::string& filePath, Scene* scene,
                                            CutsceneActionFactory factory, const TiXmlElement*& followUpElement)
{
    const std::string& tag = element->ValueStr();
    if (tag == "end")
    {
        // End never finishes by itself, so its children are not read as follow-ups.
        followUpElement = nullptr;
        return std::make_unique<CutsceneActions::End>(fsm);
    }
    if (tag == "group")
    {
        auto group = std::make_unique<CutsceneActions::Group>();
        // Every child except "onFinish" is a member; a child that no reader takes is dropped.
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            if (child->ValueStr() == "onFinish")
                continue;
            if (std::unique_ptr<CutsceneAction> member = loadCutsceneAction(child, filePath, scene, factory))
                group->members.push_back(std::move(member));
        }
        // Only the first "onFinish" counts; with none this is null and the group gets no
        // follow-ups.
        followUpElement = element->FirstChildElement("onFinish");
        return group;
    }
    if (tag == "timer")
        return std::make_unique<CutsceneActions::Timer>(TiXmlExt::attribute<unsigned int>(element, "ms"));
    if (tag == "anim")
    {
        SceneNode& object = findObject(element, scene);
        return std::make_unique<CutsceneActions::Animate>(object, findAnimationSet(source(element, filePath)));
    }
    if (tag == "text")
    {
        const std::string message = TiXmlExt::attribute<std::string>(element, "msg");
        const double milliseconds = TiXmlExt::attribute<double>(element, "time");
        // A text that is never over ("nan", "inf") is as unreadable as one that is no number.
        if (!std::isfinite(milliseconds))
            throw TiXmlExt::ConversionException(tag, "time", TiXmlExt::attribute<std::string>(element, "time"));
        // Text needs a scene because it creates its node under the scene root.
        if (!scene)
            throw TiXmlExt::ElementException(tag, "scene");
        return std::make_unique<CutsceneActions::Text>(*scene, message, milliseconds);
    }
    if (tag == "sound")
        return std::make_unique<CutsceneActions::PlaySound>(findSoundOrDefault(source(element, filePath)),
                                                            fsm ? &fsm->effectsSounds : nullptr);
    if (tag == "streamsound")
        return std::make_unique<CutsceneActions::PlayStreamSound>(source(element, filePath),
                                                                  fsm ? &fsm->effectsSounds : nullptr);
    if (tag == "streammusic")
        return std::make_unique<CutsceneActions::PlayStreamSound>(source(element, filePath),
                                                                  fsm ? &fsm->musicSounds : nullptr);
    return nullptr;
}
}

std::unique_ptr<CutsceneAction> loadCutsceneAction(const TiXmlElement* element, const std::string& filePath,
                                                   Scene* scene, CutsceneActionFactory factory)
{
    if (!element)
        return nullptr;
    const TiXmlElement* followUpElement = element;
    std::unique_ptr<CutsceneAction> action = loadOwnKind(element, filePath, scene, factory, followUpElement);
    if (!action)
    {
        // The factory gets the element itself as the preset follow-up element, as its contract
        // says.
        followUpElement = element;
        if (factory)
            action = factory(element, filePath, scene, followUpElement);
    }
    // When no reader takes the element, the caller leaves it out.
    if (!action)
        return nullptr;

    // Example: <timer ms="500"><text .../></timer> gives a timer whose one follow-up is the text.
    if (followUpElement)
    {
        for (const TiXmlElement* child = followUpElement->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            if (std::unique_ptr<CutsceneAction> followUp = loadCutsceneAction(child, filePath, scene, factory))
                action->followUps.push_back(std::move(followUp));
        }
    }
    return action;
}

#include "game/screens/cutscene/LoadCutsceneAction.h"

#include "game/screens/cutscene/CutsceneAction.h"

#include <tinyxml.h>

std::unique_ptr<CutsceneAction> loadCutsceneAction(const TiXmlElement* element, const std::string& filePath,
                                                   Scene* scene, CutsceneActionFactory factory)
{
    if (!element)
        return nullptr;
    // The kinds of the sequence that reads the file; the cutscene player's own kinds come first once
    // it reads its files through here.
    const TiXmlElement* followUpElement = element;
    std::unique_ptr<CutsceneAction> action;
    if (factory)
        action = factory(element, filePath, scene, followUpElement);
    if (!action)
        return nullptr;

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

#pragma once

#include <memory>
#include <string>

class CutsceneAction;
class Scene;
class TiXmlElement;

// An extra reader of action elements for a kind of sequence that has actions of its own: the action the
// element describes, or null when it is not one of its kinds. It may name another element whose
// children become the action's follow-ups (`followUpElement` comes preset to the element itself).
typedef std::unique_ptr<CutsceneAction> (*CutsceneActionFactory)(const TiXmlElement* element,
                                                                 const std::string& filePath, Scene* scene,
                                                                 const TiXmlElement*& followUpElement);

// The action of one element with its follow-ups (its child elements, read the same way), or null when
// no reader takes the element; members and follow-ups that no reader takes are left out. The kinds of
// cutscene files ("end", "group", "timer", "anim", "text", "sound", "streamsound", "streammusic") come
// first, any other tag goes to the factory. Paths resolve against `filePath`; `scene` is the scene the
// actions work on. Throws TiXmlExt::Exception for an element of a known kind that lacks what it needs
// (a missing attribute, a number that does not convert, an "anim" object the scene does not hold).
std::unique_ptr<CutsceneAction> loadCutsceneAction(const TiXmlElement* element, const std::string& filePath,
                                                   Scene* scene, CutsceneActionFactory factory);

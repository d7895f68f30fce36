/*
 * Turns an .animset file's text into an animation set. If the document has a replacement element,
 * the pairs from the named replacement file are substituted into the raw text, and the document is
 * parsed again before anything else is read. Each animation element then becomes a track. Its
 * animation is either fetched by path from the animation manager or read inline from the element.
 * Attribute and conversion exceptions are caught at the top and turn into null.
 */
#include "engine/anim/AnimationSetReader.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationMixerTable.h"
#include "engine/anim/AnimationReader.h"
#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

namespace
{
bool parse(TiXmlDocument& document, const std::string& text)
{
    return TiXmlExt::parse(document, text, TIXML_ENCODING_UTF8);
}

// Applies the replacement file the set file names, if it can be read. False when it can be read
// but is not a valid replacement file.
bool applyReplacements(const TiXmlElement* replacement, const std::string& filePath, std::string& text)
{
    // A failing attribute read throws out to readAnimationSet, which returns null.
    const std::string src = TiXmlExt::attribute<std::string>(replacement, "src");
    std::unique_ptr<char[]> replacementText = readFileText(joinToBaseFolder(filePath, src));
    // An unreadable replacement file is skipped, and the set is read from its own text unchanged.
    if (!replacementText)
        return true;
    TiXmlDocument document;
    if (!parse(document, replacementText.get()))
        return false;
    const TiXmlElement* replacements = document.FirstChildElement("replacements");
    if (!replacements)
        return false;
    // Pairs are applied in document order, each over the text the earlier ones produced, so a
    // later pair can match text an earlier one put in.
    for (const TiXmlElement* replace = replacements->FirstChildElement("replace"); replace;
         replace = replace->NextSiblingElement("replace"))
        replaceAllOccurrences(text, TiXmlExt::attribute<std::string>(replace, "src"),
            TiXmlExt::attribute<std::string>(replace, "dest"));
    return true;
}

boost::intrusive_ptr<Animation> trackAnimation(const TiXmlElement* element, const std::string& filePath)
{
    // With src, the animation is shared from the manager and resolved against the set file. An
    // unknown path falls back to the manager's default; only a missing manager gives null.
    if (const char* src = element->Attribute("src"))
    {
        if (!animationMan)
            return nullptr;
        if (boost::intrusive_ptr<Animation> animation = animationMan->get(resolveRelativePath(filePath, src)))
            return animation;
        return animationMan->getDefaultResource();
    }
    return readAnimationElement(element, filePath);
}

// Every track of the "animation_set" element; false when one has no animation.
bool readTracks(const TiXmlElement* setElement, const std::string& filePath, AnimationSet<SceneNode>& set)
{
    for (const TiXmlElement* element = setElement->FirstChildElement("animation"); element;
         element = element->NextSiblingElement("animation"))
    {
        const std::string applierName = TiXmlExt::attribute<std::string>(element, "applier");
        const unsigned int priority = TiXmlExt::attribute<unsigned int>(element, "priority");
        const float weight = TiXmlExt::attribute<float>(element, "weight");
        const double start = TiXmlExt::attribute<double>(element, "start");
        const bool looped = TiXmlExt::attribute<int>(element, "looped") != 0;
        const boost::intrusive_ptr<Animation> animation = trackAnimation(element, filePath);
        if (!animation)
            return false;
        // An unknown applier drops the track without failing the set. addAnimation also drops a
        // track whose animation the applier does not accept.
        if (AnimationApplier<SceneNode>* applier = findAnimationApplier(applierName))
            set.addAnimation(start, priority, weight, looped, applier, animation);
    }
    return true;
}
}

void replaceAllOccurrences(std::string& text, const std::string& src, const std::string& dest)
{
    // An empty src is refused because it would match at every position.
    if (src.empty())
        return;
    std::size_t position = 0;
    // The search resumes after the inserted text. Replacing a by aa in aaa goes through aaaa,
    // aaaaa and aaaaaa and stops, with no endless loop.
    while ((position = text.find(src, position)) != std::string::npos)
    {
        text.replace(position, src.size(), dest);
        position += dest.size();
    }
}

boost::intrusive_ptr<AnimationSet<SceneNode>> readAnimationSet(const std::string& name, const char* data, std::size_t size)
{
    // The suffix turns the resource name into the file path against which the replacement file and
    // track src paths are resolved.
    const std::string filePath = name + ".animset";
    std::string text(data, size);
    try
    {
        TiXmlDocument document;
        if (!parse(document, text))
            return nullptr;
        if (const TiXmlElement* replacement = document.FirstChildElement("replacement"))
        {
            if (!applyReplacements(replacement, filePath, text))
                return nullptr;
            // The whole rewritten text is parsed afresh, so replacements may change any element,
            // including the set and its tracks.
            document.Clear();
            if (!parse(document, text))
                return nullptr;
        }

        boost::intrusive_ptr<AnimationSet<SceneNode>> set(new AnimationSet<SceneNode>(name));
        const TiXmlElement* setElement = document.FirstChildElement("animation_set");
        // A missing animation_set element is not an error; the result is an empty, unlooped set.
        if (!setElement)
            return set;
        if (!readTracks(setElement, filePath, *set))
            return nullptr;
        // Here looped is optional. A value that is not an integer throws bad_lexical_cast, which
        // is caught below.
        if (const char* looped = setElement->Attribute("looped"))
            set->looped = boost::lexical_cast<int>(looped) != 0;
        return set;
    }
    catch (const TiXmlExt::Exception&)
    {
        return nullptr;
    }
    catch (const boost::bad_lexical_cast&)
    {
        return nullptr;
    }
}

/*
 * Turns the XML of an ".anim" file into an animation. The animation element names a type, "keys"
 * or "const", and a child of that name holds the data. That child's own type attribute picks
 * vector3, float or picture values. Any missing element or attribute, unknown type, or value that
 * fails to convert gives null rather than a partial animation. Conversion failures travel as
 * BadValue up to the key-track or constant reader, which catches them.
 */
#include "engine/anim/AnimationReader.h"

#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationPicture.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/TextureMan.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

namespace
{
// A value that is missing or does not convert; the reader turns it into a null result.
struct BadValue
{
};

// An element with no text, such as an empty key, counts as a bad value.
std::string textOf(const TiXmlElement* element)
{
    const char* text = element->GetText();
    if (!text)
        throw BadValue();
    return text;
}

template <class T>
T convert(const std::string& text)
{
    // Every lexical_cast failure becomes BadValue, so callers catch one type. For example, "1.5x"
    // fails as a float because the whole text must convert.
    try
    {
        return boost::lexical_cast<T>(text);
    }
    catch (const boost::bad_lexical_cast&)
    {
        throw BadValue();
    }
}

template <class T>
struct ValueReader;

template <>
struct ValueReader<float>
{
    static float read(const std::string& text, const std::string&) { return convert<float>(text); }
};

// Three numbers separated by runs of spaces; anything after the third is ignored. Only spaces
// separate: a tab or line break stays inside a piece, which then does not convert.
template <>
struct ValueReader<Math::Vector3>
{
    // For "1  2 3", pieces start at 0, 3 and 5 and end at the next space or at the text's end.
    // With only two pieces, position becomes npos after the second, and the next search throws.
    static Math::Vector3 read(const std::string& text, const std::string&)
    {
        float values[3];
        std::size_t found = 0;
        std::size_t position = 0;
        while (found < 3)
        {
            position = text.find_first_not_of(' ', position);
            if (position == std::string::npos)
                throw BadValue();
            const std::size_t end = text.find(' ', position);
            values[found++] = convert<float>(text.substr(position, end == std::string::npos ? std::string::npos : end - position));
            position = end;
        }
        return {values[0], values[1], values[2]};
    }
};

template <>
struct ValueReader<AnimationPicture>
{
    static AnimationPicture read(const std::string& text, const std::string& filePath)
    {
        // The picture path is resolved against the .anim file's path. A texture that does not load
        // is replaced by the default texture, so a picture value never fails on a missing file.
        boost::intrusive_ptr<Texture> texture = textureMan->get(resolveRelativePath(filePath, text));
        if (!texture)
            texture = textureMan->getDefaultResource();
        return createTextureInst(texture);
    }
};

// Numbers blend linearly; pictures step.
template <class T>
void setFileInterpolation(AnimationKeys<T>& track)
{
    track.setLinearInterpolation();
}

// This non-template overload wins for picture tracks and leaves them on the track's default step
// interpolation.
void setFileInterpolation(AnimationKeys<AnimationPicture>&)
{
}

template <class T>
boost::intrusive_ptr<Animation> readKeys(const TiXmlElement* values, bool cyclic, const std::string& filePath)
{
    boost::intrusive_ptr<AnimationKeys<T>> track(new AnimationKeys<T>);
    track->setCyclic(cyclic);
    setFileInterpolation(*track);
    // Keys keep file order. A key's relative_time is the time since the previous key, not an
    // absolute time, and a key without it has duration 0.
    for (const TiXmlElement* key = values->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
    {
        const char* relative = key->Attribute("relative_time");
        const double duration = relative ? convert<double>(relative) : 0.0;
        track->appendKey(ValueReader<T>::read(textOf(key), filePath), duration);
    }
    return track;
}

template <class T>
boost::intrusive_ptr<Animation> readConstant(const TiXmlElement* constant, const std::string& filePath)
{
    return new AnimationConstant<T>(ValueReader<T>::read(textOf(constant), filePath));
}

bool readCyclic(const TiXmlElement* keys)
{
    const TiXmlElement* cyclic = keys->FirstChildElement("cyclic");
    if (!cyclic)
        return false;
    const char* value = cyclic->Attribute("value");
    // A track is cyclic only when the value converts to exactly 1. A missing value means not
    // cyclic, but a non-number such as "yes" throws and fails the whole track.
    return value && convert<int>(value) == 1;
}
}

boost::intrusive_ptr<Animation> readAnimation(const std::string& name, const char* text, std::size_t size)
{
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text, size, TIXML_ENCODING_UTF8))
        return nullptr;
    const TiXmlElement* animation = document.FirstChildElement("animation");
    if (!animation)
        return nullptr;
    // The name is turned back into a file path so that picture paths resolve relative to it.
    return readAnimationElement(animation, name + ".anim");
}

boost::intrusive_ptr<Animation> readAnimationElement(const TiXmlElement* element, const std::string& filePath)
{
    const char* type = element->Attribute("type");
    if (!type)
        return nullptr;
    // The child is looked up by the type's own name, so type="keys" reads the <keys> element.
    const TiXmlElement* child = element->FirstChildElement(type);
    if (!child)
        return nullptr;
    const std::string kind = type;
    if (kind == "keys")
        return readKeyTrack(child, filePath);
    if (kind == "const")
        return readConstantAnimation(child, filePath);
    return nullptr;
}

boost::intrusive_ptr<Animation> readKeyTrack(const TiXmlElement* keys, const std::string& filePath)
{
    const char* type = keys->Attribute("type");
    if (!type)
        return nullptr;
    const TiXmlElement* values = keys->FirstChildElement(type);
    if (!values)
        return nullptr;
    try
    {
        const bool cyclic = readCyclic(keys);
        const std::string kind = type;
        if (kind == "vector3")
            return readKeys<Math::Vector3>(values, cyclic, filePath);
        if (kind == "float")
            return readKeys<float>(values, cyclic, filePath);
        if (kind == "picture")
            return readKeys<AnimationPicture>(values, cyclic, filePath);
    }
    catch (const BadValue&)
    {
    }
    // An unknown value type also ends here, with null.
    return nullptr;
}

boost::intrusive_ptr<Animation> readConstantAnimation(const TiXmlElement* constant, const std::string& filePath)
{
    const char* type = constant->Attribute("type");
    if (!type)
        return nullptr;
    try
    {
        const std::string kind = type;
        if (kind == "vector3")
            return readConstant<Math::Vector3>(constant, filePath);
        if (kind == "float")
            return readConstant<float>(constant, filePath);
        if (kind == "picture")
            return readConstant<AnimationPicture>(constant, filePath);
    }
    catch (const BadValue&)
    {
    }
    return nullptr;
}

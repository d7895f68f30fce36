/*
 * Reads a material element's children into MaterialXml's fields. Each keyword attribute is looked
 * up in a table whose order matches its enum, so the table position becomes the stored enum value.
 * The sampler, texture and argument readers build the per-stage Sampler records that read stores
 * by stage. An unknown keyword throws the int unknownKeyword, which loadMaterialFromMemory catches
 * to answer null. assign copies these fields between materials, and getRenderQueue picks the queue
 * from the blending flag.
 */
#include "engine/render/MaterialXml.h"

#include "engine/core/NameHash.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

namespace
{
// Thrown (as specified for material files) when a keyword is not in its table.
const int unknownKeyword = 1;

// Answers the position of text in table, comparing the entries in order; the first match wins. For
// example "clamp" in addressKeywords answers 1, which is AddressClamp.
template <std::size_t N>
int keyword(const std::string& text, const char* const (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (text == table[i])
            return static_cast<int>(i);
    }
    // No entry matched: the int leaves read, and the whole material fails to load.
    throw unknownKeyword;
}

// Each table lists its keywords in the order of the matching enum in MaterialXml. Reordering one
// without the other changes which state a keyword selects.
const char* const filterKeywords[] = {"linear", "point"};
const char* const mipFilterKeywords[] = {"linear", "point", "none"};
const char* const addressKeywords[] = {"wrap", "clamp"};
const char* const blendKeywords[] = {"srcalpha", "invsrcalpha", "one", "srccolor", "destcolor", "zero"};
const char* const combineOpKeywords[] = {"replace", "modulate", "add", "subtract", "interpolate"};
const char* const combineArgKeywords[] = {"texture", "texture0", "texture1", "texture2", "texture3", "texture4",
    "texture5", "texture6", "texture7", "constant", "color", "previous"};

// A keyword attribute the element is expected to have; its text is read through TiXmlExt and then
// looked up in the table.
template <class E, std::size_t N>
E keywordAttribute(const TiXmlElement& element, const char* attribute, const char* const (&table)[N])
{
    return static_cast<E>(keyword(TiXmlExt::attribute<std::string>(&element, attribute), table));
}

// An attribute that may be left out: absent gives an empty optional, so nothing is set for it on
// the device. Present but not in the table, it still throws.
template <class E, std::size_t N>
std::optional<E> optionalKeyword(const TiXmlElement& element, const char* attribute, const char* const (&table)[N])
{
    const char* text = element.Attribute(attribute);
    if (!text)
        return std::nullopt;
    return static_cast<E>(keyword(text, table));
}

// Without the element, all three arguments stay empty. Each of arg0 to arg2 is read on its own, so
// a file can give arg1 without arg0.
void readArgs(const TiXmlElement* element, std::optional<MaterialXml::CombineArg> (&args)[3])
{
    if (!element)
        return;
    const char* const names[] = {"arg0", "arg1", "arg2"};
    for (int i = 0; i < 3; ++i)
        args[i] = optionalKeyword<MaterialXml::CombineArg>(*element, names[i], combineArgKeywords);
}

// The id's hash is what the device side uses to find the playing texture. Without an address or
// filter child the defaults (wrap, linear) remain; with one, all of that child's attributes are
// read.
MaterialXml::SamplerTexture readTexture(const TiXmlElement& element)
{
    MaterialXml::SamplerTexture texture;
    texture.id = TiXmlExt::attribute<std::string>(&element, "id");
    texture.idHash = nameHashString(texture.id);
    if (const TiXmlElement* address = element.FirstChildElement("address"))
    {
        texture.addressU = keywordAttribute<MaterialXml::Address>(*address, "u", addressKeywords);
        texture.addressV = keywordAttribute<MaterialXml::Address>(*address, "v", addressKeywords);
    }
    if (const TiXmlElement* filter = element.FirstChildElement("filter"))
    {
        texture.minFilter = keywordAttribute<MaterialXml::Filter>(*filter, "min", filterKeywords);
        // Magnification is read from the attribute "max".
        texture.magFilter = keywordAttribute<MaterialXml::Filter>(*filter, "max", filterKeywords);
        texture.mipFilter = keywordAttribute<MaterialXml::MipFilter>(*filter, "mip", mipFilterKeywords);
    }
    if (const TiXmlElement* bias = element.FirstChildElement("framebias"))
        texture.frameBias = TiXmlExt::attribute<unsigned int>(bias, "bias");
    return texture;
}

// Every child is optional; an absent one leaves its setting empty, so setItem writes nothing for
// it.
MaterialXml::Sampler readSampler(const TiXmlElement& element)
{
    MaterialXml::Sampler sampler;
    if (const TiXmlElement* index = element.FirstChildElement("texcoordindex"))
        sampler.texCoordIndex = TiXmlExt::attribute<unsigned int>(index, "channel");
    if (const TiXmlElement* combine = element.FirstChildElement("combine"))
    {
        sampler.colorOp = optionalKeyword<MaterialXml::CombineOp>(*combine, "color", combineOpKeywords);
        sampler.alphaOp = optionalKeyword<MaterialXml::CombineOp>(*combine, "alpha", combineOpKeywords);
    }
    if (const TiXmlElement* args = element.FirstChildElement("args"))
    {
        readArgs(args->FirstChildElement("color"), sampler.colorArgs);
        readArgs(args->FirstChildElement("alpha"), sampler.alphaArgs);
    }
    if (const TiXmlElement* texture = element.FirstChildElement("texture"))
        sampler.texture = readTexture(*texture);
    return sampler;
}

bool enabledFlag(const TiXmlElement& element)
{
    return TiXmlExt::attribute<bool>(&element, "enabled");
}
}

MaterialXml::MaterialXml(const Name<Material>& name) : Material(name)
{
}

void MaterialXml::read(const TiXmlElement& root)
{
    // Only the first constant element counts. Its type also names the child element holding the
    // details, which is looked up before the type is checked.
    if (const TiXmlElement* element = root.FirstChildElement("constant"))
    {
        const std::string type = TiXmlExt::attribute<std::string>(element, "type");
        const TiXmlElement* detail = TiXmlExt::childElement(element, type.c_str());
        Constant value;
        if (type == "texanimfactor")
        {
            value.kind = Constant::TexAnimFactor;
            value.texAnimFactor.channel = TiXmlExt::attribute<unsigned int>(detail, "channel");
        }
        else if (type == "objectalpha")
            value.kind = Constant::ObjectAlpha;
        else
            throw TiXmlExt::Exception();
        constant = value;
    }

    if (const TiXmlElement* list = root.FirstChildElement("samplers"))
    {
        // Samplers are keyed by their channel attribute, the texture stage. A second sampler with
        // the same stage throws rather than overwriting the first.
        for (const TiXmlElement* element = list->FirstChildElement("sampler"); element;
             element = element->NextSiblingElement("sampler"))
        {
            const unsigned int stage = TiXmlExt::attribute<unsigned int>(element, "channel");
            if (samplers.count(stage))
                throw TiXmlExt::Exception();
            samplers[stage] = readSampler(*element);
        }
    }

    if (const TiXmlElement* element = root.FirstChildElement("alphablend"))
    {
        alphaBlend = enabledFlag(*element);
        // The factors are read only when blending is on; when it is off, they keep their defaults
        // of srcalpha and invsrcalpha.
        if (alphaBlend)
        {
            srcFactor = keywordAttribute<BlendFactor>(*element, "srcfactor", blendKeywords);
            destFactor = keywordAttribute<BlendFactor>(*element, "destfactor", blendKeywords);
        }
    }
    // ztest, zwrite and culling each change only when their element is present; culling stays
    // empty otherwise.
    if (const TiXmlElement* element = root.FirstChildElement("ztest"))
        zTest = enabledFlag(*element);
    if (const TiXmlElement* element = root.FirstChildElement("zwrite"))
        zWrite = enabledFlag(*element);
    if (const TiXmlElement* element = root.FirstChildElement("culling"))
        culling = enabledFlag(*element);
}

// The base part is always copied. The file settings are copied only when other is also a
// MaterialXml; otherwise they keep their current values.
void MaterialXml::assign(const Material& other)
{
    Material::assign(other);
    if (const MaterialXml* xml = dynamic_cast<const MaterialXml*>(&other))
    {
        constant = xml->constant;
        samplers = xml->samplers;
        alphaBlend = xml->alphaBlend;
        srcFactor = xml->srcFactor;
        destFactor = xml->destFactor;
        zTest = xml->zTest;
        zWrite = xml->zWrite;
        culling = xml->culling;
    }
}

// Blended materials go to queue 2 and opaque ones to queue 1.
int MaterialXml::getRenderQueue() const
{
    return alphaBlend ? 2 : 1;
}

int MaterialXml::getPassCount() const
{
    return 1;
}

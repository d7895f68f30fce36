/*
 * Reads the hidden-object screen's XML configuration into a HobScreenConfig and builds three nodes
 * on the overlay's root while doing so: the back panel laid out from its element, a black sheet
 * for fades that starts at zero alpha, and a rotating pointer that carries the hint particles.
 * read walks the required elements in a fixed order. The first missing element or bad value
 * throws, and the catch ends the walk there. Fields and nodes set before that point stay set, and
 * everything after keeps its default. The helpers in the anonymous namespace handle colour
 * parsing, required-child lookup, the texture fallback and building the pointer.
 */
#include "game/screens/hob/HobScreenConfig.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace
{
const char* const blackTexture = "/common/black";
// The pointer's scene, and the animation set it is loaded with and then started under in
// createHintPointer.
const char* const pointerScenePath = "/common/fx/rotate_4.DAE";
const char* const pointerAnimation = "loop";

// The fade sheet's black, or the default texture when it is missing.
boost::intrusive_ptr<Texture> blackOrDefault()
{
    // With no texture manager this returns null, and the fade sheet is left without a picture
    // (read checks for null).
    if (!textureMan)
        return nullptr;
    if (boost::intrusive_ptr<Texture> texture = textureMan->get(blackTexture))
        return texture;
    return textureMan->getDefaultResource();
}

// A hexadecimal ARGB colour; anything else is a conversion error that stops the reading.
std::uint32_t colourAttribute(const TiXmlElement* element, const char* name)
{
    const std::string text = TiXmlExt::attribute<std::string>(element, name);
    unsigned int value = 0;
    int used = 0;
    // %X alone would accept leading whitespace, a sign and trailing text, so each is rejected
    // here. %n counts the characters consumed. "FF00FF00" gives used 8, which equals the size, so
    // it passes. "FF 00" stops with used 2 against a size of 5 and throws. "-1" would scan, but it
    // fails the '-' test.
    if (text.empty() || std::sscanf(text.c_str(), "%X%n", &value, &used) != 1 ||
        used != static_cast<int>(text.size()) || text[0] == '-' || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        throw TiXmlExt::ConversionException(element->ValueStr(), name, text);
    return value;
}

// The thrown ElementException names the parent and the missing tag, and read's catch turns it into
// an early stop.
const TiXmlElement* requiredChild(const TiXmlElement* parent, const char* tag)
{
    const TiXmlElement* child = parent->FirstChildElement(tag);
    if (!child)
        throw TiXmlExt::ElementException(parent->ValueStr(), tag);
    return child;
}

// The rotating pointer scene with the configured particle systems on it, their emitters off.
SceneObject2d* createHintPointer(SceneGame& overlay, const std::string& particles)
{
    // The node is attached to the overlay before the scene loads, so the pointer exists even when
    // the load fails, and the particles then go on the bare node.
    SceneObject2d* pointer = SceneObject2d::create(&overlay, Name<SceneNode>(""));
    overlay.getRoot()->addChild(pointer);
    std::unique_ptr<Scene> loaded(Collada::Import::loadScene(pointerScenePath, pointerAnimation));
    if (loaded)
    {
        // The tree is cloned into the overlay, so the loaded scene can be released right
        // afterwards without taking the pointer's nodes with it.
        SceneNode* copy = loaded->getRoot()->cloneTree(&overlay);
        pointer->addChild(copy);
        pointer->startAnimationSet(pointerAnimation, true, true);
        loaded.reset();
    }
    attachParticleSystems(pointer, particles, 0.0);
    // Emitters start off, and Seek's hint turns emission on and off through the screen.
    enableParticleEmitters(pointer, false);
    return pointer;
}
}

HobScreenConfig HobScreenConfig::read(SceneGame& overlay, const char* path)
{
    HobScreenConfig config;
    try
    {
        // A file that cannot be read is reported as a missing root, which lands in the same catch
        // as any other error.
        const std::unique_ptr<char[]> text = readFileText(path);
        if (!text)
            throw TiXmlExt::ElementException(path, "hobs");
        TiXmlDocument document;
        TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
        // A parse error is also treated as a missing root instead of walking a broken document.
        const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("hobs");
        if (!root)
            throw TiXmlExt::ElementException(path, "hobs");

        const TiXmlElement* names = requiredChild(root, "groupnames");
        config.left = TiXmlExt::attribute<float>(names, "left");
        config.top = TiXmlExt::attribute<float>(names, "top");
        config.strideX = TiXmlExt::attribute<float>(names, "stridex");
        config.strideY = TiXmlExt::attribute<float>(names, "stridey");
        config.columnObjects = TiXmlExt::attribute<int>(names, "colobjects");

        const TiXmlElement* fontElement = requiredChild(root, "font");
        config.font = TiXmlExt::attribute<std::string>(fontElement, "src");
        // A bad colour stops the reading here, so the strikethrough and all three nodes keep their
        // defaults.
        config.color = colourAttribute(fontElement, "color");
        config.hiddenColor = colourAttribute(fontElement, "hidden_color");

        // This element is optional. Its absent attributes keep the Strikethrough defaults:
        // thickness 1, offsets 0, extra length 0.
        if (const TiXmlElement* strike = root->FirstChildElement("strikethrough"))
        {
            Strikethrough line;
            // The picture path is resolved against the configuration file's own path.
            line.picture = resolveRelativePath(path, TiXmlExt::attribute<std::string>(strike, "src"));
            if (strike->Attribute("thickness"))
                line.thickness = TiXmlExt::attribute<unsigned int>(strike, "thickness");
            if (strike->Attribute("offset_x"))
                line.offsetX = TiXmlExt::attribute<float>(strike, "offset_x");
            if (strike->Attribute("offset_y"))
                line.offsetY = TiXmlExt::attribute<float>(strike, "offset_y");
            if (strike->Attribute("extra_length"))
                line.extraLength = TiXmlExt::attribute<unsigned int>(strike, "extra_length");
            // The line is assigned only after all its attributes have converted, so an error
            // inside leaves strikethrough empty.
            config.strikethrough = line;
        }

        const TiXmlElement* back = requiredChild(root, "groupnamesback");
        // The panel is attached before its layout is applied, so a layout error leaves it on the
        // overlay with whatever was already applied.
        config.panel = SceneObject2d::create(&overlay, Name<SceneNode>(""));
        overlay.getRoot()->addChild(config.panel);
        applySceneObjectLayout(back, path, config.panel);

        config.fadeSheet = SceneObject2d::create(&overlay, Name<SceneNode>(""));
        overlay.getRoot()->addChild(config.fadeSheet);
        if (boost::intrusive_ptr<Texture> black = blackOrDefault())
            config.fadeSheet->setPicture(createTextureInst(black));
        // The sheet covers 1024 by 768 from the origin at depth -50, the same depth Seek gives the
        // hint pointer, and starts fully transparent.
        config.fadeSheet->setPosition(Math::Vector3(0.0f, 0.0f, -50.0f));
        config.fadeSheet->setWidth(1024.0f);
        config.fadeSheet->setHeight(768.0f);
        config.fadeSheet->setAlpha(0.0f);

        const TiXmlElement* hint = requiredChild(root, "hint");
        // The pointer is built before the time is read, so a missing "time" leaves a working
        // pointer with hintTime 0.
        config.hintPointer = createHintPointer(overlay, TiXmlExt::attribute<std::string>(hint, "src"));
        config.hintTime = TiXmlExt::attribute<double>(hint, "time");
    }
    catch (const TiXmlExt::Exception&)
    {
        // Reading stops here: what was read applies, the rest keeps its defaults.
    }
    return config;
}

/*
 * Reads and writes the generic constructor's settings as child elements of its layout element,
 * after the position written by the base save. The constructor adds no run-time objects of its
 * own.
 */
#include "engine/particles/BlockConstructorGeneric.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/LayoutText.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

void BlockConstructorGeneric::save(TiXmlElement* element) const
{
    BlockConstructor::save(element);
    TiXmlElement* slices = TiXmlExt::appendChildElement(element, "slice_tex");
    // The numbers are written as decimal text, and load parses them back as unsigned int.
    slices->SetAttribute("x", boost::lexical_cast<std::string>(sliceX));
    slices->SetAttribute("y", boost::lexical_cast<std::string>(sliceY));
    // The wide paths are narrowed for the file and widened again when read.
    TiXmlExt::appendChildElement(element, "texture")->SetAttribute("src", LayoutText::narrow(texturePath));
    TiXmlExt::appendChildElement(element, "material")->SetAttribute("src", LayoutText::narrow(materialPath));
}

void BlockConstructorGeneric::load(const TiXmlElement* element)
{
    BlockConstructor::load(element);
    const TiXmlElement* slices = TiXmlExt::childElement(element, "slice_tex");
    // Both values come from the one "slice_tex" element, so a file must give "x" and "y" together.
    sliceX = TiXmlExt::attribute<unsigned int>(slices, "x");
    sliceY = TiXmlExt::attribute<unsigned int>(slices, "y");
    texturePath =
        LayoutText::widen(TiXmlExt::attribute<std::string>(TiXmlExt::childElement(element, "texture"), "src"));
    materialPath =
        LayoutText::widen(TiXmlExt::attribute<std::string>(TiXmlExt::childElement(element, "material"), "src"));
}

// The constructor is built by the mesh that draws the particles, from its inputs' sources.
void BlockConstructorGeneric::createRuntime(ParticleCompileContext&) const
{
}

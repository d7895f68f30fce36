#pragma once

#include "engine/particles/BlockEditable.h"
#include "platform/math/Vector3.h"

#include <string>

// Draws every particle as a textured, coloured, rotated quad. The texture is sliced into
// sliceX x sliceY cells, one of which each particle shows.
class BlockConstructorGeneric : public BlockConstructor
{
public:
    static constexpr const wchar_t* typeName = L"Constructor";

    BlockConstructorGeneric()
        : BlockConstructor(typeName), position(addPortInput<Math::Vector3>(L"position")),
          size(addPortInput<float>(L"size")), rgb(addPortInput<Math::Vector3>(L"rgb")),
          alpha(addPortInput<float>(L"alpha")), rotation(addPortInput<float>(L"rotation"))
    {
    }

    // Adds "slice_tex", "texture" and "material", all required on reading.
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    unsigned int sliceX = 4;
    unsigned int sliceY = 4;
    // Kept as written in the file until compilation turns them into resource names.
    std::wstring texturePath = L"default";
    std::wstring materialPath = L"default";

    Blox::InputTyped<Math::Vector3>& position;
    Blox::InputTyped<float>& size;
    Blox::InputTyped<Math::Vector3>& rgb;
    Blox::InputTyped<float>& alpha;
    // Degrees about the view axis.
    Blox::InputTyped<float>& rotation;
};

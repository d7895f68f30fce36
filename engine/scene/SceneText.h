#pragma once

#include "engine/core/GetTextExtUpdateCallback.h"
#include "engine/scene/SceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

class DynamicMesh;
class Font;
class Material;
class MaterialInst;
class MeshComponent;

// A scene node that lays a wide text out with a font and draws it through its own dynamic mesh.
// Changes only mark the text; the geometry is rebuilt once, in the next transform update. A text is
// drawn once it has both a font and a material.
class SceneText : public SceneNode, public GetTextExtUpdateCallback
{
public:
    static SceneText* create(Scene* owner, const Name<SceneNode>& name);
    ~SceneText() override;

    void updateTransform(double seconds) override;
    // The copy takes the look and size but neither font, material nor text.
    SceneNode* clone(Scene* target) const override;
    void catalogueLoaded() override;

    void setFont(Font* font);
    void setMaterial(Material* material);
    void setWideText(const std::wstring& text, std::uint32_t colour, float lineSpacing);
    // The text's message ids are expanded through the catalogue.
    void setText(const std::string& text);
    void setTextAndColor(const std::string& text, std::uint32_t colour);
    // A fixed size; the text wraps at the width and aligns vertically in the height.
    void setWidth(float value);
    void setHeight(float value);
    // The axis follows the measured text again.
    void setAutoWidth();
    void setAutoHeight();
    // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
    void setAlignment(int horizontal, int vertical);

    // With an automatic axis, the measured size of the text.
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    bool isAutoWidth() const { return autoWidth; }
    bool isAutoHeight() const { return autoHeight; }
    const std::wstring& getText() const { return text; }
    std::uint32_t getColor() const { return colour; }
    float getLineSpacing() const { return lineSpacing; }
    Font* getFont() const { return font.get(); }
    MaterialInst* getMaterialInst() const { return materialInst.get(); }
    DynamicMesh* getMesh() const { return mesh.get(); }
    MeshComponent* getMeshComponent() const { return meshComponent; }

protected:
    SceneText(Scene* owner, const Name<SceneNode>& name);
    SceneText(Scene* target, const SceneText& source);

private:
    void createMesh();
    void bindPageTexture();
    void measure();

    boost::intrusive_ptr<Font> font;
    boost::intrusive_ptr<MaterialInst> materialInst;
    boost::intrusive_ptr<DynamicMesh> mesh;
    // Owned by the node's component list.
    MeshComponent* meshComponent = nullptr;
    std::wstring text;
    std::uint32_t colour = 0xFFFF0000u;
    float alpha = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool autoWidth = true;
    bool autoHeight = true;
    float lineSpacing = 1.0f;
    bool needsLayout = true;
    // The next transform update lays the text out again.
    void requestLayout();
    int horizontalAlignment = 0;
    int verticalAlignment = 0;
};

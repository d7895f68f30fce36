/*
 * Keeps a wide text with its font, material, colour, size and alignment, and turns them into
 * triangles in a dynamic mesh held by the node. On a real change, each setter calls requestLayout,
 * which marks the node and notes a drawn change. updateTransform then measures the text and
 * rebuilds the mesh once. An automatic axis takes its size from measureText; a fixed axis passes
 * its size as a limit to both measuring and building. The mesh reaches the renderer through one
 * MeshComponent, whose first mesh instance pairs the mesh with the current material instance.
 */
#include "engine/scene/SceneText.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/NameHash.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/MeshInst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureInst.h"

#include <boost/optional.hpp>

namespace
{
const char* const diffuseChannel = "textureDiffuse";
}

SceneText::SceneText(Scene* owner, const Name<SceneNode>& name) : SceneNode(owner, name)
{
    createMesh();
}

SceneText::SceneText(Scene* target, const SceneText& source)
    : SceneNode(target, source),
      colour(source.colour),
      alpha(source.alpha),
      width(source.width),
      height(source.height),
      autoWidth(source.autoWidth),
      autoHeight(source.autoHeight),
      lineSpacing(source.lineSpacing),
      horizontalAlignment(source.horizontalAlignment),
      verticalAlignment(source.verticalAlignment)
{
    createMesh();
}

SceneText* SceneText::create(Scene* owner, const Name<SceneNode>& name)
{
    SceneText* node = new SceneText(owner, name);
    node->onCreated();
    return node;
}

SceneText::~SceneText() = default;

void SceneText::createMesh()
{
    // The original and each clone make their own mesh and component, so clones never share
    // geometry.
    mesh = renderSystem->createDynamicMesh(Mesh::TriangleList);
    meshComponent = new MeshComponent;
    addComponent(meshComponent);
    // Registers the node for the catalogue's update signal; catalogueLoaded, its handler here,
    // does nothing.
    GetTextExt::instance().updateListeners().connect(this);
}

SceneNode* SceneText::clone(Scene* target) const
{
    return new SceneText(target, *this);
}

void SceneText::catalogueLoaded()
{
}

void SceneText::bindPageTexture()
{
    // The page texture can only be bound once both a material instance and a font exist, so
    // setFont and setMaterial each try; the second of the two to arrive binds it.
    if (materialInst && font && font->getPageTexture())
        materialInst->setTexture(nameHashString(diffuseChannel), createTextureInst(font->getPageTexture()));
}

void SceneText::setFont(Font* newFont)
{
    // Setting the same font again neither rebinds the texture nor lays the text out.
    if (newFont == font.get())
        return;
    font = newFont;
    bindPageTexture();
    requestLayout();
}

void SceneText::setMaterial(Material* material)
{
    // The same material keeps the existing instance and its texture bindings.
    if (materialInst && materialInst->getMaterial() == material)
        return;
    materialInst = createMaterialInst(material);
    bindPageTexture();
    // A mesh instance keeps its material for life, so the text's mesh gets a new instance.
    boost::intrusive_ptr<MeshInst> meshInst = createMeshInst(mesh, materialInst);
    // Only the first slot is used: the first call appends, and later calls replace it.
    if (meshComponent->meshes.empty())
        meshComponent->meshes.push_back(meshInst);
    else
        meshComponent->meshes.front() = meshInst;
}

void SceneText::setWideText(const std::wstring& newText, std::uint32_t newColour, float newLineSpacing)
{
    // A layout is requested only on a real change, so setting the same text, colour and spacing
    // again costs nothing.
    if (newText != text || newColour != colour || newLineSpacing != lineSpacing)
    {
        text = newText;
        colour = newColour;
        lineSpacing = newLineSpacing;
        requestLayout();
    }
    // Measuring right away lets getWidth and getHeight report the new automatic size before the
    // next transform update.
    if (needsLayout)
        measure();
}

void SceneText::setText(const std::string& narrow)
{
    // Colour and line spacing stay as they are; only the text changes.
    setWideText(GetTextExt::instance().expandText(narrow), colour, lineSpacing);
}

void SceneText::setTextAndColor(const std::string& narrow, std::uint32_t newColour)
{
    setWideText(GetTextExt::instance().expandText(narrow), newColour, lineSpacing);
}

void SceneText::setWidth(float value)
{
    // Leaving automatic mode lays the text out again even at an unchanged value, because the axis
    // now becomes a limit.
    if (value != width || autoWidth)
        requestLayout();
    width = value;
    autoWidth = false;
}

void SceneText::setHeight(float value)
{
    if (value != height || autoHeight)
        requestLayout();
    height = value;
    autoHeight = false;
}

void SceneText::setAutoWidth()
{
    if (!autoWidth)
        requestLayout();
    autoWidth = true;
}

void SceneText::setAutoHeight()
{
    if (!autoHeight)
        requestLayout();
    autoHeight = true;
}

void SceneText::setAlignment(int horizontal, int vertical)
{
    if (horizontal != horizontalAlignment || vertical != verticalAlignment)
        requestLayout();
    horizontalAlignment = horizontal;
    verticalAlignment = vertical;
}

void SceneText::measure()
{
    // Fixed axes keep the sizes they were set to, so with both fixed nothing is measured.
    if (!autoWidth && !autoHeight)
        return;
    if (!font)
    {
        width = 0.0f;
        height = 0.0f;
        return;
    }
    // A fixed axis passes its size as a limit and an automatic one passes boost::none. The line
    // height is the font's times lineSpacing, so 20 times 1.5 gives 30.
    const BoundingBox box = measureText(text, *font, autoWidth ? boost::none : boost::optional<float>(width),
        autoHeight ? boost::none : boost::optional<float>(height), font->getLineHeight() * lineSpacing);
    if (autoWidth)
        width = box.maximum.x - box.minimum.x;
    if (autoHeight)
        height = box.maximum.y - box.minimum.y;
}

void SceneText::updateTransform(double seconds)
{
    SceneNode::updateTransform(seconds);
    // Alpha is read from the component after the base update. A change needs a rebuild because
    // alpha is baked into the vertex colour.
    if (meshComponent->getAlpha() != alpha)
    {
        requestLayout();
        alpha = meshComponent->getAlpha();
    }
    if (!needsLayout)
        return;
    if (font)
    {
        measure();
        // Alpha replaces the colour's own top byte: colour 0xFF00FF00 at alpha 0.5 gives 127, so
        // the text draws as 0x7F00FF00.
        const std::uint32_t alphaByte = static_cast<std::uint32_t>(alpha * 255.0f) & 0xFFu;
        const std::uint32_t drawColour = (colour & 0x00FFFFFFu) | (alphaByte << 24);
        buildTextMesh(text, *font, *mesh, drawColour, horizontalAlignment, verticalAlignment,
            autoWidth ? boost::none : boost::optional<float>(width),
            autoHeight ? boost::none : boost::optional<float>(height), font->getLineHeight() * lineSpacing);
    }
    else
    {
        // Nothing to draw: both streams go empty, so no stale vertices outlive their indices.
        if (mesh->editVertices())
        {
            mesh->resizeStreams(0);
            mesh->commit();
        }
        if (mesh->editIndices())
        {
            mesh->setIndices(nullptr, 0);
            mesh->commitIndices();
        }
    }
    // The flag is cleared after either branch, so a node without a font is emptied once rather
    // than on every update.
    needsLayout = false;
}

void SceneText::requestLayout()
{
    needsLayout = true;
    noteDrawnChange();
}

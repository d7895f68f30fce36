/*
 * Implements the text widget: the setters store text, font, colour and alignment, marking the
 * widget changed only when a value differs, and update pushes the stored values to the scene text
 * node. update also copies the node's measured size into an automatic width or height.
 * getContentWidth and getContentHeight measure the shown text apart from the node. readXml fills
 * the same setters from an element after its template.
 */
#include "engine/gui/Label.h"

#include "engine/core/GetTextExt.h"
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Layout.h"
#include "engine/gui/TextStyle.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneText.h"

#include <tinyxml.h>

#include <cstring>

namespace Gui
{
namespace
{
SceneText* createTextNode(GuiRoot& root, const Widget::OptionalName& name)
{
    // An unnamed widget gets a text node with an empty name.
    SceneText* node = SceneText::create(&root.getScene(), Name<SceneNode>(name ? name->str() : std::string()));
    node->setMaterial(textMaterial().get());
    return node;
}

// The alignment code of a word; the current value for an absent or empty word.
int alignmentOf(const char* word, const char* const* words, int count, int current)
{
    if (!word || !*word)
        return current;
    // The code is the word's index in the table, so "right" among the horizontal words gives 2; a
    // word found nowhere in the table throws.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(word, words[i]) == 0)
            return i;
    throw ExceptionXml_BadValueFormat();
}
} // namespace

Label::Label(GuiRoot& root, const OptionalName& name) : Widget(root, name, createTextNode(root, name)) {}

Label::~Label() = default;

SceneText& Label::getTextNode() const
{
    return static_cast<SceneText&>(*getNode());
}

void Label::setText(const std::string& newText)
{
    // A switch between narrow and wide text always counts as a change, even when the new text
    // equals the old.
    if (useNarrowText && newText == text)
        return;
    useNarrowText = true;
    text = newText;
    setChanged();
}

void Label::setWideText(const std::wstring& newText)
{
    if (!useNarrowText && newText == wideText)
        return;
    useNarrowText = false;
    wideText = newText;
    setChanged();
}

void Label::setFont(Font* newFont)
{
    if (newFont == font.get())
        return;
    font = newFont;
    setChanged();
}

void Label::setColor(std::uint32_t newColor)
{
    if (newColor == color)
        return;
    color = newColor;
    setChanged();
}

void Label::setAlignment(int horizontal, int vertical)
{
    if (horizontal == horizontalAlignment && vertical == verticalAlignment)
        return;
    horizontalAlignment = horizontal;
    verticalAlignment = vertical;
    setChanged();
}

std::wstring Label::shownText() const
{
    // Narrow text is expanded through the catalogue on each call; wide text is returned unchanged.
    return useNarrowText ? GetTextExt::instance().expandText(text) : wideText;
}

void Label::update(double, bool changed)
{
    SceneText& node = getTextNode();
    // The sizes read here come from the text laid out before this frame's change, so an automatic
    // size follows a new text one update later.
    if (isAutoWidth())
    {
        // Autosizing is requested again only after a change; a measured width that differs from
        // the widget's is stored and marks the widget changed for the next update.
        if (changed)
            node.setAutoWidth();
        const unsigned int measured = static_cast<unsigned int>(node.getWidth());
        if (measured != getWidth())
        {
            setAutoWidthValue(measured);
            setChanged();
        }
    }
    else if (changed)
        node.setWidth(static_cast<float>(getWidth()));

    if (isAutoHeight())
    {
        if (changed)
            node.setAutoHeight();
        const unsigned int measured = static_cast<unsigned int>(node.getHeight());
        if (measured != getHeight())
        {
            setAutoHeightValue(measured);
            setChanged();
        }
    }
    else if (changed)
        node.setHeight(static_cast<float>(getHeight()));

    // Without a font the size steps above still run, but nothing is handed to the node.
    if (!changed || !font)
        return;
    node.setFont(font.get());
    node.setAlignment(horizontalAlignment == 3 ? 0 : horizontalAlignment, verticalAlignment);
    if (useNarrowText)
        node.setTextAndColor(text, color);
    else
        node.setWideText(wideText, color, node.getLineSpacing());
}

int Label::getContentWidth()
{
    if (!font)
        return 0;
    // The width is measured with no wrap width, passing the fixed height when there is one.
    const boost::optional<float> boxHeight =
        isAutoHeight() ? boost::none : boost::optional<float>(static_cast<float>(getHeight()));
    const BoundingBox box = measureText(shownText(), *font, boost::none, boxHeight);
    return static_cast<int>(box.maximum.x - box.minimum.x);
}

int Label::getContentHeight()
{
    if (!font)
        return 0;
    // A fixed width becomes the wrap width, so with width 200 the height is that of the text
    // broken into lines of at most 200.
    const boost::optional<float> wrapWidth =
        isAutoWidth() ? boost::none : boost::optional<float>(static_cast<float>(getWidth()));
    const BoundingBox box = measureText(shownText(), *font, wrapWidth, boost::none);
    return static_cast<int>(box.maximum.y - box.minimum.y);
}

void Label::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);

    if (const TiXmlElement* align = element.FirstChildElement("align"))
    {
        static const char* const horizontal[] = {"left", "center", "right", "justify"};
        static const char* const vertical[] = {"top", "center", "bottom"};
        // An absent or empty attribute keeps the current value, so an alignment from the template
        // survives.
        setAlignment(alignmentOf(align->Attribute("hor"), horizontal, 4, horizontalAlignment),
            alignmentOf(align->Attribute("vert"), vertical, 3, verticalAlignment));
    }

    if (const TiXmlElement* textElement = element.FirstChildElement("text"))
    {
        if (const char* fontPath = textElement->Attribute("font"))
            setFont(loadLayoutFont(path, fontPath).get());
        if (const char* colorText = textElement->Attribute("color"))
            setColor(readHexColor(colorText, 0xFF000000u));
        // A "text" element without content gives an empty text, which still switches the label to
        // narrow text.
        const char* content = textElement->GetText();
        setText(content ? content : "");
    }
}
}

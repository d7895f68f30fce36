/*
 * Implements a one-line text input on a SceneText node, with a child text node drawing "|" as the
 * caret. Key and character handlers edit text and caretPosition and mark the widget changed.
 * update then rewrites both nodes and places the caret at the width of the text before it. The
 * caret shows only while the box has the root's focus, blinking on the frame timer.
 */
#include "engine/gui/EditBox.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/Timer.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Layout.h"
#include "engine/gui/TextStyle.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneText.h"

#include <tinyxml.h>

#include <cmath>

namespace Gui
{
namespace
{
// Virtual-key codes, as onKeyDown receives them.
const int keyEnd = 35;
const int keyHome = 36;
const int keyLeft = 37;
const int keyRight = 39;
const int keyDelete = 46;
const int charBackspace = 8;
// Seconds per blink; the caret shows in the first half. E.g. at 10.3 s fmod gives 0.3, which is
// not below 0.25, so the caret is hidden.
const double blinkPeriod = 0.5;

SceneText* createTextNode(GuiRoot& root, const Widget::OptionalName& name)
{
    SceneText* node = SceneText::create(&root.getScene(), Name<SceneNode>(name ? name->str() : std::string()));
    node->setMaterial(textMaterial().get());
    node->setAlignment(0, 0);
    return node;
}
} // namespace

EditBox::EditBox(GuiRoot& root, const OptionalName& name) : Widget(root, name, createTextNode(root, name))
{
    // A child of the text node, so it follows it; hidden until update finds the box focused.
    caret = SceneText::create(&root.getScene(), Name<SceneNode>("editbox_cursor"));
    caret->setMaterial(textMaterial().get());
    caret->setEnabled(false);
    getTextNode().addChild(caret);
    GetTextExt::instance().collectCharacters(allowedCharacters);
}

EditBox::~EditBox() = default;

SceneText& EditBox::getTextNode() const
{
    return static_cast<SceneText&>(*getNode());
}

void EditBox::setFont(Font* newFont)
{
    if (newFont == font.get())
        return;
    font = newFont;
    setChanged();
}

void EditBox::setColor(std::uint32_t newColor)
{
    if (newColor == color)
        return;
    color = newColor;
    setChanged();
}

void EditBox::onFocusLost()
{
    setChanged();
}

bool EditBox::onLeftButtonDown(int, int)
{
    // The caret is not moved to the click point.
    getRoot().setFocus(this);
    setChanged();
    return true;
}

bool EditBox::onKeyDown(int code)
{
    switch (code)
    {
    case keyEnd: caretPosition = static_cast<unsigned int>(text.size()); break;
    case keyHome: caretPosition = 0; break;
    case keyLeft:
        if (caretPosition > 0)
            --caretPosition;
        break;
    case keyRight:
        if (caretPosition < text.size())
            ++caretPosition;
        break;
    // Deletes the character after the caret; the change notice goes out even when the caret is at
    // the end of the text.
    case keyDelete:
        if (caretPosition < text.size())
            text.erase(caretPosition, 1);
        notifyChanged();
        break;
    // Returning false lets GuiRoot offer the key to the shortcuts.
    default: return false;
    }
    setChanged();
    return true;
}

bool EditBox::onChar(int code)
{
    if (code == charBackspace)
    {
        if (caretPosition > 0 && caretPosition <= text.size())
        {
            text.erase(caretPosition - 1, 1);
            --caretPosition;
            notifyChanged();
        }
    }
    else if (code > 0 && allowedCharacters.find(static_cast<wchar_t>(code)) != std::wstring::npos)
    {
        // The whole code point is kept: the window layer delivers characters beyond 16 bits too.
        text.insert(caretPosition, 1, static_cast<wchar_t>(code));
        ++caretPosition;
        // May cut the end again: typing at the end of a full box removes the new character, and
        // the caret is clamped back.
        fitText();
        notifyChanged();
    }
    // Every character is consumed, so the character shortcuts never get the characters this
    // focused box receives.
    setChanged();
    return true;
}

void EditBox::fitText()
{
    // Auto-width boxes and boxes without a font keep all of their text.
    if (!isAutoWidth() && font)
    {
        const float limit = static_cast<float>(getWidth());
        while (!text.empty() && measureText(text, *font).maximum.x > limit)
            text.pop_back();
    }
    if (caretPosition > text.size())
        caretPosition = static_cast<unsigned int>(text.size());
}

void EditBox::update(double, bool changed)
{
    SceneText& node = getTextNode();
    if (changed && font)
    {
        node.setFont(font.get());
        caret->setFont(font.get());
        node.setWideText(text, color, node.getLineSpacing());
        caret->setWideText(L"|", color, caret->getLineSpacing());
        // The caret goes at the width of the text before it, rounded to the nearest pixel: 12.6
        // becomes 13.
        const BoundingBox before = measureText(text.substr(0, caretPosition), *font);
        caret->setPosition(Math::Vector3(std::floor(before.maximum.x + 0.5f), 0.0f, 0.0f));
        caret->setTransformDirty();
    }
    bool caretShown = false;
    if (getRoot().getFocus() == this)
    {
        // Double precision: a single-precision clock loses the half-second phase after long uptimes.
        const double now = frameTimer ? frameTimer->totalSeconds() : 0.0;
        caretShown = std::fmod(now, blinkPeriod) < blinkPeriod / 2.0;
    }
    caret->setEnabled(caretShown);
}

bool EditBox::hitTest(int x, int y)
{
    if (!font)
        return false;
    int ax = 0;
    int ay = 0;
    // Sums the offsets of the box and all its ancestors to get its absolute position.
    for (const Widget* widget = this; widget; widget = widget->getParent())
    {
        ax += widget->getX();
        ay += widget->getY();
    }
    const int top = ay - static_cast<int>(font->getAscent());
    // An auto-width box measures its text node; a fixed-width box uses its own width.
    const int width = isAutoWidth() ? static_cast<int>(getTextNode().getWidth()) : static_cast<int>(getWidth());
    const int height = static_cast<int>(font->getLineHeight());
    // Edges count as inside.
    return ax <= x && x <= ax + width && top <= y && y <= top + height;
}

void EditBox::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);
    if (const TiXmlElement* textElement = element.FirstChildElement("text"))
    {
        if (const char* fontPath = textElement->Attribute("font"))
            setFont(loadLayoutFont(path, fontPath).get());
        if (const char* colorText = textElement->Attribute("color"))
            setColor(readHexColor(colorText, 0xFF000000u));
    }
}
}

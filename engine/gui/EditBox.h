#pragma once

#include "engine/gui/Widget.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

class Font;
class SceneText;

namespace Gui
{
// A single-line text input: typed characters from an allowed set go in at a caret that blinks while
// the box has the keyboard focus; in a box of fixed width the text never grows wider than the box.
class EditBox : public Widget
{
public:
    EditBox(GuiRoot& root, const OptionalName& name);
    ~EditBox() override;

    const std::wstring& getText() const { return text; }
    unsigned int getCaretPosition() const { return caretPosition; }
    const std::wstring& getAllowedCharacters() const { return allowedCharacters; }
    void setAllowedCharacters(const std::wstring& characters) { allowedCharacters = characters; }

    void setFont(Font* font);
    Font* getFont() const { return font.get(); }
    void setColor(std::uint32_t color);
    std::uint32_t getColor() const { return color; }

    SceneText& getTextNode() const;
    SceneText& getCaret() const { return *caret; }

    void onFocusLost() override;
    void update(double dt, bool changed) override;
    using Widget::update;
    // The box's y is the baseline of its text line; the rectangle reaches one ascent above it.
    bool hitTest(int x, int y) override;
    bool onLeftButtonDown(int x, int y) override;
    // End, Home, Left, Right and Delete.
    bool onKeyDown(int code) override;
    // Backspace arrives as character 8; every character is consumed.
    bool onChar(int code) override;

    // The "editbox" element: template, common attributes, then "text" with font and colour.
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    // Drops characters from the end until the text fits a fixed width.
    void fitText();

    // Owned by the scene tree below the box's text node.
    SceneText* caret;
    std::wstring allowedCharacters;
    boost::intrusive_ptr<Font> font;
    std::uint32_t color = 0xFF000000u;
    std::wstring text;
    unsigned int caretPosition = 0;
};
}

#pragma once

#include "engine/gui/Widget.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

class Font;
class SceneText;

namespace Gui
{
// A passive text: one 8-bit text with catalogue keys or one ready wide text, drawn by a scene text
// node with a font, a colour and an alignment. It is never hit, so clicks reach what lies below.
class Label : public Widget
{
public:
    Label(GuiRoot& root, const OptionalName& name);
    ~Label() override;

    // UTF-8 text whose "%key%" spans are replaced from the message catalogue when shown.
    void setText(const std::string& text);
    // A text shown as it stands.
    void setWideText(const std::wstring& text);
    const std::string& getText() const { return text; }
    const std::wstring& getWideText() const { return wideText; }
    bool showsNarrowText() const { return useNarrowText; }

    void setFont(Font* font);
    Font* getFont() const { return font.get(); }
    void setColor(std::uint32_t color);
    std::uint32_t getColor() const { return color; }
    // 0 left, 1 center, 2 right, 3 justify (drawn as left); 0 top, 1 center, 2 bottom.
    void setAlignment(int horizontal, int vertical);
    int getHorizontalAlignment() const { return horizontalAlignment; }
    int getVerticalAlignment() const { return verticalAlignment; }

    SceneText& getTextNode() const;

    void update(double dt, bool changed) override;
    using Widget::update;
    int getContentWidth() override;
    int getContentHeight() override;

    // The "label" element: template, common attributes, then "align" and "text".
    void readXml(const TiXmlElement& element, const std::string& path);

private:
    // The text on screen, widened and expanded.
    std::wstring shownText() const;

    boost::intrusive_ptr<Font> font;
    std::uint32_t color = 0xFF000000u;
    bool useNarrowText = false;
    std::string text;
    std::wstring wideText;
    int horizontalAlignment = 1;
    int verticalAlignment = 1;
};
}

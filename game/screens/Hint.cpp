/*
 * Shows a HUD text bubble of one of two kinds, text message or hint description, each laid out
 * from its own XML file. The file is read once into a static record shared by every bubble of that
 * kind. The constructor builds a picture with a text node under it and applies the record. show
 * lays out the text by its line count and starts a countdown, which update lowers until the bubble
 * hides. forgetConfigurations empties both records and reloadFile rereads one.
 */
#include "game/screens/Hint.h"

#include "engine/core/FileRead.h"
#include "engine/core/GetTextExt.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureFrame.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace
{
// Indexed as config does: 1 for HintDescription, 0 for any other kind.
const char* const configPaths[2] = {"/hud/common/_text_message_config.xml", "/hud/common/_hint_description_config.xml"};

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// One kind's layout; the values before reading stand until it is read.
struct HintConfig
{
    bool read = false;
    std::string backTexture;
    Point backMargin;
    float usefulHeightRatio = 0.0f;
    Point backPosition;
    Point backOffsetPerExtraLine;
    Point startTextOffset;
    Point startTextOffsetPerExtraLine;
    std::string font;
    std::string material;
    std::uint32_t colour = 0xFF000000u;
    float maxWidth = 0.0f;
    // Empty when the file has no max_lines; the line count is then not capped.
    boost::optional<int> maxLines;
    float intervalMul = 1.0f;
    double minShowTime = 0.0;
    double timeToHide = 0.0;
};

HintConfig& config(int kind)
{
    // One record per kind for the whole process; any kind but HintDescription shares the
    // text-message record.
    static HintConfig records[2];
    return records[kind == Hint::HintDescription ? 1 : 0];
}

Point point(const TiXmlElement* root, const char* tag)
{
    const TiXmlElement* element = TiXmlExt::childElement(root, tag);
    return Point{TiXmlExt::attribute<float>(element, "x"), TiXmlExt::attribute<float>(element, "y")};
}

std::uint32_t hexColour(const TiXmlElement* element, const char* name)
{
    const std::string text = TiXmlExt::attribute<std::string>(element, name);
    unsigned int value = 0;
    // The attribute is parsed as hexadecimal; text with no hex digits throws, which readConfig
    // handles like a missing item.
    if (std::sscanf(text.c_str(), "%X", &value) != 1)
        throw TiXmlExt::ConversionException(element->ValueStr(), name, text);
    return value;
}

// Reads the kind's file into its record; a file that cannot be read or misses an item leaves it unread.
void readConfig(int kind)
{
    const char* path = configPaths[kind == Hint::HintDescription ? 1 : 0];
    const std::unique_ptr<char[]> text = readFileText(path);
    // A missing file, a parse error or no root element "const" returns before any change, so the
    // record stays unread and the next bubble of this kind reads again.
    if (!text)
        return;
    TiXmlDocument document;
    TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("const");
    if (!root)
        return;
    // Values are filled into a local record, so a failure midway leaves the cached record
    // untouched rather than half-filled.
    HintConfig read;
    try
    {
        read.backTexture = resolveRelativePath(
            path, TiXmlExt::attribute<std::string>(TiXmlExt::childElement(root, "back_texture"), "src"));
        read.backMargin = point(root, "back_margin");
        read.usefulHeightRatio =
            TiXmlExt::attribute<float>(TiXmlExt::childElement(root, "back_useful_height"), "ratio");
        read.backPosition = point(root, "back_position");
        read.backOffsetPerExtraLine = point(root, "back_offset_per_extra_line_of_text");
        read.startTextOffset = point(root, "start_text_offset");
        read.startTextOffsetPerExtraLine = point(root, "start_text_offset_per_extra_line_of_text");
        const TiXmlElement* textElement = TiXmlExt::childElement(root, "text");
        read.font = resolveRelativePath(path, TiXmlExt::attribute<std::string>(textElement, "font"));
        read.material = resolveRelativePath(path, TiXmlExt::attribute<std::string>(textElement, "material"));
        read.colour = hexColour(textElement, "color");
        read.maxWidth = TiXmlExt::attribute<float>(textElement, "max_width");
        if (textElement->Attribute("max_lines"))
            read.maxLines = TiXmlExt::attribute<int>(textElement, "max_lines");
        read.intervalMul = TiXmlExt::attribute<float>(textElement, "interval_mul");
        // Milliseconds become seconds: ms="2500" gives 2.5.
        read.minShowTime = TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "min_show_time"), "ms") * 0.001;
        read.timeToHide = TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "time_to_hide"), "ms") * 0.001;
    }
    catch (const TiXmlExt::Exception&)
    {
        // built inside a state's entry: the bubble shows with the values before reading
        return;
    }
    // Only a complete read is marked read and replaces the cached record.
    read.read = true;
    config(kind) = read;
}

float pictureHeight(const TextureInst* picture)
{
    // Any missing link (no picture, no frame, a frame that is not plain) gives height 0.
    TextureFrame* frame = picture ? picture->getCurrentFrame() : nullptr;
    const TextureFramePlain* plain = frame ? frame->asPlain() : nullptr;
    return plain ? static_cast<float>(plain->getHeight()) : 0.0f;
}

// The named resource of the manager, or its default when the name is empty or unknown, or null
// without a manager.
template <class Manager>
auto resourceOrDefault(Manager* manager, const std::string& name)
    -> typename std::decay<decltype(manager->getDefaultResource())>::type
{
    if (!manager)
        return nullptr;
    if (!name.empty())
        if (auto resource = manager->get(name))
            return resource;
    return manager->getDefaultResource();
}
}

Hint::Hint(Scene& scene, int kind) : kind(kind), scene(scene)
{
    // The picture hangs from the scene root and the text from the picture, so placing the picture
    // carries the text with it.
    back = SceneObject2d::create(&scene, Name<SceneNode>("hint_back"));
    scene.getRoot()->addChild(back);
    textNode = SceneText::create(&scene, Name<SceneNode>("hint_text"));
    back->addChild(textNode);
    if (!config(kind).read)
        readConfig(kind);
    // Applied even after a failed read, with the record's defaults.
    applyLayout();
    setShownVisible(false);
}

Hint::~Hint()
{
    // The text hangs from the picture; the scene outlives the bubble.
    back->markForDeletion();
}

void Hint::forgetConfigurations()
{
    // Both kinds return to their unread defaults, so the next bubble built reads its file again.
    config(TextMessage) = HintConfig();
    config(HintDescription) = HintConfig();
}

void Hint::applyLayout()
{
    const HintConfig& values = config(kind);
    // The picture changes only when a texture was found; otherwise the previous picture stays.
    if (auto texture = resourceOrDefault(textureMan, values.backTexture))
        back->setPicture(createTextureInst(texture));
    textNode->setFont(resourceOrDefault(fontMan, values.font).get());
    textNode->setMaterial(resourceOrDefault(materialMan, values.material).get());
    textNode->setWidth(values.maxWidth);
}

void Hint::layOut()
{
    const HintConfig& values = config(kind);
    const std::wstring wide = GetTextExt::instance().expandText(shownText);
    Font* font = textNode->getFont();
    // Without a font the count is 0, and it is never above maxLines when that is set.
    int lines = font ? static_cast<int>(countTextLines(wide, *font, values.maxWidth)) : 0;
    if (values.maxLines)
        lines = std::min(lines, *values.maxLines);
    // Each line past the first moves picture and text by the per-line offsets: 3 lines give extra
    // 2, so a backPosition.y of 100 with an offset of -20 becomes 60.
    const float extra = lines > 0 ? static_cast<float>(lines - 1) : 0.0f;

    back->setPosition(Math::Vector3(values.backPosition.x + extra * values.backOffsetPerExtraLine.x,
                                    values.backPosition.y + extra * values.backOffsetPerExtraLine.y, -10.0f));
    const float ox = values.startTextOffset.x + extra * values.startTextOffsetPerExtraLine.x;
    const float oy = values.startTextOffset.y + extra * values.startTextOffsetPerExtraLine.y;
    const float ascent = font ? font->getAscent() : 0.0f;
    textNode->setPosition(Math::Vector3(std::floor(values.backMargin.x + ox),
                                        std::floor(values.backMargin.y + ascent + oy), -1.0f));
    // Picture height less the vertical offset, scaled by the useful ratio: height 200, oy 20 and
    // ratio 0.5 give 90.
    textNode->setHeight((pictureHeight(back->getPicture()) - oy) * values.usefulHeightRatio);
    textNode->setWideText(wide, values.colour, values.intervalMul);
}

void Hint::show(const std::string& text, boost::optional<double> seconds, boost::optional<double> moment)
{
    shownAt = moment;
    shownText = text;
    layOut();
    // An explicit duration overrides timeToHide. A zero or negative time becomes 0, which update
    // never counts down to a hide, so such a bubble stays until hide is called.
    const double time = seconds ? *seconds : config(kind).timeToHide;
    remaining = time > 0.0 ? time : 0.0;
    setShownVisible(true);
}

void Hint::hide(bool respectMinimum)
{
    if (!remaining)
        return;
    const HintConfig& values = config(kind);
    // The comparison uses the configured times: with timeToHide 5 and minShowTime 2 the bubble
    // hides only once remaining is 3 or less.
    if (respectMinimum && values.timeToHide - values.minShowTime < *remaining)
        return;
    remaining = boost::none;
    setShownVisible(false);
}

void Hint::update(double seconds, boost::optional<double> moment)
{
    if (!remaining)
        return;
    // On the first update after a show with a moment, the step is the time elapsed since showing,
    // kept in [0, seconds]: shown at 10.0, moment 10.1 and seconds 0.5 give 0.1. Later updates use
    // the frame time.
    if (moment && shownAt)
    {
        seconds = std::clamp(*moment - *shownAt, 0.0, seconds);
        shownAt = boost::none;
    }
    const double before = *remaining;
    *remaining -= seconds;
    // Only the crossing from above 0 to 0 or below hides, so a countdown that started at 0 never
    // ends here.
    if (before > 0.0 && *remaining <= 0.0)
        hide(false);
}

boost::optional<int> Hint::lineLimit() const
{
    return config(kind).maxLines;
}

bool Hint::hitTest(int x, int y) const
{
    // A hidden bubble takes no clicks.
    return back->isVisible() && back->hitTest(static_cast<float>(x), static_cast<float>(y));
}

void Hint::reloadFile(const std::string&)
{
    // Cleared first, so a failed reread leaves the record marked unread while keeping its previous
    // values, since readConfig replaces it only on success.
    config(kind).read = false;
    readConfig(kind);
    applyLayout();
    if (back->isVisible())
        layOut();
}

void Hint::setShownVisible(bool on)
{
    back->setVisible(on);
    textNode->setEnabled(on);
}

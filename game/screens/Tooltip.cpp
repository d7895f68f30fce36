/*
 * Shows a text in a nine-piece box with an arrow pointing at a screen point, and can delay its
 * appearance and disappearance through a small state machine. Every tooltip of the run shares one
 * configuration record, read from an XML file by the first tooltip and again on reload. show
 * stores the point and text and lays the box out at once; with delays on, the states make it
 * visible after a wait and hide it after another, driven by update. Without delays, show and hide
 * set visibility directly and update does nothing.
 */
#include "game/screens/Tooltip.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/TextureFrame.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace sc = boost::statechart;
namespace mpl = boost::mpl;

namespace
{
const char* const configPath = "/hud/common/_tooltip_config.xml";
// Both arrays are indexed in the order of Piece: three rows of three, left to right.
const char* const pieceNames[Tooltip::pieceCount] = {"tooltip_back_top_left", "tooltip_back_top_center",
    "tooltip_back_top_right", "tooltip_back_center_left", "tooltip_back_center", "tooltip_back_center_right",
    "tooltip_back_bottom_left", "tooltip_back_bottom_center", "tooltip_back_bottom_right"};
const char* const piecePictures[Tooltip::pieceCount] = {"/hud/common/tips/tips_ul", "/hud/common/tips/tips_uc",
    "/hud/common/tips/tips_ur", "/hud/common/tips/tips_cl", "/hud/common/tips/tips_texture",
    "/hud/common/tips/tips_cr", "/hud/common/tips/tips_bl", "/hud/common/tips/tips_bc", "/hud/common/tips/tips_br"};
const char* const arrowUpPicture = "/hud/common/tips/tips_bt";
const char* const arrowDownPicture = "/hud/common/tips/tips_bb";
// Seconds a delayed tooltip waits before it appears, and before it disappears after removal.
const double showDelay = 0.25;
const double closeDelay = 0.1;

enum Piece
{
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The configuration of every tooltip of the run; the values before reading stand until it is read.
struct TooltipConfig
{
    bool read = false;
    float marginX = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
    std::string font;
    std::uint32_t colour = 0xFF000000u;
    unsigned screenWidth = 1024;
    float minArrowMargin = 0.0f;
};

// A function-local static, so every tooltip reads and writes the same record.
TooltipConfig& config()
{
    static TooltipConfig record;
    return record;
}

// Reads a hex value, so "FF000000" gives 0xFF000000; text that is not hex throws the conversion
// exception, which readConfig catches.
std::uint32_t tooltipColour(const TiXmlElement* element, const char* name)
{
    const std::string text = TiXmlExt::attribute<std::string>(element, name);
    unsigned int value = 0;
    if (std::sscanf(text.c_str(), "%X", &value) != 1)
        throw TiXmlExt::ConversionException(element->ValueStr(), name, text);
    return value;
}

// Reads the file into the record; a file that cannot be read or misses an item leaves it unread.
void readConfig()
{
    // Filled in a local copy and stored only when every item was read, so a failed read never
    // leaves the record half updated.
    TooltipConfig read;
    const std::unique_ptr<char[]> text = readFileText(configPath);
    if (!text)
        return;
    TiXmlDocument document;
    // The parse result is not used; the document's error state is checked on the next line
    // instead.
    TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("const");
    if (!root)
        return;
    try
    {
        const TiXmlElement* margin = TiXmlExt::childElement(root, "back_margin");
        read.marginX = TiXmlExt::attribute<float>(margin, "x");
        read.marginTop = TiXmlExt::attribute<float>(margin, "top");
        read.marginBottom = TiXmlExt::attribute<float>(margin, "bottom");
        const TiXmlElement* textElement = TiXmlExt::childElement(root, "text");
        // The font path is taken relative to the configuration file.
        read.font = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(textElement, "font"));
        read.colour = tooltipColour(textElement, "color");
        read.screenWidth = TiXmlExt::attribute<unsigned>(TiXmlExt::childElement(root, "screen"), "width");
        read.minArrowMargin = TiXmlExt::attribute<float>(TiXmlExt::childElement(root, "min_arrow_margin"), "x");
    }
    catch (const TiXmlExt::Exception&)
    {
        // built inside a state's entry: the tooltip shows with the values before reading
        return;
    }
    read.read = true;
    config() = read;
}

boost::intrusive_ptr<TextureInst> picture(const std::string& path)
{
    // A missing picture falls back to the default texture; the result is null only without a
    // texture manager.
    boost::intrusive_ptr<Texture> texture = textureMan ? textureMan->get(path) : nullptr;
    if (!texture && textureMan)
        texture = textureMan->getDefaultResource();
    return texture ? createTextureInst(texture) : nullptr;
}

const TextureFramePlain* plainFrame(const TextureInst* inst)
{
    // A frame that is not plain gives no frame here, so the size helpers report 0.
    TextureFrame* frame = inst ? inst->getCurrentFrame() : nullptr;
    return frame ? frame->asPlain() : nullptr;
}

float pictureWidth(const TextureInst* inst)
{
    const TextureFramePlain* frame = plainFrame(inst);
    return frame ? static_cast<float>(frame->getWidth()) : 0.0f;
}

float tooltipPictureHeight(const TextureInst* inst)
{
    const TextureFramePlain* frame = plainFrame(inst);
    return frame ? static_cast<float>(frame->getHeight()) : 0.0f;
}
}

namespace TooltipStates
{
struct WaitForShow;
struct Showing;
struct WaitForClose;

struct Closed : sc::simple_state<Closed, Tooltip>
{
    // Closed reacts only to SetTooltip; removals and updates pass without effect.
    typedef sc::transition<TooltipEvents::SetTooltip, WaitForShow> reactions;
};

struct WaitForShow : sc::simple_state<WaitForShow, Tooltip>
{
    // A removal during the wait returns to Closed before the box ever shows.
    typedef mpl::list<sc::transition<TooltipEvents::RemoveTooltip, Closed>,
                      sc::custom_reaction<TooltipEvents::Update>>
        reactions;

    sc::result react(const TooltipEvents::Update& event);

    // The state object is built on each entry, so every wait starts from the full delay.
    double timer = showDelay;
};

struct Showing : sc::simple_state<Showing, Tooltip>
{
    // A new show while showing only lays the box out again; the state stays.
    typedef sc::transition<TooltipEvents::RemoveTooltip, WaitForClose> reactions;
};

struct WaitForClose : sc::simple_state<WaitForClose, Tooltip>
{
    // During the close wait, shows and removals are ignored: the box still hides when the timer
    // runs out.
    typedef sc::custom_reaction<TooltipEvents::Update> reactions;

    sc::result react(const TooltipEvents::Update& event);

    double timer = closeDelay;
};

// Updates of 0.1 s take the timer to 0.15, then 0.05, then -0.05: the third update shows the box.
// A timer at exactly 0 still waits.
sc::result WaitForShow::react(const TooltipEvents::Update& event)
{
    timer -= event.seconds;
    if (timer >= 0.0)
        return discard_event();
    outermost_context().setBoxVisible(true);
    return transit<Showing>();
}

sc::result WaitForClose::react(const TooltipEvents::Update& event)
{
    timer -= event.seconds;
    if (timer >= 0.0)
        return discard_event();
    outermost_context().setBoxVisible(false);
    return transit<Closed>();
}
}

Tooltip::Tooltip(Scene& scene, bool delays) : delays(delays)
{
    // The machine enters Closed before any event can be sent.
    initiate();
    for (std::size_t i = 0; i < pieceCount; ++i)
    {
        pieces[i] = SceneObject2d::create(&scene, Name<SceneNode>(pieceNames[i]));
        pieces[i]->setPicture(picture(piecePictures[i]));
    }
    // Every piece hangs from the one above it, or from the one to its left in the top row.
    scene.getRoot()->addChild(pieces[TopLeft]);
    pieces[TopLeft]->addChild(pieces[TopCenter]);
    pieces[TopCenter]->addChild(pieces[TopRight]);
    // Relies on the rows of Piece being three apart, so adding the column index reaches each
    // column's pieces.
    for (int column = 0; column < 3; ++column)
    {
        pieces[TopLeft + column]->addChild(pieces[CenterLeft + column]);
        pieces[CenterLeft + column]->addChild(pieces[BottomLeft + column]);
    }
    arrowUp = picture(arrowUpPicture);
    arrowDown = picture(arrowDownPicture);
    arrowSprite = SceneObject2d::create(&scene, Name<SceneNode>("tooltip_arrow"));
    arrowSprite->setPicture(arrowDown);
    // The arrow and the text hang from the first piece too, so moving that piece moves the whole
    // box.
    pieces[TopLeft]->addChild(arrowSprite);
    textNode = SceneText::create(&scene, Name<SceneNode>("tooltip_text"));
    if (materialMan)
        textNode->setMaterial(materialMan->get("materials/quad_tex").get());
    pieces[TopLeft]->addChild(textNode);
    // Only the first tooltip of a run, or the first after forgetConfiguration, reads the file.
    if (!config().read)
        readConfig();
    applyConfiguration();
    setBoxVisible(false);
}

Tooltip::~Tooltip()
{
    // The states are left before the nodes go; deleting the first piece takes its whole subtree.
    terminate();
    // The whole box hangs from its first piece; the scene outlives the tooltip.
    pieces[TopLeft]->markForDeletion();
}

// Tooltips already built keep the values they applied; the next one built reads the file again.
void Tooltip::forgetConfiguration()
{
    config() = TooltipConfig();
}

void Tooltip::applyConfiguration()
{
    const TooltipConfig& values = config();
    // An empty font path or an unknown font falls back to the default font.
    boost::intrusive_ptr<Font> font = fontMan && !values.font.empty() ? fontMan->get(values.font) : nullptr;
    if (!font && fontMan)
        font = fontMan->getDefaultResource();
    textNode->setFont(font.get());
    const float ascent = font ? font->getAscent() : 0.0f;
    // The text's origin is its baseline, set one ascent plus the top margin below the box top, on
    // whole pixels.
    textNode->setPosition(
        Math::Vector3(std::floor(values.marginX), std::floor(ascent + values.marginTop), -2.0f));
    const float widerArrow = std::max(pictureWidth(arrowUp.get()), pictureWidth(arrowDown.get()));
    // Wide enough for the wider arrow with its margin on both sides: arrows 20 and 24 wide with a
    // margin of 10 give 44.
    minWidth = std::trunc(widerArrow + 2.0f * values.minArrowMargin);
    // The two corner heights, so the middle row never gets a negative height.
    minHeight = tooltipPictureHeight(pieces[TopLeft]->getPicture()) + tooltipPictureHeight(pieces[BottomLeft]->getPicture());
}

void Tooltip::show(int x, int y, const std::string& text)
{
    anchorX = static_cast<float>(x);
    anchorY = static_cast<float>(y);
    shownText = text;
    // Laid out at once even with delays on, so the box is ready when the wait ends.
    layOut();
    if (delays)
        process_event(TooltipEvents::SetTooltip());
    else
        setBoxVisible(true);
}

void Tooltip::hide()
{
    if (delays)
        process_event(TooltipEvents::RemoveTooltip());
    else
        setBoxVisible(false);
}

void Tooltip::update(double seconds)
{
    if (delays)
        process_event(TooltipEvents::Update(seconds));
}

void Tooltip::setBoxVisible(bool on)
{
    boxVisible = on;
    for (SceneObject2d* piece : pieces)
        piece->setVisible(on);
    arrowSprite->setVisible(on);
    // The root's children follow its visibility; the text is one of them.
    textNode->setEnabled(on);
}

void Tooltip::layOut()
{
    const TooltipConfig& values = config();
    // Lets the text measure itself again, undoing a fixed size set for an earlier, shorter text.
    textNode->setAutoWidth();
    textNode->setAutoHeight();
    textNode->setTextAndColor(shownText, values.colour);

    // Adding 0.5 before truncating rounds: a text 100.3 wide with a margin of 8 gives trunc(116.8)
    // = 116.
    width = std::trunc(textNode->getWidth() + 0.5f + 2.0f * values.marginX);
    if (width < minWidth)
    {
        width = minWidth;
        // A widened box gives the extra width to the text node as well, so the text fills the
        // inner area.
        textNode->setWidth(width - 2.0f * values.marginX);
    }
    height = std::trunc(textNode->getHeight() + 0.5f + values.marginTop + values.marginBottom);
    if (height < minHeight)
    {
        height = minHeight;
        textNode->setHeight(height - (values.marginTop + values.marginBottom));
    }

    const float topLeftWidth = pictureWidth(pieces[TopLeft]->getPicture());
    const float topLeftHeight = tooltipPictureHeight(pieces[TopLeft]->getPicture());
    const float topRightWidth = pictureWidth(pieces[TopRight]->getPicture());
    const float bottomLeftHeight = tooltipPictureHeight(pieces[BottomLeft]->getPicture());
    const float stretchWidth = width - (topLeftWidth + topRightWidth);
    const float stretchHeight = height - (topLeftHeight + bottomLeftHeight);
    const float topCenterWidth = pictureWidth(pieces[TopCenter]->getPicture());
    const float centerLeftHeight = tooltipPictureHeight(pieces[CenterLeft]->getPicture());
    // The texture rectangle spans the stretch measured in picture sizes: a stretch of 60 over a 20
    // wide picture gives 3.
    const float t = stretchWidth > 0.0f && topCenterWidth > 0.0f ? stretchWidth / topCenterWidth : 1.0f;
    const float u = stretchHeight > 0.0f && centerLeftHeight > 0.0f ? stretchHeight / centerLeftHeight : 1.0f;

    // A stretch of 0 or less shows the piece at its own size, whatever an earlier, longer text stretched.
    for (Piece piece : {TopCenter, BottomCenter, Center})
    {
        pieces[piece]->setWidth(stretchWidth > 0.0f ? stretchWidth : pictureWidth(pieces[piece]->getPicture()));
        pieces[piece]->setTextureRect(0.0f, 0.0f, t, piece == Center ? u : 1.0f);
    }
    for (Piece piece : {CenterLeft, CenterRight, Center})
    {
        pieces[piece]->setHeight(stretchHeight > 0.0f ? stretchHeight : pictureHeight(pieces[piece]->getPicture()));
        if (piece != Center)
            pieces[piece]->setTextureRect(0.0f, 0.0f, 1.0f, u);
    }

    pieces[TopCenter]->setPosition(Math::Vector3(topLeftWidth, 0.0f, 0.0f));
    // Positions are relative to the parent: the top-right piece sits one stretch right of the
    // top-centre piece, which sits one corner width from the left.
    pieces[TopRight]->setPosition(Math::Vector3(stretchWidth, 0.0f, 0.0f));
    for (int column = 0; column < 3; ++column)
    {
        pieces[CenterLeft + column]->setPosition(Math::Vector3(0.0f, topLeftHeight, 0.0f));
        // The middle row sits one corner height below the top row, and the bottom row one stretch
        // below the middle row.
        pieces[BottomLeft + column]->setPosition(Math::Vector3(0.0f, stretchHeight, 0.0f));
    }

    // Above the point when the box and the taller arrow fit there, else below it.
    const float arrowUpHeight = tooltipPictureHeight(arrowUp.get());
    const float arrowDownHeight = tooltipPictureHeight(arrowDown.get());
    float boxY = 0.0f;
    float arrowY = 0.0f;
    const TextureInst* arrowPicture = nullptr;
    // The box goes above only when it and the taller arrow fit strictly above the point.
    if (height + std::max(arrowUpHeight, arrowDownHeight) < anchorY)
    {
        // Height 50, arrow 16, bottom corner 10 and a point at y 300 put the box at 244 and the
        // arrow at 40 within it, its lower edge at 300.
        boxY = anchorY - (height + arrowDownHeight - bottomLeftHeight);
        arrowPicture = arrowDown.get();
        arrowY = height - bottomLeftHeight;
    }
    else
    {
        // Below the point, the arrow sits above the box top so that its upper edge lands on the
        // point.
        boxY = anchorY + (arrowUpHeight - topLeftHeight);
        arrowPicture = arrowUp.get();
        arrowY = topLeftHeight - arrowUpHeight;
    }
    arrowSprite->setPicture(arrowPicture == arrowUp.get() ? arrowUp : arrowDown);

    // Centred on the point, kept on the screen; the arrow follows the point as far as its margin allows.
    const float arrowWidth = pictureWidth(arrowPicture);
    const float screenWidth = static_cast<float>(values.screenWidth);
    float boxX = std::trunc(anchorX - width / 2.0f);
    float arrowX = (width - arrowWidth) / 2.0f;
    // How far the arrow may leave the centre and keep its margin from each edge: width 200, margin
    // 10, arrow 20 give 85.
    const float shift = std::trunc((width - 2.0f * values.minArrowMargin - arrowWidth) / 2.0f);
    if (boxX < 0.0f)
    {
        // With those numbers and a point at x 50, the box moves from -50 to 0 and the arrow from
        // 90 to 40, its middle on the point.
        arrowX -= std::min(shift, -boxX);
        boxX = 0.0f;
    }
    else if (boxX + width > screenWidth)
    {
        // The right edge is the configured screen width, not the window's.
        arrowX += std::min(shift, boxX + width - screenWidth);
        boxX = screenWidth - width;
    }
    arrowSprite->setPosition(Math::Vector3(arrowX, arrowY, 0.0f));
    pieces[TopLeft]->setPosition(Math::Vector3(boxX, boxY, -10.0f));
}

bool Tooltip::hitTest(int x, int y) const
{
    const Math::Vector3& topLeft = pieces[TopLeft]->getPosition();
    // Bounds come from the pieces' current positions and are inclusive on every side.
    const float left = std::trunc(topLeft.x);
    const float top = std::trunc(topLeft.y);
    const float right = std::trunc(topLeft.x + pieces[TopCenter]->getPosition().x + pieces[TopRight]->getPosition().x);
    const float bottom = std::trunc(topLeft.y + pieces[CenterLeft]->getPosition().y + pieces[BottomLeft]->getPosition().y);
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    return px >= left && px <= right && py >= top && py <= bottom;
}

void Tooltip::reloadFile(const std::string&)
{
    // The path is ignored. Clearing the flag first means that a failed read leaves the old values
    // in place, marked unread, so the next tooltip built tries the file again.
    config().read = false;
    readConfig();
    applyConfiguration();
    // A hidden box is laid out again on its next show.
    if (boxVisible)
        layOut();
}

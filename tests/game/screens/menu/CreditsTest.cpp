#include "MenuFixture.h"

#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/CreditsText.h"
#include "game/screens/menu/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace
{
using FsmStates::Credits;
using FsmStates::MainMenu;

CreditsLine general(const char* text) { return CreditsLine{CreditsLine::General, text}; }
CreditsLine section(const char* text) { return CreditsLine{CreditsLine::Section, text}; }
CreditsLine heading(const char* text) { return CreditsLine{CreditsLine::Heading, text}; }
}

void PrintTo(const CreditsLine& line, std::ostream* out)
{
    *out << "{" << line.kind << ", \"" << line.text << "\"}";
}

TEST(CreditsText, TheFileIsSplitIntoLinesOfThreeKinds)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<CreditsLine> lines;
    };
    const Case cases[] = {
        {"CRLF keeps an empty line as an empty ordinary line", "a\r\n\r\nb\r\n", {general("a"), general(""), general("b")}},
        {"LF loses its empty lines", "a\n\n\nb\n", {general("a"), general("b")}},
        {"a lone marker is an empty heading", "!\n#\n", {heading(""), section("")}},
        {"only the first marker goes", "#Section\n!!Big\nx#y\n", {section("Section"), heading("!Big"), general("x#y")}},
        {"every carriage return goes, also inside a line, before the marker is looked for", "a\rb\r\n\r!c", {general("ab"), heading("c")}},
        {"no line end at the end", "last", {general("last")}},
        {"nothing", "", {}},
        {"a key is kept for the catalogue", "%credits_thanks%\n", {general("%credits_thanks%")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCreditsLines(c.text), c.lines) << c.what;
}

TEST(CreditsText, WhatTheConfigurationLacksTakesItsDefault)
{
    const CreditsConfig complete = CreditsConfig::parse(
        "<credits><text_y start_top='700' end_bottom='-20'/><scroll_speed px_per_sec='12.5'/>"
        "<font_general src='a' color='FF102030'/><font_section src='/b' color='0x405060'/>"
        "<font_heading src='c\\d' color=' 7'/></credits>",
        "/credits/config.xml");
    EXPECT_EQ(complete.startTop, 700);
    EXPECT_EQ(complete.endBottom, -20);
    EXPECT_EQ(complete.pixelsPerSecond, 12.5);
    EXPECT_EQ(complete.styles[CreditsLine::General].font, "/credits/a");
    EXPECT_EQ(complete.styles[CreditsLine::General].colour, 0xFF102030u);
    EXPECT_EQ(complete.styles[CreditsLine::Section].font, "/b");
    EXPECT_EQ(complete.styles[CreditsLine::Section].colour, 0x405060u);
    EXPECT_EQ(complete.styles[CreditsLine::Heading].colour, 7u);

    const char* const partial[] = {
        "<credits",
        "<other><text_y start_top='1' end_bottom='1'/></other>",
        "<credits><text_y start_top='x' end_bottom='1e'/><scroll_speed px_per_sec='fast'/>"
        "<font_general color='green'/><font_section color='-1'/><font_heading color='1FFFFFFFF'/></credits>",
        "<credits><scroll_speed px_per_sec='inf'/></credits>",
        "<credits><scroll_speed px_per_sec='-inf'/></credits>",
        "<credits><scroll_speed px_per_sec='nan'/></credits>",
    };
    for (const char* text : partial)
    {
        const CreditsConfig config = CreditsConfig::parse(text, "/credits/config.xml");
        EXPECT_EQ(config.startTop, 768) << text;
        EXPECT_EQ(config.endBottom, 0) << text;
        EXPECT_EQ(config.pixelsPerSecond, 50.0) << text;
        for (const CreditsConfig::Style& style : config.styles)
        {
            EXPECT_EQ(style.font, "") << text;
            EXPECT_EQ(style.colour, 0xFFFFFFFFu) << text;
        }
    }
}

class CreditsScreen : public MenuScreens
{
protected:
    // The main menu's "credits", delivered at once.
    const Credits& openCredits(Fsm& machine)
    {
        machine.processEvent(MainMenu::EventGotoCredits());
        const Credits* credits = game->state<Credits>();
        if (!credits)
            throw std::logic_error("the credits are not shown");
        return *credits;
    }

    // One frame update of exactly that many seconds, without the rest of the frame.
    static void update(Fsm& machine, double seconds) { machine.update(seconds); }
};

// The sample's credits: each line is one centred text in its kind's font and colour, the first one
// placed by its font's ascender and each next one below the larger of its height and line height.
TEST_F(CreditsScreen, TheLinesAreLaidOutOnceInTheirKindsFontAndColour)
{
    Fsm& machine = start(GameDriver::oneProfile());
    const Credits& credits = openCredits(machine);
    const std::vector<SceneText*>& lines = credits.getLines();
    // The sample's file has Windows line ends, so its empty lines stay and part the sections.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front()->getText(), L"Mirewick Derezud");
    EXPECT_EQ(lines.back()->getText(), L"Thank you for playing!") << "a catalogue key expanded";
    EXPECT_NE(lines.end()[-2]->getText().find(L"mended sail"), std::wstring::npos) << "the story's end";
    EXPECT_EQ(lines[1]->getText(), L"") << "the gap before the first section";
    EXPECT_EQ(lines[2]->getText(), L"Story and design");

    const boost::intrusive_ptr<Font> headingFont = fontMan->get("/credits/heading");
    const boost::intrusive_ptr<Font> sectionFont = fontMan->get("/credits/section");
    const boost::intrusive_ptr<Font> generalFont = fontMan->get("/credits/general");
    ASSERT_TRUE(headingFont && sectionFont && generalFont);
    EXPECT_EQ(lines[0]->getFont(), headingFont.get());
    EXPECT_EQ(lines[0]->getColor() & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(lines[2]->getFont(), sectionFont.get());
    EXPECT_EQ(lines[2]->getColor() & 0xFFFFFFu, 0xF0C060u);
    EXPECT_EQ(lines[3]->getFont(), generalFont.get());
    EXPECT_EQ(lines[3]->getColor() & 0xFFFFFFu, 0xE8DCB8u);

    float y = std::floor(headingFont->getAscent() + 0.5f);
    for (const SceneText* line : lines)
    {
        EXPECT_EQ(line->getParent(), &credits.getTextContainer());
        EXPECT_EQ(line->getPosition().y, y);
        EXPECT_EQ(line->getPosition().z, -1.0f);
        EXPECT_FALSE(line->isAutoWidth());
        EXPECT_EQ(line->getWidth(), 1024.0f);
        EXPECT_NE(line->getMaterialInst(), nullptr);
        y = std::floor(y + std::max(line->getHeight(), line->getFont()->getLineHeight()) + 0.5f);
    }
    EXPECT_EQ(credits.getEndY(), static_cast<int>(0.0f - y));
    EXPECT_EQ(credits.getStartTop(), 690) << "the title starts in the overlay's bottom band, not below it";
    EXPECT_EQ(credits.getScrollSpeed(), 60.0);
    EXPECT_EQ(credits.getTextContainer().getPosition().z, -5.0f);
}

// Lines outside the 768-pixel window are not drawn, and the credits end on the first frame whose
// whole-pixel position is below the end, not a frame earlier.
TEST_F(CreditsScreen, OnlyVisibleLinesAreDrawnAndTheEndComesWhenThePositionPassesIt)
{
    mount({"credits_exact"});
    Fsm& machine = start(GameDriver::oneProfile());
    const Credits& credits = openCredits(machine);
    const std::vector<SceneText*>& lines = credits.getLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]->getText(), L"") << "the CRLF file's empty line";
    EXPECT_EQ(lines[1]->getFont(), fontMan->get("/credits/general").get());
    EXPECT_EQ(lines[2]->getPosition().y - lines[1]->getPosition().y, std::floor(lines[1]->getFont()->getLineHeight() + 0.5f))
        << "an empty line takes one line height";

    const auto expectShown = [&](int position) {
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            const float top = static_cast<float>(position) + lines[i]->getPosition().y;
            EXPECT_EQ(lines[i]->getMeshComponent()->isVisible(), top < 768.0f && top + lines[i]->getHeight() > 0.0f)
                << "line " << i << " at " << top;
        }
    };
    update(machine, 0.0);
    EXPECT_EQ(credits.getTextContainer().getPosition().y, 768.0f);
    for (const SceneText* line : lines)
        EXPECT_FALSE(line->getMeshComponent()->isVisible()) << "all below the window";

    // 64 pixels per second, so whole pixels take exact times: the last line's top onto the window's
    // bottom edge, where it is not drawn yet while the lines above it are.
    const int height = -credits.getEndY();
    update(machine, lines[3]->getPosition().y / 64.0);
    EXPECT_EQ(credits.getTextContainer().getPosition().y, 768.0f - lines[3]->getPosition().y);
    expectShown(static_cast<int>(credits.getTextContainer().getPosition().y));
    EXPECT_TRUE(lines[0]->getMeshComponent()->isVisible());
    EXPECT_FALSE(lines[3]->getMeshComponent()->isVisible());

    // Onto the end exactly: still shown; one pixel more ends it in the same frame.
    const double toEnd = (768 + height) / 64.0 - credits.getScrollTime();
    update(machine, toEnd);
    ASSERT_NE(game->state<Credits>(), nullptr) << "at the end, not below it";
    EXPECT_EQ(credits.getTextContainer().getPosition().y, static_cast<float>(credits.getEndY()));
    expectShown(credits.getEndY());
    update(machine, 1.0 / 64.0);
    EXPECT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_EQ(game->state<Credits>(), nullptr);
    // A second end that arrives late finds the main menu, which ignores it.
    machine.processEvent(Credits::EventGotoMainMenu());
    EXPECT_NE(game->state<MainMenu>(), nullptr);
}

TEST_F(CreditsScreen, StandingStillTheyEndOnlyByInputUnlessTheTextIsAlreadyPastItsEnd)
{
    mount({"credits_still"});
    Fsm& machine = start(GameDriver::oneProfile());
    openCredits(machine);
    for (int i = 0; i < 5; ++i)
        update(machine, 10.0);
    EXPECT_NE(game->state<Credits>(), nullptr);

    mount({"credits_still_short"});
    Fsm& other = start(GameDriver::oneProfile());
    openCredits(other);
    update(other, 0.0);
    EXPECT_NE(game->state<MainMenu>(), nullptr) << "over at the first frame";
}

// A left-button release or any keyboard event ends them at the next delivery; a right click and the
// other mouse input do not, but no lower handler hears them.
TEST_F(CreditsScreen, ALeftReleaseOrAnyKeyEndsThemAndNothingBelowHearsInput)
{
    Fsm& machine = start(GameDriver::oneProfile());
    struct Case
    {
        const char* what;
        std::function<void(GameDriver&)> send;
        bool ends;
    };
    const Case cases[] = {
        {"left release", [](GameDriver& g) { g.leftUp(300, 300); }, true},
        {"key down", [](GameDriver& g) { g.keyDown('A'); }, true},
        {"key up", [](GameDriver& g) { g.keyUp('A'); }, true},
        {"character", [](GameDriver& g) { g.typeChar('a'); }, true},
        {"left press", [](GameDriver& g) { g.leftDown(300, 300); }, false},
        {"right click", [](GameDriver& g) { g.rightClick(300, 300); }, false},
        {"move", [](GameDriver& g) { g.moveMouse(200, 200); }, false},
    };
    for (const Case& c : cases)
    {
        openCredits(machine);
        game->step();
        const long opened = std::count(game->sounds().begin(), game->sounds().end(), std::string(openSound));
        c.send(*game);
        game->step();
        EXPECT_EQ(game->state<MainMenu>() != nullptr, c.ends) << c.what;
        EXPECT_EQ(std::count(game->sounds().begin(), game->sounds().end(), std::string(openSound)), opened)
            << "no sound of their own";
        if (!c.ends)
            machine.processEvent(Credits::EventGotoMainMenu());
        ASSERT_NE(game->state<MainMenu>(), nullptr);
    }

    openCredits(machine);
    StateLiveness owner;
    std::vector<std::string> heard;
    machine.processEvent(FsmEvents::MouseEvent(4, 5, 5));
    machine.addPrioritizedHandler(makePrioritizedHandler(
        2, owner, [&heard] { heard.push_back("handled"); return true; }, [&heard] { heard.push_back("skipped"); }));
    machine.runPrioritizedHandlers();
    EXPECT_EQ(heard, std::vector<std::string>{"skipped"});
    currentCursorRequest() = CursorRequest();
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
}

// Broken or incomplete data still gives credits that show and end.
TEST_F(CreditsScreen, BrokenDataStillGivesCreditsThatShowAndEnd)
{
    for (const char* folder : {"credits_unparsable", "credits_no_speed"})
    {
        SCOPED_TRACE(folder);
        mount({folder});
        Fsm& machine = start(GameDriver::oneProfile());
        const Credits& credits = openCredits(machine);
        EXPECT_EQ(credits.getScrollSpeed(), 50.0);
        EXPECT_EQ(credits.getStartTop(), 768);
        game->step();
        update(machine, (768 - credits.getEndY()) / 50.0 + 0.1);
        EXPECT_NE(game->state<MainMenu>(), nullptr);
    }
    EXPECT_EQ(CreditsConfig::read("/credits/no_such_file.xml").pixelsPerSecond, 50.0);

    // A finite speed far beyond the screen is read as it stands and ends the credits at the first frame.
    mount({"credits_huge_speed"});
    Fsm& machine = start(GameDriver::oneProfile());
    EXPECT_EQ(openCredits(machine).getScrollSpeed(), 1e300);
    game->step(2);
    EXPECT_NE(game->state<MainMenu>(), nullptr);
}

// Through the main menu's button, drawn with the background below and the overlay on top, and back by a
// click.
TEST_F(CreditsScreen, TheMainMenuButtonShowsThemAndAClickReturns)
{
    start(GameDriver::oneProfile());
    clickOn<MainMenu>("credits");
    ASSERT_NE(game->state<Credits>(), nullptr);
    game->moveMouse(5, 5);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    // The overlay's top band is nearly opaque in its own dark blue.
    const std::uint32_t top = DrawRig::rgb(frame.at(512, 3));
    EXPECT_LT(std::abs(int((top >> 16) & 0xFF) - 11), 12) << std::hex << top;
    EXPECT_LT(std::abs(int(top & 0xFF) - 32), 12) << std::hex << top;
    // The title shows from the first frames on, through the bottom band, not after seconds of a dark screen.
    int brightest = 0;
    for (int y = 690; y < 768; ++y)
        for (int x = 312; x < 712; ++x)
        {
            const std::uint32_t pixel = DrawRig::rgb(frame.at(x, y));
            brightest = std::max(brightest, int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF));
        }
    EXPECT_GT(brightest, 300) << "the title is drawn in the first frames";
    game->click(500, 400);
    game->step();
    EXPECT_NE(game->state<MainMenu>(), nullptr);
}

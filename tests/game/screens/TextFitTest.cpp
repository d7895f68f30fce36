/*
 * Checks that each text of the sample's string table and catalogue fits the box the game shows it
 * in. Setup loads the sample's catalogue and fonts and reads strings.xml into ordered key/text
 * pairs. misfit() wraps a text with the engine's own measuring and compares its lines, widest line
 * and height with a box and an optional line limit. Helpers gather texts from the string table,
 * the sample's Lua scripts and its XML, cutscene and GUI files. The last test checks that every
 * string key and every catalogue id is claimed by one of the checks.
 */
#include "game/screens/Hint.h"

#include "engine/core/FileRead.h"
#include "engine/core/GetTextExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Tooltip.h"
#include "support/DrawRig.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Every text of the sample's string table, laid out with the sample's fonts and the engine's wrapping
// in the box the game shows it in. A text that does not fit is named with the lines it needs.
class TextFit : public DrawTest
{
protected:
    // The localization folder is mounted so that the catalogue file can be found by name.
    TextFit() { folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/../../sample/localization"}; }

    void SetUp() override
    {
        DrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        // Every expandText call below turns "%id%" spans into the catalogue's texts, so the
        // catalogue must load first.
        ASSERT_TRUE(GetTextExt::instance().load("mirewick.mo"));
        scene.reset(new SceneGame(*window, "scene_hints", true));
        // Read after the catalogue and fonts are in place; a failed assertion here stops the test
        // body.
        readStringTable();
    }

    void TearDown() override
    {
        // The scene and the cached bubble configurations go before the fonts that they use.
        scene.reset();
        Hint::forgetConfigurations();
        GetTextExt::instance().load("no-such-catalogue.mo"); // the next tests start without texts
        fontMan = nullptr;
        fonts.reset();
        DrawTest::TearDown();
    }

    // The string table's keys and texts in document order, as the game reads them.
    void readStringTable()
    {
        // The string table is read from the mounted tree, so a null result means the file is
        // absent.
        const std::unique_ptr<char[]> text = readFileText("/strings.xml");
        ASSERT_TRUE(text);
        TiXmlDocument document;
        document.Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(document.Error());
        // The root element's own name is left out of the keys, which start at its children.
        addStrings(document.RootElement(), "");
        ASSERT_FALSE(strings.empty());
    }

    void addStrings(const TiXmlElement* parent, const std::string& prefix)
    {
        for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            // Keys join element names with "/": <puzzles><sail><congratulations
            // text=""/></sail></puzzles> gives "puzzles/sail/congratulations".
            const std::string key = prefix + child->ValueStr();
            if (const char* value = child->Attribute("text"))
                strings.emplace_back(key, value);
            // The recursion runs whether or not the element had a text, so a text-bearing element
            // can still have keyed children.
            addStrings(child, key + "/");
        }
    }

    // The texts whose keys match.
    std::vector<std::pair<std::string, std::string>> stringsMatching(const std::regex& pattern) const
    {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& entry : strings)
            if (std::regex_match(entry.first, pattern))
                found.push_back(entry);
        return found;
    }

    // The ids the sample's scripts show in dialogs ("%id%" inside a show...Dialog call), by the dialog's
    // kind: those texts are laid out by the dialog, not by the message bubble.
    static std::multimap<std::string, std::string> idsShownInDialogs()
    {
        // Names are compared in full, so "showMessageDialog" does not also catch
        // "showMessageDialogWithImage".
        static const std::pair<const char*, const char*> kinds[] = {
            {"showMessageDialogWithImage", "message_with_image"},
            {"showMessageDialog", "message"},
            {"showTalkingFaceDialog", "talking_face"},
            {"showConfirmationDialog", "confirmation"},
        };
        std::multimap<std::string, std::string> ids;
        // The call pattern captures the function name and the first argument up to its closing
        // quote, and only when that argument is a quoted literal.
        const std::regex call("(show[A-Za-z]*Dialog[A-Za-z]*)\\(\\s*['\"]([^'\"]*)");
        const std::regex id("%([a-z0-9_]+)%");
        // Scans the resource folder on disk, not the mounted tree.
        for (const auto& file : std::filesystem::recursive_directory_iterator(DrawRig::sampleResources()))
        {
            if (file.path().extension() != ".lua")
                continue;
            std::ifstream in(file.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator at(source.begin(), source.end(), call), end; at != end; ++at)
            {
                // A name missing from the table keeps "unknown dialog" in its kind, so it shows up
                // in the dialog test's trace.
                std::string kind = "unknown dialog " + (*at)[1].str();
                for (const auto& known : kinds)
                    if ((*at)[1] == known.first)
                        kind = known.second;
                const std::string argument = (*at)[2];
                // A default-constructed std::sregex_iterator is the end for any range, so the
                // outer end serves here too.
                for (std::sregex_iterator inner(argument.begin(), argument.end(), id); inner != end; ++inner)
                    ids.emplace(kind, (*inner)[1]);
            }
        }
        return ids;
    }

    // The string table's text of the key, "%key%" spans as they stand.
    std::string stringOf(const std::string& key) const
    {
        for (const auto& entry : strings)
            if (entry.first == key)
                return entry.second;
        // Callers treat an empty result as "no text".
        return std::string();
    }

    // How a text lies in a box of `width` x `height` with the font at the line height: empty when it
    // fits, else what is wrong.
    static std::string misfit(const std::wstring& text, Font& font, float width, float height, float lineHeight,
                              boost::optional<int> lineLimit)
    {
        // The line count comes from the engine's own wrapping at this width.
        const unsigned lines = countTextLines(text, font, width);
        const BoundingBox box = measureText(text, font, width, boost::none, lineHeight);
        // A word that cannot be wrapped makes the measured width exceed the box.
        const float usedWidth = box.maximum.x - box.minimum.x;
        // The height is taken as lines times the given line height, so a caller can pass a scaled
        // line height.
        const float usedHeight = static_cast<float>(lines) * lineHeight;
        std::string wrong;
        if (lineLimit && static_cast<int>(lines) > *lineLimit)
            wrong += std::to_string(lines) + " lines in a box of " + std::to_string(*lineLimit) + "; ";
        // The half-pixel allowance absorbs rounding in the measured box.
        if (usedWidth > width + 0.5f)
            wrong += "a word " + std::to_string(static_cast<int>(usedWidth)) + " px wide in " +
                     std::to_string(static_cast<int>(width)) + "; ";
        if (usedHeight > height + 0.5f)
            wrong += std::to_string(lines) + " lines (" + std::to_string(static_cast<int>(usedHeight)) +
                     " px) in a height of " + std::to_string(static_cast<int>(height)) + "; ";
        // Every problem found is joined with "; ", and an empty result means the text fits.
        return wrong;
    }

    // Shows every text in a bubble of that kind and lists those that do not fit.
    std::vector<std::string> bubbleMisfits(int kind, const std::vector<std::pair<std::string, std::string>>& texts)
    {
        // One bubble is reused, and each show() replaces its text and layout.
        Hint bubble(*scene, kind);
        std::vector<std::string> misfits;
        for (const auto& entry : texts)
        {
            bubble.show(entry.second);
            const SceneText& node = bubble.text();
            // A bubble without a font cannot be measured, so the whole check reports that one
            // problem.
            Font* font = node.getFont();
            if (!font)
                return {"the bubble has no font"};
            // The bubble is given the raw text, but the measurement needs the expanded one.
            const std::wstring wide = GetTextExt::instance().expandText(entry.second);
            const std::string wrong = misfit(wide, *font, node.getWidth(), node.getHeight(),
                                             font->getLineHeight() * node.getLineSpacing(), bubble.lineLimit());
            if (!wrong.empty())
                misfits.push_back(entry.first + ": " + wrong);
        }
        return misfits;
    }

    // Each kind of dialog with the texts shown in it: those the scripts name, and those of the game.
    std::multimap<std::string, std::string> dialogTexts() const
    {
        std::multimap<std::string, std::string> texts;
        for (const auto& shown : idsShownInDialogs())
            texts.emplace(shown.first, "%" + shown.second + "%");
        for (const auto& entry : stringsMatching(std::regex("hobs/[^/]+/congratulations")))
            texts.emplace("message_with_image", entry.second);
        texts.emplace("message", stringOf("puzzles/sail/congratulations"));
        texts.emplace("confirmation", stringOf("dialogs/common/skip_puzzle_confirmation"));
        return texts;
    }

    // The ids of the catalogue ("%id%" spans) in a text.
    static std::set<std::string> idsIn(const std::string& text)
    {
        std::set<std::string> ids;
        // Unlike the script scan, ids here may contain capitals.
        const std::regex id("%([A-Za-z0-9_]+)%");
        for (std::sregex_iterator at(text.begin(), text.end(), id), end; at != end; ++at)
            ids.insert((*at)[1]);
        return ids;
    }

    // A sample data file, parsed; null when it cannot be read.
    static std::unique_ptr<TiXmlDocument> readXml(const std::string& path)
    {
        const std::unique_ptr<char[]> text = readFileText(path);
        if (!text)
            return nullptr;
        std::unique_ptr<TiXmlDocument> document(new TiXmlDocument);
        document->Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
        // A parse error is treated the same as a missing file.
        if (document->Error())
            return nullptr;
        return document;
    }

    // The sample's files below a folder of its resources with that extension, as paths of the mounted tree.
    static std::vector<std::string> sampleFiles(const std::string& folder, const std::string& extension)
    {
        std::vector<std::string> paths;
        for (const auto& file :
             std::filesystem::recursive_directory_iterator(DrawRig::sampleResources() + "/" + folder))
            if (file.path().extension() == extension)
                paths.push_back(
                    "/" + std::filesystem::relative(file.path(), DrawRig::sampleResources()).generic_string());
        // Sorted because the directory walk's order is unspecified.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Every label of a layout whose text comes from the catalogue, with its place on the screen.
    struct PlacedLabel
    {
        const Gui::Label* label;
        float x;
        float y;
    };
    static std::vector<PlacedLabel> catalogueLabels(Gui::GuiRoot& root)
    {
        std::vector<PlacedLabel> labels;
        // The stack holds each widget with its parent's absolute origin.
        std::vector<std::pair<const Gui::Widget*, std::pair<float, float>>> open{{&root.getRootWidget(), {0.0f, 0.0f}}};
        while (!open.empty())
        {
            const auto entry = open.back();
            open.pop_back();
            // A widget's offsets are added to its parent's origin, which gives its place on the
            // screen.
            const float x = entry.second.first + static_cast<float>(entry.first->getX());
            const float y = entry.second.second + static_cast<float>(entry.first->getY());
            for (const Gui::Widget* child : entry.first->getChildren())
                open.push_back({child, {x, y}});
            const auto* label = dynamic_cast<const Gui::Label*>(entry.first);
            // Only labels with a font whose text has a "%" are treated as catalogue texts.
            if (label && label->getFont() && label->getText().find('%') != std::string::npos)
                labels.push_back({label, x, y});
        }
        return labels;
    }

    // The tooltip texts of objects: the inventory's names and the minigames' own tooltips.
    std::vector<std::pair<std::string, std::string>> tooltipTexts() const
    {
        // This matches "inventory/<name>" keys, or three-level keys whose third part is
        // "tooltips".
        return stringsMatching(std::regex("inventory/[^/]+|[^/]+/[^/]+/tooltips/[^/]+"));
    }

    // The names of the hidden-object rounds' items as the list shows them: a name with more than one
    // piece carries the count of the pieces left, at most all of them.
    static std::vector<std::pair<std::string, std::string>> hobItemNames()
    {
        std::vector<std::pair<std::string, std::string>> names;
        for (const std::string& path : sampleFiles("hobs", ".xml"))
        {
            const std::unique_ptr<TiXmlDocument> document = readXml(path);
            // A missing file, a parse error or a missing root all give a null groups element, and
            // the file is skipped.
            const TiXmlElement* groups = document && document->RootElement()
                                             ? document->RootElement()->FirstChildElement("groups")
                                             : nullptr;
            if (!groups)
                continue;
            std::map<std::string, unsigned> pieces;
            // A named object is one piece; a named complex has a piece for each object in it.
            for (const TiXmlElement* group = groups->FirstChildElement(); group; group = group->NextSiblingElement())
                for (const TiXmlElement* item = group->FirstChildElement(); item; item = item->NextSiblingElement())
                {
                    const char* name = item->Attribute("name");
                    if (!name)
                        continue;
                    unsigned count = 1;
                    // A complex counts its object children, so one with three objects is three
                    // pieces and shows as "name (3)".
                    if (item->ValueStr() == "complex")
                    {
                        count = 0;
                        for (const TiXmlElement* piece = item->FirstChildElement("object"); piece;
                             piece = piece->NextSiblingElement("object"))
                            ++count;
                    }
                    // The same name in several groups adds up across them.
                    pieces[name] += count;
                }
            for (const auto& entry : pieces)
                names.emplace_back(path + " " + entry.first,
                                   entry.second >= 2 ? entry.first + " (" + std::to_string(entry.second) + ")"
                                                     : entry.first);
        }
        return names;
    }

    // The spell book's ingredient lines: key, string-table key, and the place on the double page.
    struct IngredientLine
    {
        std::string file;
        std::string key;
        float x;
        float y;
    };
    static std::vector<IngredientLine> ingredientLines()
    {
        std::vector<IngredientLine> lines;
        for (const std::string& path : sampleFiles("spellbook", ".xml"))
        {
            const std::unique_ptr<TiXmlDocument> document = readXml(path);
            if (!document || !document->RootElement())
                continue;
            for (const TiXmlElement* ingredient = document->RootElement()->FirstChildElement("ingredient"); ingredient;
                 ingredient = ingredient->NextSiblingElement("ingredient"))
            {
                double x = 0.0;
                double y = 0.0;
                const char* key = ingredient->Attribute("text");
                // TinyXML's double overload returns null when the attribute is absent, so an
                // ingredient missing any of the three is skipped.
                if (key && ingredient->Attribute("x", &x) && ingredient->Attribute("y", &y))
                    lines.push_back({path, key, static_cast<float>(x), static_cast<float>(y)});
            }
        }
        return lines;
    }

    // The lines the cutscenes show ("msg" of their text actions).
    static std::vector<std::pair<std::string, std::string>> cutsceneLines()
    {
        std::vector<std::pair<std::string, std::string>> lines;
        for (const std::string& path : sampleFiles("cutscenes", ".csc"))
        {
            const std::unique_ptr<TiXmlDocument> document = readXml(path);
            // Elements are walked depth-first from the root, so text actions at any depth are
            // found.
            std::vector<const TiXmlElement*> open;
            if (document && document->RootElement())
                open.push_back(document->RootElement());
            while (!open.empty())
            {
                const TiXmlElement* element = open.back();
                open.pop_back();
                for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
                    open.push_back(child);
                if (element->ValueStr() == "text" && element->Attribute("msg"))
                    lines.emplace_back(path, element->Attribute("msg"));
            }
        }
        return lines;
    }

    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<SceneGame> scene;
    // Key/text pairs of the string table in document order, filled by readStringTable().
    std::vector<std::pair<std::string, std::string>> strings;
};

// What each kind of box shows, by string-table key.
const char* const messageKeys = "(puzzles|spellmixing)/[^/]+/hints/[^/]+|locations/[^/]+/[^/]+|hobs/[^/]+/[^/]+|"
                                "dialogs/common/cannot_skip_puzzle_yet";
const char* const descriptionKeys = "hints/[^/]+/[^/]+/[^/]+";
const char* const placeKeys = "hints/[^/]+";
const char* const stepKeys = "hints/[^/]+/[^/]+";
const char* const riddleKey = "puzzles/sort_apothecary_items/riddle";

// Each line goes on its own indented line of the failure message.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}
}

TEST_F(TextFit, EveryMessageFitsTheMessageBubble)
{
    // What minigames, scripts and screens say in the message bubble.
    const std::vector<std::pair<std::string, std::string>> candidates = stringsMatching(std::regex(messageKeys));
    std::set<std::string> inDialogs;
    for (const auto& shown : idsShownInDialogs())
        inDialogs.insert(shown.second);
    // The dialog filter below rests on the script scan, so a known dialog id must be found.
    ASSERT_TRUE(inDialogs.count("square_note")) << "the square's note is a dialog";
    std::vector<std::pair<std::string, std::string>> messages;
    for (const auto& entry : candidates)
    {
        // A text that is exactly "%id%" of a dialog id is laid out by the dialog. The size check
        // keeps substr from running on texts of two or fewer characters.
        const bool dialog = entry.second.size() > 2 && inDialogs.count(entry.second.substr(1, entry.second.size() - 2));
        // Congratulations keys are left out here; the dialog test measures those that
        // dialogTexts() lists.
        const bool congratulations = entry.first.find("congratulations") != std::string::npos;
        if (!dialog && !congratulations)
            messages.push_back(entry);
    }
    // A lower bound, so that a broken pattern that matches almost nothing cannot pass.
    ASSERT_GT(messages.size(), 150u);
    const std::vector<std::string> misfits = bubbleMisfits(Hint::TextMessage, messages);
    EXPECT_TRUE(misfits.empty()) << "texts that spill over the message bubble:" << joined(misfits);
}

TEST_F(TextFit, EveryHintDescriptionFitsItsBubble)
{
    const std::vector<std::pair<std::string, std::string>> descriptions =
        stringsMatching(std::regex(descriptionKeys));
    // As above, a floor guards against a pattern that matches too little.
    ASSERT_GT(descriptions.size(), 30u);
    const std::vector<std::string> misfits = bubbleMisfits(Hint::HintDescription, descriptions);
    EXPECT_TRUE(misfits.empty()) << "hint descriptions that spill over their bubble:" << joined(misfits);
}

TEST_F(TextFit, EveryPlaceAndStepOfTheHintChoiceFitsItsCaption)
{
    std::unique_ptr<Gui::GuiRoot> hud = Gui::createGuiRoot(*window, "hud", "/hud/location/hud.gui");
    struct Caption
    {
        const char* keys;
        const char* label;
    } const captions[] = {
        {placeKeys, "label_hint_objective_1"},
        {stepKeys, "label_hint_1_1"},
    };
    std::vector<std::string> misfits;
    for (const Caption& caption : captions)
    {
        SCOPED_TRACE(caption.label);
        const auto* label = dynamic_cast<const Gui::Label*>(
            hud->getRootWidget().findWidget(Name<Gui::Widget>(caption.label).withInstance(-1), false));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->getFont(), nullptr);
        // A caption with no texts would check nothing, so that stops this caption.
        const std::vector<std::pair<std::string, std::string>> texts = stringsMatching(std::regex(caption.keys));
        ASSERT_FALSE(texts.empty());
        for (const auto& entry : texts)
        {
            const std::wstring wide = GetTextExt::instance().expandText(entry.second);
            Font& font = *label->getFont();
            const std::string wrong = misfit(wide, font, static_cast<float>(label->getWidth()),
                                             static_cast<float>(label->getHeight()), font.getLineHeight(), 1);
            if (!wrong.empty())
                misfits.push_back(entry.first + ": " + wrong);
        }
    }
    EXPECT_TRUE(misfits.empty()) << "hint choice captions that do not fit:" << joined(misfits);
}

TEST_F(TextFit, EveryDialogTextFitsAboveItsButtons)
{
    const std::multimap<std::string, std::string> texts = dialogTexts();
    ASSERT_GT(texts.size(), 8u);

    std::vector<std::string> misfits;
    // upper_bound steps from the first entry of one kind to the first entry of the next.
    for (auto kind = texts.begin(); kind != texts.end(); kind = texts.upper_bound(kind->first))
    {
        SCOPED_TRACE(kind->first);
        // The layout path is built from the kind's name.
        std::unique_ptr<Gui::GuiRoot> dialog =
            Gui::createGuiRoot(*window, "dialog", "/dialogs/" + kind->first + "/layout.gui");
        Gui::Widget& root = dialog->getRootWidget();
        const auto* prompt =
            dynamic_cast<const Gui::Label*>(root.findWidget(Name<Gui::Widget>("prompt").withInstance(-1), false));
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->getFont(), nullptr);
        // The search starts at the 768 px window height, and the topmost button found lowers it.
        int buttonsTop = 768;
        for (const char* button : {"button_ok", "button_next", "button_yes", "button_no"})
            if (const Gui::Widget* found = root.findWidget(Name<Gui::Widget>(button).withInstance(-1), false))
                buttonsTop = std::min(buttonsTop, found->getY());
        Font& font = *prompt->getFont();
        const auto range = texts.equal_range(kind->first);
        for (auto text = range.first; text != range.second; ++text)
        {
            // A message's pages follow one another, each with its time: "page|ms|page".
            const std::wstring all = GetTextExt::instance().expandText(text->second);
            std::wstring::size_type from = 0;
            // Pieces alternate page, time, page. For "a|3000|b" the pages are "a" and "b". Because
            // the loop runs while from <= size, the piece after the last bar is still measured.
            for (bool page = true; from <= all.size(); page = !page)
            {
                // When no bar is left, find gives npos, which is clamped to the end of the text.
                const std::wstring::size_type bar = std::min(all.find(L'|', from), all.size());
                if (page)
                {
                    const std::string wrong =
                        misfit(all.substr(from, bar - from), font, static_cast<float>(prompt->getWidth()),
                               static_cast<float>(buttonsTop - prompt->getY()), font.getLineHeight(), boost::none);
                    if (!wrong.empty())
                        misfits.push_back(kind->first + " " + text->second + ": " + wrong);
                }
                from = bar + 1;
            }
        }
    }
    EXPECT_TRUE(misfits.empty()) << "dialog texts that run into their buttons:" << joined(misfits);
}

TEST_F(TextFit, EveryBookPageTextStaysOnItsParchment)
{
    // The books' picture is parchment inside a 24 px cover, with the spine between 446 and 454. The
    // spell book lays a double page out in the picture's pixels; the plant book lays each page out on
    // its own, the right one 430 px further.
    struct Book
    {
        const char* folder;
        bool doublePage;
    } const books[] = {{"spellbook", true}, {"plantbook", false}};
    const float top = 24.0f;
    const float bottom = 596.0f;
    std::vector<std::string> misfits;
    unsigned labels = 0;
    for (const Book& book : books)
        for (const auto& file :
             std::filesystem::recursive_directory_iterator(DrawRig::sampleResources() + "/" + book.folder))
        {
            if (file.path().extension() != ".gui")
                continue;
            const std::string path =
                "/" + std::filesystem::relative(file.path(), DrawRig::sampleResources()).generic_string();
            std::unique_ptr<Gui::GuiRoot> page = Gui::createGuiRoot(*window, "page", path);
            std::vector<const Gui::Widget*> open{&page->getRootWidget()};
            while (!open.empty())
            {
                const Gui::Widget* widget = open.back();
                open.pop_back();
                for (const Gui::Widget* child : widget->getChildren())
                    open.push_back(child);
                const auto* label = dynamic_cast<const Gui::Label*>(widget);
                if (!label || !label->getFont() || label->getText().find('%') == std::string::npos)
                    continue;
                ++labels;
                Font& font = *label->getFont();
                const std::wstring wide = GetTextExt::instance().expandText(label->getText());
                const float x = static_cast<float>(label->getX());
                const float y = static_cast<float>(label->getY());
                // On the spell book, a label at x 450 or more is on the right page, which ends at
                // 876. Every other label ends at the spine's left edge, 446.
                const float pageRight = book.doublePage && x >= 450.0f ? 876.0f : 446.0f;
                // An auto-width label may run to its page's edge, and a fixed width is capped
                // there too.
                const float width = label->isAutoWidth() ? pageRight - x : static_cast<float>(label->getWidth());
                const std::string wrong = misfit(wide, font, std::min(width, pageRight - x),
                                                 std::max(0.0f, bottom - std::max(y, top)), font.getLineHeight(),
                                                 boost::none);
                // A label that starts left of the 24 px cover is flagged even if its text fits.
                if (!wrong.empty() || x < top)
                    misfits.push_back(path + " " + label->getText() + ": " + wrong);
            }
        }
    // A floor so that a walk that finds no labels cannot pass.
    EXPECT_GT(labels, 10u);
    EXPECT_TRUE(misfits.empty()) << "book texts that run off their page:" << joined(misfits);
}

TEST_F(TextFit, TheCabinetsRiddleFitsItsEnlargedSheet)
{
    // The cabinet writes its riddle on the enlarged sheet in a box 200 px narrower and 100 px lower than
    // the sheet, with its lines at 0.7 of the riddle font's line height.
    const std::unique_ptr<TiXmlDocument> config = readXml("/minigames/sort_apothecary_items/_config.xml");
    const std::unique_ptr<TiXmlDocument> layout = readXml("/minigames/sort_apothecary_items/layout.xml");
    ASSERT_TRUE(config && layout);
    // A TiXmlHandle chain gives null at the first missing link rather than failing.
    const TiXmlElement* riddle =
        TiXmlHandle(config->RootElement()).FirstChild("sort_apothecary_items").FirstChild("riddle").ToElement();
    ASSERT_NE(riddle, nullptr);
    ASSERT_NE(riddle->Attribute("font"), nullptr);
    const TiXmlElement* size = nullptr;
    for (const TiXmlElement* object = layout->RootElement()->FirstChildElement("object"); object;
         object = object->NextSiblingElement("object"))
        if (object->Attribute("name") && std::string(object->Attribute("name")) == "sheet_zoomed")
            size = object->FirstChildElement("size");
    ASSERT_NE(size, nullptr) << "the enlarged sheet's size";
    double sheetWidth = 0.0;
    double sheetHeight = 0.0;
    ASSERT_TRUE(size->Attribute("width", &sheetWidth) && size->Attribute("height", &sheetHeight));

    const boost::intrusive_ptr<Font> font = fontMan->get(riddle->Attribute("font"));
    ASSERT_TRUE(font);
    const std::string text = stringOf(riddleKey);
    ASSERT_FALSE(text.empty());
    const std::string wrong =
        misfit(GetTextExt::instance().expandText(text), *font, static_cast<float>(sheetWidth) - 200.0f,
               static_cast<float>(sheetHeight) - 100.0f, font->getLineHeight() * 0.7f, boost::none);
    EXPECT_TRUE(wrong.empty()) << "the riddle runs off its sheet: " << wrong;
}

TEST_F(TextFit, EveryTooltipAndTutorialBubbleStaysOnTheScreen)
{
    // Both are one line in a box that grows with it, kept inside the screen's width: a tooltip goes
    // above or below any point, a tutorial bubble stands at its own point.
    const float screenWidth = 1024.0f;
    const float screenHeight = 768.0f;
    // One tooltip box is reused, and each show() places it anew.
    Tooltip box(*scene, false);
    std::vector<std::string> misfits;
    const auto outside = [&box, screenWidth, screenHeight]() {
        // The first piece's position is taken as the box's top-left corner.
        const Math::Vector3& at = box.piece(0).getPosition();
        const SceneObject2d& arrow = box.arrow();
        const float top = std::min(at.y, at.y + arrow.getPosition().y);
        // The arrow's position is relative to the box, so the vertical extent covers both the box
        // and the arrow.
        const float bottom = std::max(at.y + box.boxHeight(), at.y + arrow.getPosition().y + arrow.getHeight());
        std::string wrong;
        if (box.boxWidth() > screenWidth || at.x < 0.0f || at.x + box.boxWidth() > screenWidth)
            wrong += "a box " + std::to_string(static_cast<int>(box.boxWidth())) + " px wide at x " +
                     std::to_string(static_cast<int>(at.x)) + "; ";
        if (top < 0.0f || bottom > screenHeight)
            wrong += "from y " + std::to_string(static_cast<int>(top)) + " to " +
                     std::to_string(static_cast<int>(bottom)) + "; ";
        return wrong;
    };

    const std::vector<std::pair<std::string, std::string>> tooltips = tooltipTexts();
    ASSERT_GT(tooltips.size(), 40u);
    for (const auto& entry : tooltips)
        for (const std::pair<int, int>& point : {std::make_pair(512, 40), std::make_pair(512, 740)})
        {
            box.show(point.first, point.second, entry.second);
            const std::string wrong = outside();
            if (!wrong.empty())
                misfits.push_back(entry.first + ": " + wrong);
        }
    for (int type = 0; type < FsmStates::GameplayScenario::bubbleTypeCount; ++type)
    {
        const std::string key = FsmStates::GameplayScenario::bubbleTextKey(type);
        const std::string text = stringOf(key);
        if (text.empty())
        {
            // A tutorial bubble key with no string-table text is reported rather than measured.
            misfits.push_back(key + ": no text");
            continue;
        }
        // The bubble's coordinates are truncated to whole pixels, as show() takes ints.
        box.show(static_cast<int>(FsmStates::GameplayScenario::bubbleX(type)),
                 static_cast<int>(FsmStates::GameplayScenario::bubbleY(type)), text);
        const std::string wrong = outside();
        if (!wrong.empty())
            misfits.push_back(key + ": " + wrong);
    }
    EXPECT_TRUE(misfits.empty()) << "tooltips and tutorial bubbles that leave the screen:" << joined(misfits);
}

TEST_F(TextFit, EveryLabelOfTheMenusHudAndDialogsFitsItsBox)
{
    // A label of a fixed width wraps inside it; one that grows with its text is one line up to the
    // screen's edge.
    std::vector<std::string> misfits;
    unsigned labels = 0;
    for (const char* folder : {"menu", "hud", "dialogs", "loading", "carriage", "cutscenes", "gui"})
        for (const std::string& path : sampleFiles(folder, ".gui"))
        {
            std::unique_ptr<Gui::GuiRoot> root = Gui::createGuiRoot(*window, "layout", path);
            for (const PlacedLabel& placed : catalogueLabels(*root))
            {
                ++labels;
                const Gui::Label& label = *placed.label;
                Font& font = *label.getFont();
                // An auto-width label may grow to the screen's right edge and is held to one line
                // below. An auto-height label may reach the bottom.
                const float width =
                    label.isAutoWidth() ? 1024.0f - placed.x : static_cast<float>(label.getWidth());
                const float height =
                    label.isAutoHeight() ? 768.0f - placed.y : static_cast<float>(label.getHeight());
                const std::string wrong =
                    misfit(GetTextExt::instance().expandText(label.getText()), font, width, height,
                           font.getLineHeight(), label.isAutoWidth() ? boost::optional<int>(1) : boost::none);
                // A label placed off the top or left of the screen is flagged even if its text
                // fits.
                if (!wrong.empty() || placed.x < 0.0f || placed.y < 0.0f)
                    misfits.push_back(path + " " + label.getText() + ": " + wrong);
            }
        }
    // A floor so that a walk that finds no labels cannot pass.
    EXPECT_GT(labels, 20u);
    EXPECT_TRUE(misfits.empty()) << "labels whose text does not fit:" << joined(misfits);
}

TEST_F(TextFit, EveryHiddenObjectNameFitsItsColumnOfTheList)
{
    const std::unique_ptr<TiXmlDocument> config = readXml("/hobs/_config.xml");
    ASSERT_TRUE(config);
    const TiXmlElement* columns = config->RootElement()->FirstChildElement("groupnames");
    const TiXmlElement* fontElement = config->RootElement()->FirstChildElement("font");
    ASSERT_TRUE(columns && fontElement && fontElement->Attribute("src"));
    double stride = 0.0;
    // The column stride is the width available to a name.
    ASSERT_TRUE(columns->Attribute("stridex", &stride));
    const boost::intrusive_ptr<Font> font = fontMan->get(fontElement->Attribute("src"));
    ASSERT_TRUE(font);

    const std::vector<std::pair<std::string, std::string>> names = hobItemNames();
    ASSERT_GT(names.size(), 20u);
    std::vector<std::string> misfits;
    for (const auto& entry : names)
    {
        // One line that ends before the next column begins.
        const std::string wrong = misfit(GetTextExt::instance().expandText(entry.second), *font,
                                         static_cast<float>(stride), font->getLineHeight(), font->getLineHeight(), 1);
        if (!wrong.empty())
            misfits.push_back(entry.first + ": " + wrong);
    }
    EXPECT_TRUE(misfits.empty()) << "item names that run into the next column:" << joined(misfits);
}

TEST_F(TextFit, EveryIngredientLineOfTheSpellBookStaysOnItsPage)
{
    // One line from its place on the double page, up to the parchment's edge of that page.
    const boost::intrusive_ptr<Font> font = fontMan->get("fonts/spell_book_ingredient");
    ASSERT_TRUE(font);
    const std::vector<IngredientLine> lines = ingredientLines();
    ASSERT_GT(lines.size(), 10u);
    std::vector<std::string> misfits;
    for (const IngredientLine& line : lines)
    {
        // The same page rule as the spell book's labels: x 450 or more is the right page, which
        // ends at 876, and otherwise the edge is 446.
        const float pageRight = line.x >= 450.0f ? 876.0f : 446.0f;
        const std::string text = stringOf(line.key);
        const std::string wrong =
            text.empty() ? std::string("no text")
                         : misfit(GetTextExt::instance().expandText(text), *font, pageRight - line.x,
                                  596.0f - line.y, font->getLineHeight(), 1);
        // A line above the 24 px cover is flagged even if it fits.
        if (!wrong.empty() || line.y < 24.0f)
            misfits.push_back(line.file + " " + line.key + ": " + wrong);
    }
    EXPECT_TRUE(misfits.empty()) << "ingredient lines that run off their page:" << joined(misfits);
}

TEST_F(TextFit, EveryCutsceneLineFitsTheScreenOnOneLine)
{
    const boost::intrusive_ptr<Font> font = fontMan->get("/fonts/cutscene");
    ASSERT_TRUE(font);
    const std::vector<std::pair<std::string, std::string>> lines = cutsceneLines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> misfits;
    for (const auto& line : lines)
    {
        // A cutscene line is one line across the full 1024 px width.
        const std::string wrong = misfit(GetTextExt::instance().expandText(line.second), *font, 1024.0f,
                                         font->getLineHeight(), font->getLineHeight(), 1);
        if (!wrong.empty())
            misfits.push_back(line.first + " " + line.second + ": " + wrong);
    }
    EXPECT_TRUE(misfits.empty()) << "cutscene lines wider than the screen:" << joined(misfits);
}

TEST_F(TextFit, EveryTextOfTheCatalogueIsLaidOutByOneOfTheseChecks)
{
    // A text added to the catalogue must be shown in one of the boxes above, or this names it. The
    // credits wrap across the whole screen as they scroll, and the display-mode error goes to the
    // system's own message box: neither has a box of ours to overflow. The menus' buttons carry their
    // words in their pictures, so their texts are not drawn.
    std::set<std::string> ids;
    std::set<std::string> keys;
    // Claiming texts marks their keys and every catalogue id they contain.
    const auto claimKeys = [&](const std::vector<std::pair<std::string, std::string>>& texts) {
        for (const auto& entry : texts)
        {
            keys.insert(entry.first);
            for (const std::string& id : idsIn(entry.second))
                ids.insert(id);
        }
    };
    // Claiming a bare text marks only its ids, as it has no string-table key.
    const auto claimText = [&ids](const std::string& text) {
        for (const std::string& id : idsIn(text))
            ids.insert(id);
    };
    // Credits, system texts and menu buttons are claimed without being measured.
    for (const char* pattern : {messageKeys, descriptionKeys, placeKeys, stepKeys, riddleKey, "credits/[^/]+",
                                "system/[^/]+", "menu/buttons/[^/]+"})
        claimKeys(stringsMatching(std::regex(pattern)));
    claimKeys(tooltipTexts());
    for (int type = 0; type < FsmStates::GameplayScenario::bubbleTypeCount; ++type)
        claimKeys(stringsMatching(std::regex(FsmStates::GameplayScenario::bubbleTextKey(type))));
    for (const auto& entry : dialogTexts())
        claimText(entry.second);
    for (const IngredientLine& line : ingredientLines())
        claimKeys(stringsMatching(std::regex(line.key)));
    for (const auto& entry : hobItemNames())
        claimText(entry.second);
    for (const auto& entry : cutsceneLines())
        claimText(entry.second);
    for (const char* folder : {"menu", "hud", "dialogs", "loading", "carriage", "cutscenes", "gui", "spellbook",
                               "plantbook"})
        for (const std::string& path : sampleFiles(folder, ".gui"))
        {
            std::unique_ptr<Gui::GuiRoot> root = Gui::createGuiRoot(*window, "layout", path);
            for (const PlacedLabel& placed : catalogueLabels(*root))
                claimText(placed.label->getText());
        }
    // A string-table text shown by a label or a dialog is laid out there.
    for (const auto& entry : strings)
    {
        const std::set<std::string> inside = idsIn(entry.second);
        // A string is claimed through its ids only when it has at least one and all of them are
        // claimed. A string with no "%" spans is claimed only by key.
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(),
                                           [&ids](const std::string& id) { return ids.count(id) != 0; }))
            keys.insert(entry.first);
    }

    std::vector<std::string> unchecked;
    for (const auto& entry : strings)
        if (!keys.count(entry.first))
            unchecked.push_back("string " + entry.first);
    // The catalogue source is read from disk, as a plain text file.
    std::ifstream catalogue(MW_TEST_DATA_DIR "/../../script/sample/mirewick.po");
    ASSERT_TRUE(catalogue);
    // The match must span the whole line. The "+" skips the header's empty msgid.
    const std::regex msgid("msgid \"([^\"]+)\"");
    unsigned counted = 0;
    for (std::string line; std::getline(catalogue, line);)
    {
        std::smatch match;
        if (!std::regex_match(line, match, msgid))
            continue;
        ++counted;
        // A catalogue id that no check claimed is listed.
        if (!ids.count(match[1]))
            unchecked.push_back("catalogue " + match[1].str());
    }
    // A floor so that a wrong path or a failed parse, which would list nothing, cannot pass.
    EXPECT_GT(counted, 300u);
    EXPECT_TRUE(unchecked.empty()) << "texts that no check lays out in their box:" << joined(unchecked);
}

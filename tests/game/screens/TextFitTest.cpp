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
#include "engine/scene/SceneText.h"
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
    TextFit() { folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/../../sample/localization"}; }

    void SetUp() override
    {
        DrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        ASSERT_TRUE(GetTextExt::instance().load("mirewick.mo"));
        scene.reset(new SceneGame(*window, "scene_hints", true));
        readStringTable();
    }

    void TearDown() override
    {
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
        const std::unique_ptr<char[]> text = readFileText("/strings.xml");
        ASSERT_TRUE(text);
        TiXmlDocument document;
        document.Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(document.Error());
        addStrings(document.RootElement(), "");
        ASSERT_FALSE(strings.empty());
    }

    void addStrings(const TiXmlElement* parent, const std::string& prefix)
    {
        for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            const std::string key = prefix + child->ValueStr();
            if (const char* value = child->Attribute("text"))
                strings.emplace_back(key, value);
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
        static const std::pair<const char*, const char*> kinds[] = {
            {"showMessageDialogWithImage", "message_with_image"},
            {"showMessageDialog", "message"},
            {"showTalkingFaceDialog", "talking_face"},
            {"showConfirmationDialog", "confirmation"},
        };
        std::multimap<std::string, std::string> ids;
        const std::regex call("(show[A-Za-z]*Dialog[A-Za-z]*)\\(\\s*['\"]([^'\"]*)");
        const std::regex id("%([a-z0-9_]+)%");
        for (const auto& file : std::filesystem::recursive_directory_iterator(DrawRig::sampleResources()))
        {
            if (file.path().extension() != ".lua")
                continue;
            std::ifstream in(file.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator at(source.begin(), source.end(), call), end; at != end; ++at)
            {
                std::string kind = "unknown dialog " + (*at)[1].str();
                for (const auto& known : kinds)
                    if ((*at)[1] == known.first)
                        kind = known.second;
                const std::string argument = (*at)[2];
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
        return std::string();
    }

    // How a text lies in a box of `width` x `height` with the font at the line height: empty when it
    // fits, else what is wrong.
    static std::string misfit(const std::wstring& text, Font& font, float width, float height, float lineHeight,
                              boost::optional<int> lineLimit)
    {
        const unsigned lines = countTextLines(text, font, width);
        const BoundingBox box = measureText(text, font, width, boost::none, lineHeight);
        const float usedWidth = box.maximum.x - box.minimum.x;
        const float usedHeight = static_cast<float>(lines) * lineHeight;
        std::string wrong;
        if (lineLimit && static_cast<int>(lines) > *lineLimit)
            wrong += std::to_string(lines) + " lines in a box of " + std::to_string(*lineLimit) + "; ";
        if (usedWidth > width + 0.5f)
            wrong += "a word " + std::to_string(static_cast<int>(usedWidth)) + " px wide in " +
                     std::to_string(static_cast<int>(width)) + "; ";
        if (usedHeight > height + 0.5f)
            wrong += std::to_string(lines) + " lines (" + std::to_string(static_cast<int>(usedHeight)) +
                     " px) in a height of " + std::to_string(static_cast<int>(height)) + "; ";
        return wrong;
    }

    // Shows every text in a bubble of that kind and lists those that do not fit.
    std::vector<std::string> bubbleMisfits(int kind, const std::vector<std::pair<std::string, std::string>>& texts)
    {
        Hint bubble(*scene, kind);
        std::vector<std::string> misfits;
        for (const auto& entry : texts)
        {
            bubble.show(entry.second);
            const SceneText& node = bubble.text();
            Font* font = node.getFont();
            if (!font)
                return {"the bubble has no font"};
            const std::wstring wide = GetTextExt::instance().expandText(entry.second);
            const std::string wrong = misfit(wide, *font, node.getWidth(), node.getHeight(),
                                             font->getLineHeight() * node.getLineSpacing(), bubble.lineLimit());
            if (!wrong.empty())
                misfits.push_back(entry.first + ": " + wrong);
        }
        return misfits;
    }

    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<SceneGame> scene;
    std::vector<std::pair<std::string, std::string>> strings;
};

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
    const std::vector<std::pair<std::string, std::string>> candidates = stringsMatching(
        std::regex("(puzzles|spellmixing)/[^/]+/hints/[^/]+|locations/[^/]+/[^/]+|hobs/[^/]+/[^/]+|"
                   "dialogs/common/cannot_skip_puzzle_yet"));
    std::set<std::string> inDialogs;
    for (const auto& shown : idsShownInDialogs())
        inDialogs.insert(shown.second);
    ASSERT_TRUE(inDialogs.count("square_note")) << "the square's note is a dialog";
    std::vector<std::pair<std::string, std::string>> messages;
    for (const auto& entry : candidates)
    {
        const bool dialog = entry.second.size() > 2 && inDialogs.count(entry.second.substr(1, entry.second.size() - 2));
        const bool congratulations = entry.first.find("congratulations") != std::string::npos;
        if (!dialog && !congratulations)
            messages.push_back(entry);
    }
    ASSERT_GT(messages.size(), 150u);
    const std::vector<std::string> misfits = bubbleMisfits(Hint::TextMessage, messages);
    EXPECT_TRUE(misfits.empty()) << "texts that spill over the message bubble:" << joined(misfits);
}

TEST_F(TextFit, EveryHintDescriptionFitsItsBubble)
{
    const std::vector<std::pair<std::string, std::string>> descriptions =
        stringsMatching(std::regex("hints/[^/]+/[^/]+/[^/]+"));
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
        {"hints/[^/]+", "label_hint_objective_1"},
        {"hints/[^/]+/[^/]+", "label_hint_1_1"},
    };
    std::vector<std::string> misfits;
    for (const Caption& caption : captions)
    {
        SCOPED_TRACE(caption.label);
        const auto* label = dynamic_cast<const Gui::Label*>(
            hud->getRootWidget().findWidget(Name<Gui::Widget>(caption.label).withInstance(-1), false));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->getFont(), nullptr);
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
    // Each kind of dialog with the texts shown in it: those the scripts name, and those of the game.
    std::multimap<std::string, std::string> texts;
    for (const auto& shown : idsShownInDialogs())
        texts.emplace(shown.first, "%" + shown.second + "%");
    for (const auto& entry : stringsMatching(std::regex("hobs/[^/]+/congratulations")))
        texts.emplace("message_with_image", entry.second);
    texts.emplace("message", stringOf("puzzles/sail/congratulations"));
    texts.emplace("confirmation", stringOf("dialogs/common/skip_puzzle_confirmation"));
    ASSERT_GT(texts.size(), 8u);

    std::vector<std::string> misfits;
    for (auto kind = texts.begin(); kind != texts.end(); kind = texts.upper_bound(kind->first))
    {
        SCOPED_TRACE(kind->first);
        std::unique_ptr<Gui::GuiRoot> dialog =
            Gui::createGuiRoot(*window, "dialog", "/dialogs/" + kind->first + "/layout.gui");
        Gui::Widget& root = dialog->getRootWidget();
        const auto* prompt =
            dynamic_cast<const Gui::Label*>(root.findWidget(Name<Gui::Widget>("prompt").withInstance(-1), false));
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->getFont(), nullptr);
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
            for (bool page = true; from <= all.size(); page = !page)
            {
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
                const float pageRight = book.doublePage && x >= 450.0f ? 876.0f : 446.0f;
                const float width = label->isAutoWidth() ? pageRight - x : static_cast<float>(label->getWidth());
                const std::string wrong = misfit(wide, font, std::min(width, pageRight - x),
                                                 std::max(0.0f, bottom - std::max(y, top)), font.getLineHeight(),
                                                 boost::none);
                if (!wrong.empty() || x < top)
                    misfits.push_back(path + " " + label->getText() + ": " + wrong);
            }
        }
    EXPECT_GT(labels, 10u);
    EXPECT_TRUE(misfits.empty()) << "book texts that run off their page:" << joined(misfits);
}

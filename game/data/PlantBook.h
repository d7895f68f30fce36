#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"

#include <boost/optional.hpp>

#include <memory>
#include <string>
#include <vector>

class RenderWnd;

namespace Gui
{
class GuiRoot;
}

namespace Gamecore
{
// One page of the plant book with its layout "/plantbook/<section>/<page>/page.gui".
class PlantBookPage
{
public:
    // Builds the page's GUI (hidden) on the window under the scene name "scene_plantbook_<name>".
    PlantBookPage(RenderWnd& window, int section, int position, const std::string& name);
    ~PlantBookPage();
    PlantBookPage(const PlantBookPage&) = delete;
    PlantBookPage& operator=(const PlantBookPage&) = delete;

    Gui::GuiRoot& getGuiRoot() const { return *guiRoot; }

    // Place in its section in the file, from 0.
    const int position;
    const Name<PlantBookPage> name;
    // 0 plants, 1 journal.
    const int section;
    const std::string layoutPath;

private:
    std::unique_ptr<Gui::GuiRoot> guiRoot;
};

// The pages of one section. The first `enabledCount` pages are the enabled ones, in the order they
// were enabled; the others follow.
class PlantBookSection : public Serializable
{
public:
    PlantBookSection() = default;
    PlantBookSection(const PlantBookSection&) = delete;
    PlantBookSection& operator=(const PlantBookSection&) = delete;

    // Enables the first page whose name matches by swapping it to the end of the enabled pages;
    // nothing when there is none or it is enabled already.
    void enablePage(const Name<PlantBookPage>& name);

    // The page count, the file positions of the pages in their current order, `enabledCount`. Loading
    // puts the pages into the saved order when the saved positions are a permutation of the section's
    // pages and the count fits; otherwise the section is left in file order with nothing enabled.
    void serialize(SerializeArchive& archive) override;

    // 0 or 1 once read from the file.
    boost::optional<int> index;
    std::vector<std::unique_ptr<PlantBookPage>> pages;
    unsigned int enabledCount = 0;
};

// The plant book's data: two sections of pages, "plants" and "journal", read from
// "/plantbook/plantbook.xml", of which the player sees the enabled pages.
class PlantBook : public ResourceUpdateCallback, public Serializable
{
public:
    // The pages' GUIs are built on the window, which must outlive the book.
    explicit PlantBook(RenderWnd& window);
    ~PlantBook() override;
    PlantBook(const PlantBook&) = delete;
    PlantBook& operator=(const PlantBook&) = delete;

    // Builds both sections again, in file order with nothing enabled, from the optional root
    // "plantbook" and its optional "sections", which must then hold "plants" and "journal" (else
    // TiXmlExt::ElementException, and the sections stay as they were). Each "page" element with a text
    // is a page named by it. A missing or unparsable file gives two empty sections.
    void load();
    // Runs load, whatever the path.
    void reloadFile(const std::string& path) override;

    // `enabled`, then the two sections.
    void serialize(SerializeArchive& archive) override;

    // The book may be opened; set by a script.
    bool enabled = false;
    // [0] plants, [1] journal.
    PlantBookSection sections[2];

private:
    RenderWnd& window;
};
}

/*
 * Reads the plant book's two sections of pages from its data file and keeps the enabled pages of
 * each section in front of the others. load builds both sections in file order and numbers each
 * page by its place among the section's named pages. enablePage swaps a page into the enabled
 * prefix. serialize saves each page's file position in the current order and sorts by file
 * position before rebuilding that order on loading, so saved positions index the file order.
 */
#include "game/data/PlantBook.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "game/data/XmlDataFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>

namespace Gamecore
{
namespace
{
// Indexed by a page's section; also the folder names in each page's layout path.
const char* const sectionNames[2] = {"plants", "journal"};

typedef std::vector<std::unique_ptr<PlantBookPage>> PageList;

// Positions count only pages with a name, so a page skipped for empty text takes no number: text
// elements A, empty, B give A position 0 and B position 1.
PageList readPages(RenderWnd& window, const TiXmlElement* sectionElement, int section)
{
    PageList pages;
    int position = 0;
    for (const TiXmlElement* element = sectionElement->FirstChildElement("page"); element;
         element = TiXmlExt::nextSiblingElement(element))
    {
        // The name is the element's text: without one there is no page to show.
        const char* text = element->GetText();
        if (!text || !*text)
            continue;
        pages.emplace_back(new PlantBookPage(window, section, position++, text));
    }
    return pages;
}

// Undoes the swaps made by enablePage, so that pages[p] is the page whose position is p.
void sortByFilePosition(PageList& pages)
{
    std::sort(pages.begin(), pages.end(), [](const std::unique_ptr<PlantBookPage>& a,
                                             const std::unique_ptr<PlantBookPage>& b) { return a->position < b->position; });
}
} // namespace

PlantBookPage::PlantBookPage(RenderWnd& window, int section, int position, const std::string& name)
    : position(position)
    , name(name)
    , section(section)
    , layoutPath(std::string("/plantbook/") + sectionNames[section] + "/" + name + "/page.gui")
    , guiRoot(Gui::createGuiRoot(window, "scene_plantbook_" + name, layoutPath))
{
}

PlantBookPage::~PlantBookPage() = default;

void PlantBookSection::enablePage(const Name<PlantBookPage>& name)
{
    const auto found = std::find_if(pages.begin(), pages.end(),
        [&name](const std::unique_ptr<PlantBookPage>& page) { return page->name.matches(name); });
    if (found == pages.end())
        return;
    const auto place = static_cast<unsigned int>(found - pages.begin());
    if (place < enabledCount)
        return;
    // Swapping with the first disabled page keeps the enabled prefix in enabling order: with pages
    // A B C D and two enabled, enabling D gives A B D C.
    if (place > enabledCount)
        std::swap(*found, pages[enabledCount]);
    ++enabledCount;
}

void PlantBookSection::serialize(SerializeArchive& archive)
{
    if (archive.isSaving())
    {
        unsigned int count = static_cast<unsigned int>(pages.size());
        archive % count;
        for (const std::unique_ptr<PlantBookPage>& page : pages)
        {
            unsigned int position = static_cast<unsigned int>(page->position);
            archive % position;
        }
        archive % enabledCount;
    }
    else if (archive.isLoading())
    {
        // The count only bounds what is read: reading past the stored values throws.
        unsigned int count = 0;
        archive % count;
        std::vector<unsigned int> order;
        for (unsigned int i = 0; i < count; ++i)
        {
            unsigned int position = 0;
            archive % position;
            order.push_back(position);
        }
        unsigned int savedEnabledCount = 0;
        archive % savedEnabledCount;

        // Pages are named by their place in the file, which is their place in the section once sorted.
        sortByFilePosition(pages);
        enabledCount = 0;
        // enabledCount is already cleared, so each return from here on leaves file order with
        // nothing enabled.
        if (order.size() != pages.size() || savedEnabledCount > pages.size())
            return;
        // Every saved position must appear exactly once; a repeat would move the same page twice
        // and leave an empty pointer in the list.
        std::vector<bool> seen(pages.size(), false);
        for (unsigned int position : order)
        {
            if (position >= pages.size() || seen[position])
                return;
            seen[position] = true;
        }
        PageList reordered;
        // A saved order of 2 0 1 puts the page with file position 2 first.
        for (unsigned int position : order)
            reordered.push_back(std::move(pages[position]));
        pages = std::move(reordered);
        enabledCount = savedEnabledCount;
    }
}

PlantBook::PlantBook(RenderWnd& window) : window(window)
{
    // There is no catch here, so an exception from load leaves the constructor.
    load();
}

PlantBook::~PlantBook() = default;

void PlantBook::reloadFile(const std::string& path)
{
    (void)path;
    // A file broken while the game runs leaves the book as it was: load changes nothing before it has
    // read everything.
    try
    {
        load();
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}

void PlantBook::load()
{
    // Pages go into local lists first, so a throw from childElement leaves the current sections
    // untouched.
    PageList read[2];
    bool sectionsRead = false;
    TiXmlDocument document;
    if (readXmlDataFile("/plantbook/plantbook.xml", document))
    {
        const TiXmlElement* root = document.FirstChildElement("plantbook");
        if (const TiXmlElement* sectionList = root ? root->FirstChildElement("sections") : nullptr)
        {
            const TiXmlElement* plants = TiXmlExt::childElement(sectionList, sectionNames[0]);
            const TiXmlElement* journal = TiXmlExt::childElement(sectionList, sectionNames[1]);
            read[0] = readPages(window, plants, 0);
            read[1] = readPages(window, journal, 1);
            sectionsRead = true;
        }
    }
    for (int i = 0; i < 2; ++i)
    {
        // Without a sections element the index keeps whatever it held before, while the pages
        // still become empty.
        if (sectionsRead)
            sections[i].index = i;
        sections[i].pages = std::move(read[i]);
        // Read pages all start disabled; enabling comes back only through serialize or enablePage.
        sections[i].enabledCount = 0;
    }
}

void PlantBook::serialize(SerializeArchive& archive)
{
    archive % enabled % sections[0] % sections[1];
}
}

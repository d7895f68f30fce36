/*
 * Tests for loading layout files into a GuiRoot: the order of includes, how templates apply, which
 * widgets survive a failing element, the limits on nesting and on elements per load, and template
 * files shared between elements. The fixture mounts the test data's gui directory and a temporary
 * directory. This lets cases write case.gui and template files at run time and load them by
 * absolute path. Failures are told apart by loadError's return value, and childIds of the root
 * widget shows which widgets were built before the failure.
 */
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/GuiUpdateListener.h"
#include "engine/gui/Layout.h"

#include "GuiTestRig.h"
#include "GuiTestTree.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Ids;

struct LayoutTest : ::testing::Test, GuiFixtureBase
{
    // temp is declared before tree because tree's initializer calls temp.path(), and members are
    // initialised in declaration order.
    TempDir temp;
    MountedTree tree{{MW_TEST_DATA_DIR "/gui", temp.path()}};

    // Throws instead of returning null, so a missing widget fails the test with its id rather than
    // crashing on a dereference.
    Gui::Widget& find(const char* id)
    {
        Gui::Widget* found = root->getRootWidget().findWidget(Name<Gui::Widget>(id), false);
        if (!found)
            throw std::runtime_error(std::string("no widget ") + id);
        return *found;
    }

    // 0 when the layout loads; -1 for a file read error; else the XML error's kind.
    static int loadError(Gui::GuiRoot& gui, const std::string& path)
    {
        // -1 keeps file read errors apart from the XML error kinds the cases expect; any other
        // exception leaves the test.
        try
        {
            gui.loadLayout(path);
            return 0;
        }
        catch (const Gui::ExceptionFileReadError&)
        {
            return -1;
        }
        catch (const Gui::ExceptionXml& error)
        {
            return error.kind;
        }
    }
};

TEST_F(LayoutTest, IncludesTakeTheirPlaceAmongTheSiblings)
{
    root->loadLayout("/order.gui");
    // Each include's widgets are put where the include element stood, between the siblings around
    // it.
    EXPECT_EQ((Ids{"a", "b", "c", "z"}), childIds(root->getRootWidget())) << "nested includes resolve against their file";
    EXPECT_EQ((Ids{"before", "c", "after"}), childIds(find("z")));
    // The update listener lists every file read during the load, in reading order, including
    // nested includes.
    EXPECT_EQ((std::vector<std::string>{"/order.gui", "/parts/middle.gui", "/parts/inner.gui"}),
        root->getUpdateListener()->getFiles());
    EXPECT_EQ("/order.gui", root->getLayoutPath());
}

TEST_F(LayoutTest, TemplatesAreReadBeforeTheElement)
{
    root->loadLayout("/templates.gui");
    Gui::Widget& rel = find("rel");
    EXPECT_EQ(5, rel.getX()) << "the first match among every templates element";
    EXPECT_EQ(6, rel.getY());
    EXPECT_EQ((Ids{"panel_child", "own"}), childIds(rel)) << "the template's children first";

    Gui::Widget& abs = find("abs");
    EXPECT_EQ(5, abs.getX()) << "a file part with '/' starts at the top of the tree";
    EXPECT_EQ((Ids{"panel_child"}), childIds(abs));

    Gui::Widget& chain = find("chain");
    EXPECT_EQ(3, chain.getX()) << "the outer template overrides the inner one";
    EXPECT_EQ(2, chain.getY());
    EXPECT_EQ(7u, chain.getWidth());
    EXPECT_FALSE(chain.isAutoWidth());
    EXPECT_TRUE(chain.isVisible()) << "every pass assigns the visibility";
    EXPECT_FALSE(chain.isTransparent());
    EXPECT_EQ((Ids{"inner_child", "own"}), childIds(chain));

    Gui::Widget& named = find("from_template");
    EXPECT_EQ(4u, named.getWidth()) << "an id and size from the template survive";
    EXPECT_EQ(5u, named.getHeight());
    // A widget whose template is empty is still built and keeps its own id.
    EXPECT_TRUE(root->getRootWidget().findWidget(Name<Gui::Widget>("empty"), false)) << "an empty template is ignored";

    EXPECT_EQ((std::vector<std::string>{"/templates.gui", "/lib/templates.xml", "/lib/more.xml"}),
        root->getUpdateListener()->getFiles())
        << "each file once, in the order first read";
}

TEST_F(LayoutTest, ABrokenLayoutKeepsTheWidgetsBuiltBeforeTheFailingElement)
{
    struct Case
    {
        const char* what;
        const char* layout;
        int error;
        Ids built;
    };
    // Each case writes a fresh case.gui and loads it into its own GuiRoot, so no widgets carry
    // over between cases. built lists the root's children left after the load, which are the
    // widgets made before the failing element. Self includes, self templates and template cycles
    // all end with -1, the same result as a missing file.
    const Case cases[] = {
        {"well formed", "<gui><group id='a'/><unknown><group id='x'/></unknown>text</gui>", 0, {"a"}},
        {"root name in other case", "<GUI><group id='a'/></GUI>", 2, {}},
        {"no root element", "<?xml version='1.0'?>", 2, {}},
        {"malformed", "<gui><group></gui>", 1, {}},
        {"template without '#'", "<gui><group id='a'/><group template='lib/templates.xml'/><group id='c'/></gui>", 6, {"a"}},
        {"template not found", "<gui><group id='a'/><group template='lib/templates.xml#nothing'/></gui>", 7, {"a"}},
        {"template name with syntax", "<gui><group template='lib/templates.xml#panel[1]'/></gui>", 7, {}},
        {"template name wildcard", "<gui><group template='lib/templates.xml#*'/></gui>", 7, {}},
        {"template file missing", "<gui><group template='lib/none.xml#panel'/></gui>", -1, {}},
        {"template file malformed", "<gui><group template='lib/broken.xml#panel'/></gui>", 1, {}},
        {"include without src", "<gui><group id='a'/><include/><group id='c'/></gui>", 4, {"a"}},
        {"include of a file that is not a layout", "<gui><include src='lib/templates.xml'/></gui>", 2, {}},
        {"include of a missing file", "<gui><group id='a'/><include src='none.gui'/></gui>", -1, {"a"}},
        {"error deep inside an element", "<gui><group id='a'/><group id='b'><group><group visible='yes'/></group></group></gui>", 5, {"a"}},
        {"self include", "<gui><group id='a'/><include src='case.gui'/></gui>", -1, {"a"}},
        {"self include further down", "<gui><group id='a'/><group><include src='/case.gui'/></group></gui>", -1, {"a"}},
        {"self template", "<gui><group id='a'/><group template='lib/loop.xml#self'/></gui>", -1, {"a"}},
        {"template cycle", "<gui><group id='a'/><group template='lib/loop.xml#ping'/></gui>", -1, {"a"}},
    };
    for (const Case& c : cases)
    {
        // Rewriting case.gui also matters for the self-include cases, which load case.gui from
        // inside itself.
        temp.write("case.gui", c.layout);
        Gui::GuiRoot gui(*window, "case");
        EXPECT_EQ(c.error, loadError(gui, "/case.gui")) << c.what;
        EXPECT_EQ(c.built, childIds(gui.getRootWidget())) << c.what;
    }
    // A missing file gives -1 on the fixture's shared root as well.
    EXPECT_EQ(-1, loadError(*root, "/absent.gui"));
}

TEST_F(LayoutTest, NestingAndTheElementsOfOneLoadAreBounded)
{
    // Templates "<name>0" .. "<name><levels>", each using the next `uses` times; the last holds `leaves`
    // plain groups.
    const auto templates = [this](const std::string& name, int levels, int uses, int leaves) {
        std::string text = "<templates>";
        // For example, templates("fair", 1, 30, 200) writes fair0 holding 30 groups that use
        // fair.xml#fair1, then fair1 holding 200 plain groups.
        for (int level = 0; level < levels; ++level)
        {
            text += "<" + name + std::to_string(level) + ">";
            for (int use = 0; use < uses; ++use)
                text += "<group template='" + name + ".xml#" + name + std::to_string(level + 1) + "'/>";
            text += "</" + name + std::to_string(level) + ">";
        }
        text += "<" + name + std::to_string(levels) + ">";
        for (int leaf = 0; leaf < leaves; ++leaf)
            text += "<group/>";
        temp.write(name + ".xml", text + "</" + name + std::to_string(levels) + "></templates>");
    };
    // wide0 uses wide1 10 times and each wide1 uses wide2 10 times, giving 10 + 100 template
    // groups plus 100 * 200 leaves = 20110.
    templates("wide", 2, 10, 200); // 20110 widgets from a few kilobytes
    // A chain of 21 templates, each used once and with no leaves, so only the depth can exceed a
    // bound.
    templates("deep", 20, 1, 0);
    templates("fair", 1, 30, 200); // 6030 widgets: two loads together build more than one may
    // inc0.gui through inc19.gui each include the next file, ending at an empty inc20.gui: 21
    // files deep.
    for (int i = 0; i < 20; ++i)
        temp.write("inc" + std::to_string(i) + ".gui", "<gui><include src='inc" + std::to_string(i + 1) + ".gui'/></gui>");
    temp.write("inc20.gui", "<gui/>");

    const struct
    {
        const char* what;
        const char* layout;
        int error;
        Ids built;
    } cases[] = {
        {"templates that multiply", "<gui><group id='a'/><group template='wide.xml#wide0'/></gui>", -1, {"a"}},
        {"a deep template chain", "<gui><group id='a'/><group template='deep.xml#deep0'/></gui>", -1, {"a"}},
        {"a deep include chain", "<gui><group id='a'/><include src='inc0.gui'/></gui>", -1, {"a"}},
        {"within the bounds", "<gui><group id='a'/><group id='b' template='fair.xml#fair0'/></gui>", 0, {"a", "b"}},
    };
    // The too-big cases give -1 yet keep "a", which was built before the element that passed the
    // bound.
    for (const auto& c : cases)
    {
        temp.write("case.gui", c.layout);
        Gui::GuiRoot gui(*window, "case");
        EXPECT_EQ(c.error, loadError(gui, "/case.gui")) << c.what;
        EXPECT_EQ(c.built, childIds(gui.getRootWidget())) << c.what;
        // Each load counts its own elements.
        if (c.error == 0)
        {
            // A reload builds another 6030 widgets, which passes only because the count starts
            // over for each load.
            EXPECT_NO_THROW(gui.reload()) << c.what;
        }
    }
}

TEST_F(LayoutTest, CreatingAGuiSwallowsTheError)
{
    temp.write("case.gui", "<gui><group id='a'/><include/></gui>");
    // createGuiRoot does not throw on the failing include: it keeps the widget built before it and
    // leaves the root widget hidden.
    std::unique_ptr<Gui::GuiRoot> gui = Gui::createGuiRoot(*window, "created", "/case.gui");
    EXPECT_EQ((Ids{"a"}), childIds(gui->getRootWidget()));
    EXPECT_FALSE(gui->getRootWidget().isVisible());
}

TEST_F(LayoutTest, TheSameTemplateFileServesAChainAndSeveralElements)
{
    temp.write("case.gui",
        "<gui><group id='one' template='lib/templates.xml#outer'/><group id='two' template='lib/templates.xml#outer'/></gui>");
    root->loadLayout("/case.gui");
    EXPECT_EQ((Ids{"inner_child"}), childIds(find("one")));
    EXPECT_EQ((Ids{"inner_child"}), childIds(find("two"))) << "each element gets its own copies";
    // Different child pointers prove that each element was given separate widgets, not shared
    // ones.
    EXPECT_NE(find("one").getChildren()[0], find("two").getChildren()[0]);
}
}

/*
 * Tests ResourcePackage, a queue of preload jobs built from files, folders or other packages and
 * run under a time budget. addFile maps a file's extension through a preload table to a load and
 * an unload function and queues one job per name and kind, named by the path without its
 * extension. load runs jobs from getNext() onward until the budget is reached, progress reports
 * the share done, unload runs every job's unload in order, and rewind and clear reset the queue.
 * The recording tests give each package a table of logging functions and a manual clock, so
 * elapsed time is exactly what the jobs charge; the other tests use the package's built-in table
 * and real engine managers.
 */
#include "engine/resources/ResourcePackage.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/Timer.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "platform/Clock.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the recording jobs did, and the clock they advance by their cost.
struct JobLog
{
    std::vector<std::string> calls;
    Platform::ManualClock clock;
    std::int64_t costMicroseconds = 0;
};
// The table's functions receive only a name, so they reach the current test's log through this
// pointer, which RecordingTest sets and clears.
JobLog* jobLog = nullptr;

void recordLoad(const std::string& name)
{
    jobLog->calls.push_back("load " + name);
    // Charging the cost to the package's clock is what lets the budget checks in load see time
    // pass.
    jobLog->clock.advance(jobLog->costMicroseconds);
}

void recordUnload(const std::string& name)
{
    jobLog->calls.push_back("unload " + name);
}

void recordOtherLoad(const std::string& name)
{
    jobLog->calls.push_back("other " + name);
}

// '.job' and '.alt' share both functions, so a '.alt' file whose name is already queued as '.job'
// is the same job; '.other' has its own load function and makes a separate job of the same name.
const ResourcePackage::PreloadTable recordingTable = {
    {".job", recordLoad, recordUnload},
    {".alt", recordLoad, recordUnload},
    {".other", recordOtherLoad, recordUnload},
};

struct RecordingTest : ::testing::Test
{
    JobLog log;
    RecordingTest() { jobLog = &log; }
    ~RecordingTest() override { jobLog = nullptr; }

    boost::intrusive_ptr<ResourcePackage> makePackage(int jobs)
    {
        // The package measures its budget on log.clock, the clock the jobs advance.
        boost::intrusive_ptr<ResourcePackage> package(new ResourcePackage(recordingTable, log.clock));
        for (int i = 0; i < jobs; ++i)
            package->addFile("/j" + std::to_string(i) + ".job");
        return package;
    }
};

std::vector<std::string> jobNames(const ResourcePackage& package)
{
    std::vector<std::string> names;
    for (const ResourcePackage::Job& job : package.getJobs())
        names.push_back(job.name);
    return names;
}
} // namespace

TEST(ResourcePackageFileTest, QueuesKnownExtensionsUnderThePathWithoutExtension)
{
    struct Case
    {
        const char* path;
        bool queued;
        const char* name;
    };
    // Extensions match in any case (.PNG, .Font), while the queued name keeps the path's own case
    // and relative form; a dot inside a folder name or a dot with nothing after it is no
    // extension, and unknown extensions such as .txt are refused.
    const Case cases[] = {
        {"/menu/bottle.png", true, "/menu/bottle"},
        {"/menu/Sky.PNG", true, "/menu/Sky"},
        {"menu/logo.animset", true, "menu/logo"},
        {"/sounds/click.ogg", true, "/sounds/click"},
        {"/fonts/main.Font", true, "/fonts/main"},
        {"/pictures/list.ifl", true, "/pictures/list"},
        {"/readme.txt", false, ""},
        {"/noextension", false, ""},
        {"/folder.d/noextension", false, ""},
        {"/trailing.", false, ""},
    };
    for (const Case& c : cases)
    {
        ResourcePackage package;
        EXPECT_EQ(c.queued, package.addFile(c.path)) << c.path;
        if (c.queued)
            EXPECT_EQ(std::vector<std::string>{c.name}, jobNames(package)) << c.path;
        else
            EXPECT_TRUE(package.getJobs().empty()) << c.path;
    }
}

TEST(ResourcePackageFileTest, FilesOfOneNameAndKindAreOneJob)
{
    ResourcePackage package;
    EXPECT_TRUE(package.addFile("/sounds/click.ogg"));
    // '.wav' is the same kind as '.ogg' and '.jpg' the same as '.png', so these duplicate earlier
    // jobs.
    EXPECT_FALSE(package.addFile("/sounds/click.wav"));
    EXPECT_TRUE(package.addFile("/menu/bottle.png"));
    EXPECT_FALSE(package.addFile("/menu/bottle.jpg"));
    EXPECT_FALSE(package.addFile("/menu/bottle.png"));
    // Names compare with their case: the texture manager folds them later.
    EXPECT_TRUE(package.addFile("/menu/Bottle.png"));
    // An animation set of the same name is another kind of resource.
    EXPECT_TRUE(package.addFile("/menu/bottle.animset"));
    // The four jobs are click, bottle, Bottle and the bottle animation set.
    EXPECT_EQ(4u, package.getJobs().size());
}

TEST(ResourcePackageFolderTest, ScansTheTreeInItsOrderAndSubFoldersOnlyWhenAsked)
{
    TempDir dir;
    dir.write("level/bottle.png", "");
    dir.write("level/bottle.jpg", "");
    dir.write("level/readme.txt", "");
    dir.write("level/notes", "");
    dir.write("level/amulet.tga", "");
    dir.write("level/sounds/drip.ogg", "");
    dir.write("level/sounds/deep/echo.wav", "");
    dir.write("level/sounds.animset", "");
    MountedTree tree({dir.path()});

    ResourcePackage flat;
    // Without recursion: amulet.tga, bottle.png (bottle.jpg joins its job) and sounds.animset;
    // readme.txt, notes and the sounds folder are skipped.
    EXPECT_EQ(3u, flat.addFolder("/level", false));
    EXPECT_EQ((std::vector<std::string>{"/level/amulet", "/level/bottle", "/level/sounds"}), jobNames(flat));

    ResourcePackage deep;
    EXPECT_EQ(5u, deep.addFolder("/level", true));
    // With recursion the sounds folder is scanned depth-first where it comes in this tree's order,
    // ahead of the file sounds.animset, so its jobs come before that one.
    EXPECT_EQ((std::vector<std::string>{"/level/amulet", "/level/bottle", "/level/sounds/deep/echo",
                  "/level/sounds/drip", "/level/sounds"}),
        jobNames(deep));
    // Scanning again finds nothing new.
    EXPECT_EQ(0u, deep.addFolder("/level/", true));

    ResourcePackage none;
    // A missing folder adds nothing, and a package with no jobs reports itself complete.
    EXPECT_EQ(0u, none.addFolder("/missing", true));
    EXPECT_EQ(1.0f, none.progress());
}

TEST_F(RecordingTest, BudgetStopsAfterTheJobThatReachesIt)
{
    struct Case
    {
        unsigned budgetMs;
        int jobCostMs;
        int jobs;
        std::vector<int> jobsPerCall;
    };
    // A job counts against the budget after it runs: with a 50 ms budget and 30 ms jobs, a call
    // runs two (30, then 60 ≥ 50) until the five run out; 25 ms jobs reach exactly 50 after two,
    // which also stops.
    const Case cases[] = {
        {50, 30, 5, {2, 2, 1}},
        {50, 25, 4, {2, 2}},
        {10, 30, 3, {1, 1, 1}}, // one job runs even when it overruns the budget
        {0, 30, 4, {4}},        // no budget: everything at once
        {60, 0, 3, {3}},
    };
    for (const Case& c : cases)
    {
        // The clock is never reset between cases; only the time spent inside each load call is
        // compared with the budget.
        log.costMicroseconds = c.jobCostMs * 1000;
        boost::intrusive_ptr<ResourcePackage> package = makePackage(c.jobs);
        std::size_t done = 0;
        for (std::size_t call = 0; call < c.jobsPerCall.size(); ++call)
        {
            // load returns true only on the call that runs the last queued job; getNext counts the
            // jobs run so far.
            const bool finished = package->load(c.budgetMs);
            done += c.jobsPerCall[call];
            EXPECT_EQ(done, package->getNext()) << "budget " << c.budgetMs << " call " << call;
            EXPECT_EQ(call + 1 == c.jobsPerCall.size(), finished) << "budget " << c.budgetMs << " call " << call;
            EXPECT_FLOAT_EQ(float(done) / float(c.jobs), package->progress());
        }
    }
}

TEST_F(RecordingTest, RunsJobsInOrderOnceAndUnloadsThemAll)
{
    boost::intrusive_ptr<ResourcePackage> package = makePackage(2);
    package->addFile("/x.other");
    EXPECT_FLOAT_EQ(0.0f, package->progress());
    // With budget 0 every job runs in one call, in the order the jobs were added.
    EXPECT_TRUE(package->load(0));
    EXPECT_TRUE(package->load(0)); // nothing left to run
    package->unload();
    // unload calls each job's unload function in queue order, the '.other' job included, and
    // leaves getNext at 3.
    EXPECT_EQ((std::vector<std::string>{"load /j0", "load /j1", "other /x", "unload /j0", "unload /j1", "unload /x"}),
        log.calls);
    EXPECT_EQ(3u, package->getNext());

    // Jobs added after a complete load run in the next call.
    package->addFile("/late.job");
    // One of four jobs is pending: 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(0.75f, package->progress());
    log.calls.clear();
    EXPECT_TRUE(package->load(0));
    // Only the new job runs; the three already done are not repeated.
    EXPECT_EQ(std::vector<std::string>{"load /late"}, log.calls);
}

TEST_F(RecordingTest, EmptyPackageIsCompleteAndLoadsNothing)
{
    boost::intrusive_ptr<ResourcePackage> package = makePackage(0);
    EXPECT_EQ(1.0f, package->progress());
    // Even with a budget, an empty package finishes at once and calls nothing.
    EXPECT_TRUE(package->load(50));
    EXPECT_EQ(1.0f, package->progress());
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(RecordingTest, RewindRunsTheJobsAgainAndClearForgetsThem)
{
    boost::intrusive_ptr<ResourcePackage> package = makePackage(2);
    package->load(0);
    package->rewind();
    EXPECT_FLOAT_EQ(0.0f, package->progress());
    package->load(0);
    // Two loads, then two more after rewind: the same jobs ran twice.
    EXPECT_EQ(4u, log.calls.size());

    package->clear();
    EXPECT_TRUE(package->getJobs().empty());
    EXPECT_EQ(1.0f, package->progress());
    // clear also forgets which names were queued, so the same file is accepted again.
    EXPECT_TRUE(package->addFile("/j0.job")); // no longer a duplicate
}

TEST_F(RecordingTest, AddingAPackageTwiceAddsItsJobsOnce)
{
    boost::intrusive_ptr<ResourcePackage> zone = makePackage(3);
    boost::intrusive_ptr<ResourcePackage> all(new ResourcePackage(recordingTable, log.clock));
    all->addFile("/j1.alt"); // the same job as the zone's "/j1.job"
    all->addFile("/j1.other");

    // Only /j0 and /j2 are new; /j1 is already there as the '.alt' file, while /j1.other stays a
    // job of its own.
    EXPECT_EQ(2u, all->addPackage(*zone));
    EXPECT_EQ(0u, all->addPackage(*zone));
    // Adding a package to itself finds every job already present.
    EXPECT_EQ(0u, all->addPackage(*all));
    // Jobs keep their order: the package's own first, then the new ones in the zone's order.
    EXPECT_EQ((std::vector<std::string>{"/j1", "/j1", "/j0", "/j2"}), jobNames(*all));
}

TEST_F(RecordingTest, LoadingRestartsTheFrameTimer)
{
    struct CountingTimer : Timer
    {
        int resets = 0;
        // Only reset calls are counted; the other overrides return 0, so no real time is measured.
        void reset() override { ++resets; }
        double totalSeconds() const override { return 0.0; }
        double tick() override { return 0.0; }
    } timer;
    // frameTimer is a global and the test timer lives on the stack, so the old pointer is put back
    // before the checks.
    Timer* previous = frameTimer;
    frameTimer = &timer;
    boost::intrusive_ptr<ResourcePackage> package = makePackage(1);
    package->load(0);
    package->load(0);
    frameTimer = previous;
    // One reset per load call, including the second call that had no jobs left.
    EXPECT_EQ(2, timer.resets);
}

TEST(ResourcePackageFontTest, RendersTheCommonAndCatalogueCharactersAndSkipsMissingFonts)
{
    TempDir dir;
    {
        // The font comes from the system's DejaVu install; the test fails and stops when it is
        // absent.
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(in);
        // dir.write creates the empty file and returns its path, which the stream then fills with
        // the font's bytes.
        std::ofstream(dir.write("fonts/ttf/dejavusans.ttf", ""), std::ios::binary) << in.rdbuf();
    }
    dir.write("fonts/main.font", "<font><ttf size=\"14\" src=\"ttf/dejavusans.ttf\"/></font>");
    dir.write("fonts/missing.font", "<font><ttf size=\"14\" src=\"ttf/nothing.ttf\"/></font>");
    // missing.font points at a file that does not exist and broken.font gives a size that is not a
    // number; both are queued, yet the package must still finish.
    dir.write("fonts/broken.font", "<font><ttf size=\"big\" src=\"ttf/dejavusans.ttf\"/></font>");
    // Two roots are mounted: the message catalogue's folder and the temporary folder holding the
    // fonts.
    MountedTree tree({MW_TEST_DATA_DIR "/catalogue", dir.path()});
    // The catalogue's translated strings supply the characters preloaded beside the common set.
    ASSERT_TRUE(GetTextExt::instance().load("mirewick.mo"));
    std::unique_ptr<FontMan> fonts(new FontMan);
    // fontMan is the global that the font preload jobs go through, so it must point at this
    // manager while the package loads.
    fontMan = fonts.get();

    ResourcePackage package;
    // All three .font files become jobs.
    EXPECT_EQ(3u, package.addFolder("/fonts", true));
    EXPECT_TRUE(package.load(0));
    EXPECT_EQ(1.0f, package.progress());

    boost::intrusive_ptr<Font> font = fonts->get("/fonts/main");
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->isPageChanged()); // uploaded after rendering
    // Every preloaded glyph is already on the page: asking for one renders nothing new.
    for (wchar_t c : std::wstring(L"aZ9?\" \u00fc\u00dfW"))
    {
        EXPECT_TRUE(font->getGlyph(static_cast<unsigned>(c))) << int(c);
        EXPECT_FALSE(font->isPageChanged()) << int(c);
    }
    EXPECT_TRUE(font->getGlyph(L'\u00e9')); // in neither set
    EXPECT_TRUE(font->isPageChanged());

    package.unload();
    // unload releases the cached font, so get loads a new object while this test's pointer still
    // holds the old one.
    EXPECT_NE(font, fonts->get("/fonts/main")); // the cache let go of it
    // fontMan is cleared because fonts is destroyed when the test ends.
    fontMan = nullptr;
    GetTextExt::instance().load("");
}

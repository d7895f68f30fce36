/*
 * These tests exercise ProfileStore, which keeps player profiles and their named, versioned
 * archives in one XML file. The constructor loads or recovers the file, save() and saveAndClose()
 * write it, and the destructor writes again unless saveAndClose already did. Each test works in
 * its own TempDir, seeds the store from a fixture or from raw text, then compares the bytes and
 * file names left on disk. Failed reads and writes shown here answer without throwing and leave
 * one message that takeProblem() hands over and clears. Some tests fork a child under a file size
 * limit so that its writes fail, or so that it is killed while writing.
 */
#include "engine/core/ProfileStore.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/TiXmlExt.h"
#include "support/TempDir.h"

#include <boost/filesystem.hpp>
#include <tinyxml.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace
{
// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, because
// the iterator meets its end at once.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string fixture(const std::string& name)
{
    // Fixtures live in the profiles folder under MW_TEST_DATA_DIR, a path fixed at build time.
    return readFile(fs::path(MW_TEST_DATA_DIR) / "profiles" / name);
}

// Gives the sorted names of every entry, files and folders alike, so listings compare regardless
// of directory order. boost's directory_iterator throws if the folder cannot be listed.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh temporary folder. dir is declared before storePath, so its path exists
// when storePath is initialised. install() must run before a store opens the file.
struct ProfileStoreTest : ::testing::Test
{
    TempDir dir;
    std::string storePath = dir.path() + "/profiles.dat";

    void install(const std::string& fixtureName) { dir.write("profiles.dat", fixture(fixtureName)); }
};
}

TEST_F(ProfileStoreTest, MissingFileGivesAnEmptyStoreThatSavesOnlyTheRoot)
{
    {
        // The inner block ends the store's life, so its destructor has written before the file is
        // read back. With no profile there is no current one, so both archive calls are refused.
        ProfileStore store(storePath);
        EXPECT_EQ(store.profileCount(), 0u);
        EXPECT_EQ(store.currentProfileIndex(), 0u);
        EXPECT_EQ(store.openArchiveForLoading("mirewick"), nullptr);
        EXPECT_EQ(store.createArchiveForSaving("mirewick", 9226), nullptr);
        store.save();
        // Saving an empty store writes only the root element, with no current attribute.
        EXPECT_EQ(readFile(storePath), "<profiles />");
        // addProfile answers the index of the new profile. Adding does not select it, which is why
        // no current attribute appears below.
        EXPECT_EQ(store.addProfile("Anna"), 0);
        EXPECT_EQ(store.addProfile("Bruno"), 1);
    }
    // The destructor writes the profiles added since; none was selected.
    EXPECT_EQ(readFile(storePath), "<profiles><profile name=\"Anna\" /><profile name=\"Bruno\" /></profiles>");
    // Nothing is left beside the store, neither a temporary nor a backup.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"profiles.dat"});
}

TEST_F(ProfileStoreTest, AStoreIsWrittenBackByteForByte)
{
    install("two-profiles.dat");
    {
        ProfileStore store(storePath);
        EXPECT_EQ(store.profileCount(), 2u);
        EXPECT_EQ(store.profileName(0), "Anna");
        EXPECT_EQ(store.currentProfileIndex(), 1u);
    }
    // Loading and writing back without changes must reproduce the fixture exactly, attribute order
    // and formatting included.
    EXPECT_EQ(readFile(storePath), fixture("two-profiles.dat"));
}

TEST_F(ProfileStoreTest, CurrentNamingNobodySelectsTheFirstProfile)
{
    install("current-nobody.dat");
    // The store falls back to profile 0 as current, so the archive is created inside that profile.
    // findArchive then returns the very element that was appended.
    ProfileStore store(storePath);
    EXPECT_EQ(store.currentProfileIndex(), 0u);
    EXPECT_NE(store.createArchiveForSaving("options", 2), nullptr);
    EXPECT_NE(store.findArchive("options"), nullptr);
    EXPECT_EQ(store.profileAt(0)->FirstChildElement("archive"), store.findArchive("options"));
}

TEST_F(ProfileStoreTest, DuplicateNamesSelectTheFirst)
{
    ProfileStore store(storePath);
    // The current profile is stored by its name, as current="next" shows further down. With two
    // profiles called Same, rereading matches the first one, even though the second was selected.
    store.addProfile("Same");
    store.addProfile("Same");
    store.selectProfile(1);
    store.save();
    ProfileStore reread(storePath);
    EXPECT_EQ(reread.currentProfileIndex(), 0u);
}

TEST_F(ProfileStoreTest, DeletingProfilesMovesTheCurrentRole)
{
    struct Case
    {
        unsigned int current;
        unsigned int deleted;
        unsigned int expectedIndex;
        const char* expectedName;
    };
    const Case cases[] = {
        {1, 1, 1, "c"}, // the next profile moves into the deleted index
        {2, 2, 1, "b"}, // the last one was deleted: the new last takes over
        {2, 0, 1, "c"}, // another profile was deleted: the current one stays
    };
    for (const Case& c : cases)
    {
        // Each case reopens case.dat, which the previous case's destructor saved, so it is emptied
        // first to give a, b, c at indices 0 to 2.
        ProfileStore store(dir.path() + "/case.dat");
        while (store.profileCount() > 0)
            store.deleteProfile(0);
        for (const char* name : {"a", "b", "c"})
            store.addProfile(name);
        store.selectProfile(c.current);
        store.deleteProfile(c.deleted);
        EXPECT_EQ(store.profileCount(), 2u);
        EXPECT_EQ(store.currentProfileIndex(), c.expectedIndex);
        EXPECT_EQ(store.profileName(store.currentProfileIndex()), c.expectedName);
    }
}

TEST_F(ProfileStoreTest, DeletingTheOnlyProfileLeavesNoCurrentProfile)
{
    {
        ProfileStore store(storePath);
        store.addProfile("solo");
        // Deleting the selected, only profile leaves no current profile. A newly added profile is
        // not selected, so archives stay refused until selectProfile(0).
        store.selectProfile(0);
        store.deleteProfile(0);
        EXPECT_EQ(store.createArchiveForSaving("mirewick", 9226), nullptr);
        EXPECT_EQ(store.openArchiveForLoading("mirewick"), nullptr);
        store.addProfile("next");
        EXPECT_EQ(store.createArchiveForSaving("mirewick", 9226), nullptr);
        store.selectProfile(0);
        EXPECT_NE(store.createArchiveForSaving("mirewick", 9226), nullptr);
    }
    // The archive element gets its version and name attributes when it is created, even with
    // nothing serialised into it.
    EXPECT_EQ(readFile(storePath),
        "<profiles current=\"next\"><profile name=\"next\"><archive version=\"9226\" name=\"mirewick\" />"
        "</profile></profiles>");
}

TEST_F(ProfileStoreTest, IndicesPastTheEndAreRejected)
{
    install("current-nobody.dat");
    ProfileStore store(storePath);
    // Indices past the end throw std::out_of_range, while profileAt answers null instead. The
    // refused delete leaves both profiles in place.
    EXPECT_THROW(store.profileName(2), std::out_of_range);
    EXPECT_THROW(store.selectProfile(2), std::out_of_range);
    EXPECT_THROW(store.deleteProfile(7), std::out_of_range);
    EXPECT_EQ(store.profileAt(2), nullptr);
    EXPECT_EQ(store.profileCount(), 2u);
}

TEST_F(ProfileStoreTest, ReplacedArchiveMovesBehindTheOthers)
{
    install("two-profiles.dat");
    {
        ProfileStore store(storePath);
        store.selectProfile(0);
        // The archive writes into the store's in-memory document, so the int reaches the file when
        // the destructor saves.
        auto archive = store.createArchiveForSaving("mirewick", 9226);
        int value = 8;
        *archive % value;
    }
    // mirewick_used is a different name and stays where it was. The new mirewick archive comes
    // after it, Bruno's profile is untouched, and & is escaped as &amp;.
    EXPECT_EQ(readFile(storePath),
        "<profiles current=\"Anna\"><profile name=\"Anna\"><archive version=\"1\" name=\"mirewick_used\" />"
        "<archive version=\"9226\" name=\"mirewick\"><int value=\"8\" /></archive></profile>"
        "<profile name=\"Bruno\"><archive version=\"1\" name=\"mirewick\"><string value=\"saved &amp; sound\" />"
        "</archive></profile></profiles>");
}

TEST_F(ProfileStoreTest, RequiredVersionMustMatchTheStoredOne)
{
    install("two-profiles.dat");
    ProfileStore store(storePath);
    // The current profile's mirewick archive holds version 1. A required 2 refuses it, no
    // requirement or a required 1 accepts it, and an absent name gives null.
    EXPECT_EQ(store.openArchiveForLoading("mirewick", 2u), nullptr);
    EXPECT_EQ(store.openArchiveForLoading("missing"), nullptr);
    auto archive = store.openArchiveForLoading("mirewick");
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->version, 1u);
    std::string text;
    *archive % text;
    // The &amp; in the file reads back as a plain &.
    EXPECT_EQ(text, "saved & sound");
    EXPECT_NE(store.openArchiveForLoading("mirewick", 1u), nullptr);
}

TEST_F(ProfileStoreTest, UnreadableVersionCountsAsZero)
{
    install("bad-version.dat");
    ProfileStore store(storePath);
    // A version attribute that does not parse is taken as 0, so requiring version 2 refuses the
    // archive while no requirement accepts it.
    EXPECT_EQ(store.openArchiveForLoading("options", 2u), nullptr);
    auto archive = store.openArchiveForLoading("options");
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->version, 0u);
}

TEST_F(ProfileStoreTest, ArchivesWithoutANameArePassedOver)
{
    dir.write("profiles.dat", "<profiles current=\"a\"><profile name=\"a\"><archive version=\"1\"><i value=\"1\"/>"
                              "</archive><archive name=\"options\" version=\"1\"/></profile></profiles>");
    ProfileStore store(storePath);
    // The first archive has no name attribute: it matches neither "missing" nor blocks the search
    // for "options" after it, nor the creation of a new archive.
    EXPECT_EQ(store.openArchiveForLoading("missing"), nullptr);
    EXPECT_NE(store.openArchiveForLoading("options"), nullptr);
    EXPECT_NE(store.createArchiveForSaving("other", 1), nullptr);
}

TEST_F(ProfileStoreTest, AnArchiveWithoutNameIsKeptAndNeverBlocksTheNamedOnes)
{
    install("archive-without-name.dat");
    {
        ProfileStore store(storePath);
        // An empty name does not match the archive whose name attribute is absent.
        EXPECT_EQ(store.findArchive(""), nullptr);
        auto loading = store.openArchiveForLoading("mirewick", 9226u);
        ASSERT_NE(loading, nullptr);
        bool flag = false;
        *loading % flag;
        EXPECT_TRUE(flag);
        // Saving under an existing name replaces that archive. The file ends with only the new
        // mirewick, holding false, placed after the nameless archive, which is kept as it was.
        auto saving = store.createArchiveForSaving("mirewick", 9226);
        ASSERT_NE(saving, nullptr);
        bool cleared = false;
        *saving % cleared;
        store.save();
    }
    EXPECT_EQ(readFile(storePath), "<profiles current=\"Anna\"><profile name=\"Anna\"><archive version=\"1\"><int value=\"5\" />"
                                   "</archive><archive version=\"9226\" name=\"mirewick\"><bool value=\"0\" /></archive>"
                                   "</profile></profiles>");
}

TEST_F(ProfileStoreTest, ProfileWithoutNameReadsAsEmptyName)
{
    install("nameless.dat");
    ProfileStore store(storePath);
    EXPECT_EQ(store.profileCount(), 2u);
    // A profile without a name attribute reads as the empty name and still counts toward
    // profileCount.
    EXPECT_EQ(store.profileName(0), "");
    EXPECT_EQ(store.currentProfileIndex(), 1u);
}

TEST_F(ProfileStoreTest, ArchiveSavedAndReloadedThroughTheFile)
{
    {
        ProfileStore store(storePath);
        store.selectProfile(store.addProfile("Anna"));
        auto archive = store.createArchiveForSaving("options", 2);
        float volume = 0.33f;
        bool windowed = true;
        *archive % volume % windowed;
        store.save();
    }
    ProfileStore store(storePath);
    auto archive = store.openArchiveForLoading("options", 2u);
    ASSERT_NE(archive, nullptr);
    float volume = 0.0f;
    bool windowed = false;
    *archive % volume % windowed;
    EXPECT_EQ(volume, 0.33f);
    EXPECT_TRUE(windowed);
}

TEST_F(ProfileStoreTest, UnparsableStoreIsMovedAsideBeforeAnythingIsWritten)
{
    const std::string damaged = fixture("corrupt.dat");
    install("corrupt.dat");
    // profiles.dat.bad is already taken, so the unparsable store is moved to profiles.dat.bad2,
    // and the older file keeps its bytes.
    dir.write("profiles.dat.bad", "an older damaged store");
    {
        ProfileStore store(storePath);
        // The rename has already happened while the constructor runs, before any save. The store
        // then starts empty and later writes a fresh profiles.dat.
        EXPECT_EQ(readFile(dir.path() + "/profiles.dat.bad2"), damaged);
        store.addProfile("Anna");
    }
    EXPECT_EQ(readFile(dir.path() + "/profiles.dat.bad"), "an older damaged store");
    EXPECT_EQ(readFile(dir.path() + "/profiles.dat.bad2"), damaged);
    ProfileStore reread(storePath);
    EXPECT_EQ(reread.profileName(reread.profileCount() - 1), "Anna");
}

TEST_F(ProfileStoreTest, SaveReplacesTheFileInsteadOfRewritingIt)
{
    // A second link to the old file still shows the old bytes after the save: the store was written
    // elsewhere and renamed over, so an interrupted save cannot leave a half-written store behind.
    install("two-profiles.dat");
    const std::string snapshot = dir.path() + "/snapshot.dat";
    // The hard link shares the old file's inode. A store rewritten in place would change the
    // snapshot as well.
    fs::create_hard_link(storePath, snapshot);
    {
        ProfileStore store(storePath);
        store.deleteProfile(0);
        store.save();
        EXPECT_EQ(readFile(snapshot), fixture("two-profiles.dat"));
        EXPECT_NE(readFile(storePath), fixture("two-profiles.dat"));
    }
    // The temporary written for the save was renamed onto profiles.dat, so only the two names
    // remain.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"profiles.dat", "snapshot.dat"}));
}

TEST_F(ProfileStoreTest, FailedSaveThrowsNothingAndLeavesNoTemporaryFile)
{
    fs::create_directory(storePath); // a folder where the store should be: the rename over it fails
    {
        ProfileStore store(storePath);
        store.addProfile("Anna");
        // save() answers without throwing. The folder survives and no temporary is left in dir.
        EXPECT_NO_THROW(store.save());
    }
    EXPECT_TRUE(fs::is_directory(storePath));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"profiles.dat"});

    const std::string missing = dir.path() + "/missing-folder/profiles.dat";
    // A store whose folder does not exist opens without a problem, since there is nothing yet to
    // read. Saving it fails, and the message names the path and says the profiles last only until
    // the game ends.
    ProfileStore nowhere(missing);
    EXPECT_EQ(nowhere.takeProblem(), "") << "no store yet is no problem";
    bool saved = true;
    EXPECT_NO_THROW(saved = nowhere.save());
    EXPECT_FALSE(saved);
    const std::string problem = nowhere.takeProblem();
    EXPECT_NE(problem.find("\"" + missing + "\" cannot be written"), std::string::npos) << problem;
    EXPECT_NE(problem.find("lasts only until the game ends"), std::string::npos) << "nothing was kept: " << problem;
}

// A store that is there but cannot be opened or read may be whole: it is neither renamed nor written
// over, and the player is told which file it is.
TEST_F(ProfileStoreTest, AStoreThatCannotBeOpenedIsReportedAndNeverRenamedOrWrittenOver)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> prepare; // makes the store, answers its path
    };
    const std::string original = fixture("two-profiles.dat");
    const std::vector<Case> cases = {
        {"a folder of that name",
         [&] {
             fs::create_directories(dir.path() + "/folder/profiles.dat/inside");
             return dir.path() + "/folder/profiles.dat";
         }},
        {"a file where its folder should be",
         [&] {
             dir.write("file", original);
             return dir.path() + "/file/profiles.dat";
         }},
        {"no permission to read it",
         [&] {
             fs::create_directory(dir.path() + "/locked");
             dir.write("locked/profiles.dat", original);
             chmod((dir.path() + "/locked/profiles.dat").c_str(), 0200);
             return dir.path() + "/locked/profiles.dat";
         }},
    };
    for (const Case& c : cases)
    {
        if (std::string(c.what) == "no permission to read it" && geteuid() == 0)
            continue; // the superuser reads every file
        const std::string path = c.prepare();
        const fs::path folder = fs::path(path).parent_path();
        // When the parent is a plain file it cannot be listed, so before stays empty and the
        // listing check is skipped.
        const bool folderIsFolder = fs::is_directory(folder);
        const std::vector<std::string> before = folderIsFolder ? filesIn(folder.string()) : std::vector<std::string>();
        {
            ProfileStore store(path);
            EXPECT_EQ(store.profileCount(), 0u) << c.what;
            const std::string problem = store.takeProblem();
            EXPECT_NE(problem.find("\"" + path + "\" cannot be read"), std::string::npos) << c.what << ": " << problem;
            // After the read failure the store works in memory only. save() refuses to write over
            // the file, and adds no second message because the read problem was already told.
            store.selectProfile(static_cast<unsigned>(store.addProfile("Anna")));
            EXPECT_FALSE(store.save()) << c.what;
            EXPECT_EQ(store.takeProblem(), "") << c.what << ": told once";
        }
        if (folderIsFolder)
        {
            EXPECT_EQ(filesIn(folder.string()), before) << c.what << ": nothing renamed, nothing left beside it";
        }
        // Only the locked case leaves a regular file. Its mode is set back to 0600 so the bytes
        // can be compared.
        if (fs::is_regular_file(path))
        {
            chmod(path.c_str(), 0600);
            EXPECT_EQ(readFile(path), original) << c.what;
        }
    }
    // After all cases, the plain file standing where a folder should be and the folder standing in
    // the store's place are both intact.
    EXPECT_EQ(readFile(dir.path() + "/file"), original);
    EXPECT_TRUE(fs::is_directory(dir.path() + "/folder/profiles.dat/inside"));
}

TEST_F(ProfileStoreTest, ADamagedStoreIsReportedWithWhereItWasKept)
{
    install("corrupt.dat");
    ProfileStore store(storePath);
    // With no earlier .bad file, the damaged store goes to .bad and the message names it.
    // takeProblem clears the message, so the second call answers empty.
    EXPECT_NE(store.takeProblem().find("kept as \"" + storePath + ".bad\""), std::string::npos);
    EXPECT_EQ(store.takeProblem(), "");
}

TEST_F(ProfileStoreTest, AFullDiskIsReportedOnceAndLeavesTheStoreAsItWas)
{
    // With a store on the disk the player is told it is kept; a first profile made on a full disk has
    // none to keep, and is told it lasts only until the game ends.
    for (const bool stored : {true, false})
    {
        SCOPED_TRACE(stored ? "a store on the disk" : "no store yet");
        fs::remove(storePath);
        if (stored)
            install("two-profiles.dat");
        // A child may write only small files, as on a disk that is nearly full: its writes fail with EFBIG.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // child.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit small = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            ProfileStore store(storePath);
            // The 100000-character name makes the store far larger than the 4096-byte limit, so
            // every save fails.
            store.addProfile(std::string(100000, 'x'));
            const bool firstSaved = store.save();
            const std::string first = store.takeProblem();
            const bool secondSaved = store.save();
            const std::string second = store.takeProblem();
            const bool told = first.find("\"" + storePath + "\" cannot be written") != std::string::npos;
            const bool keptTold = first.find("It keeps what it held before.") != std::string::npos;
            const bool lostTold = first.find("lasts only until the game ends") != std::string::npos;
            const bool rightWords = stored ? keptTold && !lostTold : lostTold && !keptTold;
            // The parent learns the result only from the exit code. _exit skips the store's
            // destructor, so no further save runs.
            _exit(!firstSaved && !secondSaved && told && rightWords && second.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "each failed save answers false, only the first is told, and it says whether the store is kept";
        if (stored)
        {
            // The failed save left the old store byte for byte, and removed its temporary.
            EXPECT_EQ(readFile(storePath), fixture("two-profiles.dat"));
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"profiles.dat"});
        }
        else
            EXPECT_TRUE(filesIn(dir.path()).empty()) << "neither a store nor a temporary file is left";
    }
}

// The last write on the way out: its failure is told even after an earlier one was (what changed since
// is lost), but not twice while untold; after it the destructor writes nothing more.
TEST_F(ProfileStoreTest, ClosingTellsAFailedLastWriteOnceAndLeavesTheDestructorNothingToWrite)
{
    const struct
    {
        const char* what;
        int earlierFailures;
        bool earlierTold;
    } cases[] = {
        {"no save before", 0, false},
        {"a failure told before", 1, true},
        {"two failures told before", 2, true},
        {"a failure not told yet", 1, false},
    };
    for (const auto& c : cases)
    {
        // Every case uses a folder that does not exist, so each save and the close fail.
        const std::string folder = dir.path() + "/" + c.what;
        const std::string path = folder + "/profiles.dat";
        ProfileStore store(path); // its folder is not there: every write fails
        store.addProfile("Anna");
        for (int i = 0; i < c.earlierFailures; ++i)
            EXPECT_FALSE(store.save());
        if (c.earlierTold)
        {
            EXPECT_NE(store.takeProblem(), "");
        }
        // saveAndClose reports its own failure even after earlier failures were told. When a
        // failure is still untold, the two make one "cannot be written" message rather than two.
        EXPECT_FALSE(store.saveAndClose()) << c.what;
        const std::string problem = store.takeProblem();
        int told = 0;
        for (std::string::size_type at = problem.find("cannot be written"); at != std::string::npos;
             at = problem.find("cannot be written", at + 1))
            ++told;
        EXPECT_EQ(told, 1) << c.what << ": " << problem;
        EXPECT_NE(problem.find("\"" + path + "\""), std::string::npos) << c.what << ": " << problem;
    }

    {
        ProfileStore store(storePath);
        store.addProfile("Anna");
        // After a successful saveAndClose, the destructor writes nothing. The bytes put in by
        // another program outlast it.
        EXPECT_TRUE(store.saveAndClose());
        EXPECT_EQ(store.takeProblem(), "");
        EXPECT_EQ(readFile(storePath), "<profiles><profile name=\"Anna\" /></profiles>");
        dir.write("profiles.dat", "written by another program");
    }
    EXPECT_EQ(readFile(storePath), "written by another program") << "the destructor wrote nothing more";
}

TEST_F(ProfileStoreTest, NonAsciiNamesSurviveARoundTrip)
{
    // A name with bytes above 0x7F is stored and read back unchanged. Because the current profile
    // is matched by name, it stays current.
    const std::string name = "J\xc3\xbcrgen \xe2\x98\x85";
    {
        ProfileStore store(storePath);
        store.selectProfile(store.addProfile(name));
    }
    ProfileStore store(storePath);
    EXPECT_EQ(store.profileName(0), name);
    EXPECT_EQ(store.currentProfileIndex(), 0u);
}

TEST_F(ProfileStoreTest, ASaveKilledWhileWritingLeavesATemporaryTheNextStartRemoves)
{
    install("two-profiles.dat");
    // A child writes a store larger than it may write files: the kernel kills it in the middle of the write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // No core file, and a 4096-byte file limit with the default SIGXFSZ action: the kernel
        // ends the child during the write, so the rename never happens.
        const rlimit noCore = {0, 0};
        const rlimit small = {4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &small);
        signal(SIGXFSZ, SIG_DFL);
        ProfileStore store(storePath);
        store.addProfile(std::string(100000, 'x'));
        store.save();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    const std::vector<std::string> afterKill = filesIn(dir.path());
    // The killed save left the old store intact and one temporary beside it. profiles.dat sorts
    // before its temporary.
    ASSERT_EQ(afterKill.size(), 2u);
    EXPECT_EQ(afterKill[0], "profiles.dat");
    EXPECT_EQ(readFile(storePath), fixture("two-profiles.dat"));

    // Files that only look alike stay: other stores' temporaries, other lengths, other letters, folders.
    const std::vector<std::string> kept = {"other.dat.saving-Ab3dE9", "profiles.dat.bad100", "profiles.dat.saving-Ab3dE",
        "profiles.dat.saving-Ab3dE90", "profiles.dat.saving-Ab3d-9", "profiles.dat.savingAb3dE9x", "profiles.dat~"};
    for (const std::string& name : kept)
        dir.write(name, "keep");
    // Only regular files named profiles.dat.saving- followed by exactly six letters or digits
    // count as leftovers. This one and the killed save's temporary are removed when the next store
    // opens, while the folder and the near misses stay.
    dir.write("profiles.dat.saving-Zz0Zz0", "another leftover");
    fs::create_directory(dir.path() + "/profiles.dat.saving-Folder");
    {
        ProfileStore store(storePath);
        EXPECT_EQ(store.profileCount(), 2u);
    }
    std::vector<std::string> expected = kept;
    expected.push_back("profiles.dat");
    expected.push_back("profiles.dat.saving-Folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST_F(ProfileStoreTest, ARewrittenStoreKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const auto modeOf = [](const std::string& path) {
        struct stat info;
        // Gives the permission bits only, or -1 if stat fails.
        return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
    };
    // A new store gets its mode from the umask: 027 gives 0640, and 022 gives 0644.
    const mode_t oldMask = umask(027);
    {
        ProfileStore store(storePath);
    }
    EXPECT_EQ(modeOf(storePath), 0640);
    umask(022);
    {
        ProfileStore store(dir.path() + "/second.dat");
    }
    EXPECT_EQ(modeOf(dir.path() + "/second.dat"), 0644);

    // A store that is written again keeps the mode it had, whatever the umask, even though the
    // save writes a new file and renames it over the old one.
    for (const int mode : {0600, 0664, 0604})
    {
        ASSERT_EQ(chmod(storePath.c_str(), static_cast<mode_t>(mode)), 0);
        {
            ProfileStore store(storePath);
            store.addProfile("Anna");
        }
        EXPECT_EQ(modeOf(storePath), mode);
    }
    // The process-wide umask is restored so later tests create files as before.
    umask(oldMask);
}

/*
 * Keeps the profile file as a TinyXML document in memory. The constructor first removes leftover
 * temporaries, then loads: an unreadable file sets mustNotWrite, an unparsable one is renamed
 * aside (or, if that fails, also sets mustNotWrite), and either leaves a message in problem that
 * takeProblem hands out once. It then finds or creates the root element and picks the current
 * profile. save serialises the whole document and replaces the file through a temporary written
 * beside it; saveAndClose sets closed so the destructor does not write again. Archive objects
 * handed out point into the document's elements.
 */
#include "engine/core/ProfileStore.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/TiXmlExt.h"

#include <boost/filesystem/operations.hpp>
#include <boost/lexical_cast.hpp>

#include <tinyxml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace
{
const char* const rootTag = "profiles";
const char* const profileTag = "profile";
const char* const archiveTag = "archive";

// Attribute gives null when absent, so a profile without a name reads as "".
std::string nameOf(const TiXmlElement* element)
{
    const std::string* name = element->Attribute(std::string("name"));
    return name ? *name : std::string();
}

// Temporary files are the store's name, this marker and six letters or digits.
const char* const temporaryMarker = ".saving-";
const std::size_t temporarySuffixLength = 6;
const char temporaryAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Only names of the exact length with a suffix taken wholly from the alphabet match: for a store
// "p.xml", "p.xml.saving-aB3x9Z" matches, while "p.xml.saving-aB3x9" and "p.xml.saving-aB3x9Z.old"
// do not.
bool isTemporaryOf(const std::string& storeName, const std::string& name)
{
    const std::string prefix = storeName + temporaryMarker;
    if (name.size() != prefix.size() + temporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return name.find_first_not_of(temporaryAlphabet, prefix.size()) == std::string::npos;
}

// Creates a new temporary file beside `target`; the file starts with 0666 less the umask, as any new file.
int createTemporary(const fs::path& target, std::string& temporary)
{
    std::random_device seed;
    std::minstd_rand draw(seed());
    // O_EXCL makes an open fail with EEXIST when the drawn name is taken; only that case draws
    // again, for up to 100 attempts, and any other error returns at once.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporary = target.string() + temporaryMarker;
        for (std::size_t i = 0; i < temporarySuffixLength; ++i)
            temporary += temporaryAlphabet[draw() % (sizeof(temporaryAlphabet) - 1)];
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all bytes to a new file beside `target`, flushes it to the disk and renames it over `target`. A
// store that is replaced keeps its permissions. Answers 0, or the error of the step that failed.
int replaceFileAtomically(const fs::path& target, const std::string& bytes)
{
    std::string temporary;
    const int fd = createTemporary(target, temporary);
    // The answer is kept nonzero even if errno is not set, so the caller always sees a failure.
    if (fd < 0)
        return errno ? errno : EEXIST;
    int error = 0;
    // Records only the first failure; a failure that left errno at 0 is given EIO so it is not
    // lost.
    const auto check = [&error](bool ok) {
        if (!ok && !error)
            error = errno ? errno : EIO;
    };
    struct stat old;
    // Copies only the permission bits of an existing regular store onto the temporary.
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        check(fchmod(fd, old.st_mode & 07777) == 0);
    for (std::size_t written = 0; !error && written < bytes.size();)
    {
        // Clearing errno lets a write that returns 0 without an error still be recorded, as EIO.
        errno = 0;
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else
            check(false);
    }
    // Flushing before the rename keeps the renamed file from pointing at bytes not yet on the
    // disk.
    if (!error)
        check(fsync(fd) == 0);
    // Closing always runs, even after a failure, so the descriptor is freed; its own failure
    // counts only when nothing failed before.
    check(close(fd) == 0);
    // The rename swaps the complete temporary in for the target in one step, so the target is
    // either the old file or the new one.
    if (!error)
        check(std::rename(temporary.c_str(), target.c_str()) == 0);
    // On any failure the temporary goes and the target is untouched.
    if (error)
        unlink(temporary.c_str());
    return error;
}

// A save cut short (the process killed while writing) leaves its temporary file behind; the next start
// removes those of this store, and nothing else.
void removeLeftoverTemporaries(const fs::path& target)
{
    const std::string storeName = target.filename().string();
    boost::system::error_code error;
    // A store path without a folder is looked for in the current directory; a folder that cannot
    // be listed ends the walk quietly.
    fs::directory_iterator entry(target.has_parent_path() ? target.parent_path() : fs::path("."), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
    {
        boost::system::error_code ignored;
        // symlink_status does not follow links, so only regular files matching the pattern are
        // removed, never a link of that name; removal errors are ignored.
        if (isTemporaryOf(storeName, entry->path().filename().string()) &&
            fs::symlink_status(entry->path(), ignored).type() == fs::regular_file)
            fs::remove(entry->path(), ignored);
    }
}
}

ProfileStore::ProfileStore(const fs::path& path_)
    : path(path_)
    , document(new TiXmlDocument)
{
    // Leftovers go before loading, while no save of this store can be running.
    removeLeftoverTemporaries(path);
    load();

    // A store that was absent or unreadable leaves the document empty, so a root is made here.
    root = document->FirstChildElement(rootTag);
    if (!root)
    {
        root = new TiXmlElement(rootTag);
        document->LinkEndChild(root);
    }

    const std::string* currentName = root->Attribute(std::string("current"));
    const std::string wanted = currentName ? *currentName : std::string("default");
    // Picks the profile named by "current", or "default" when that attribute is missing; the check
    // for a name attribute keeps a nameless profile from matching a "current" of "".
    for (TiXmlElement* profile = root->FirstChildElement(profileTag); profile && !current;
         profile = profile->NextSiblingElement(profileTag))
    {
        if (profile->Attribute(std::string("name")) && nameOf(profile) == wanted)
            current = profile;
    }
    // Falls back to the first profile; current stays null when there are none.
    if (!current)
        current = root->FirstChildElement(profileTag);
}

ProfileStore::~ProfileStore()
{
    // After saveAndClose the destructor writes nothing; otherwise a failure here only fills
    // problem.
    if (!closed)
        save();
}

void ProfileStore::load()
{
    struct stat info;
    // A missing file only means the document starts empty.
    if (stat(path.c_str(), &info) != 0)
    {
        // No store yet is a first start; anything else hides a store that may be whole.
        if (errno != ENOENT)
            refuseUnreadableFile(errno);
        return;
    }
    if (!S_ISREG(info.st_mode))
    {
        // A folder of that name reports EISDIR; any other non-regular file reports EINVAL.
        refuseUnreadableFile(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        return;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        refuseUnreadableFile(errno);
        return;
    }
    std::string text;
    char buffer[65536];
    for (;;)
    {
        // Reads until end of file, retrying reads interrupted by a signal; any other error closes
        // the file and refuses it.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
        {
            const int error = errno;
            close(fd);
            refuseUnreadableFile(error);
            return;
        }
    }
    close(fd);
    TiXmlExt::parse(*document, text, TIXML_DEFAULT_ENCODING);
    // What the parser built before an error is kept (the player may still find their profile in it),
    // but the damaged file itself is preserved for recovery.
    if (document->Error())
        moveAsideUnreadableFile();
}

void ProfileStore::refuseUnreadableFile(int error)
{
    // Every later save returns false without touching the file.
    mustNotWrite = true;
    problem = "The file \"" + path.string() + "\" cannot be read (" + std::strerror(error) +
              "). It is left as it is, and nothing is written to it while the game runs.";
}

void ProfileStore::moveAsideUnreadableFile()
{
    for (int attempt = 1; attempt <= 100; ++attempt)
    {
        // Tries ".bad", then ".bad2" up to ".bad100"; lstat counts even a dangling link as taken.
        const std::string aside = path.string() + ".bad" + (attempt > 1 ? std::to_string(attempt) : std::string());
        struct stat existing;
        if (lstat(aside.c_str(), &existing) == 0)
            continue;
        // Only a name that lstat reports as absent is used; any other lstat error or a failed
        // rename stops the search and the store refuses to write.
        if (errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0)
        {
            problem = "The file \"" + path.string() + "\" is damaged. It was kept as \"" + aside +
                      "\", and what could be read of it is used.";
            return;
        }
        break;
    }
    mustNotWrite = true;
    problem = "The file \"" + path.string() + "\" is damaged and could not be kept aside. It is left as it is, "
              "and nothing is written to it while the game runs.";
}

bool ProfileStore::save()
{
    // A refused store reports failure without adding to problem.
    if (mustNotWrite)
        return false;
    std::ostringstream out;
    out << *document;
    const int error = replaceFileAtomically(path, out.str());
    // Only the first failure of a run of failures adds a message; a success in between resets
    // saveFailing.
    if (error && !saveFailing)
    {
        // A first save has no earlier file to fall back on: what is not written lasts only this run.
        struct stat info;
        const bool kept = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        // The message is appended to any earlier one, on a new line.
        problem += std::string(problem.empty() ? "" : "\n") + "The file \"" + path.string() + "\" cannot be written (" +
                   std::strerror(error) + ")." +
                   (kept ? " It keeps what it held before."
                         : " Nothing of it is stored yet: what it holds lasts only until the game ends.");
    }
    saveFailing = error != 0;
    return error == 0;
}

bool ProfileStore::saveAndClose()
{
    // A failure already told left nothing to take; one not yet told is not told twice.
    if (problem.empty())
        saveFailing = false;
    // Set before saving, so even a failed last save is not repeated by the destructor.
    closed = true;
    return save();
}

std::string ProfileStore::takeProblem()
{
    std::string taken;
    // Swapping leaves problem empty, so each message is handed out once.
    taken.swap(problem);
    return taken;
}

unsigned int ProfileStore::profileCount() const
{
    unsigned int count = 0;
    for (const TiXmlElement* profile = root->FirstChildElement(profileTag); profile;
         profile = profile->NextSiblingElement(profileTag))
        ++count;
    return count;
}

TiXmlElement* ProfileStore::profileAt(unsigned int index) const
{
    TiXmlElement* profile = root->FirstChildElement(profileTag);
    // Walks from the first profile; an index past the end ends at null.
    for (unsigned int i = 0; profile && i < index; ++i)
        profile = profile->NextSiblingElement(profileTag);
    return profile;
}

std::string ProfileStore::profileName(unsigned int index) const
{
    const TiXmlElement* profile = profileAt(index);
    if (!profile)
        throw std::out_of_range("ProfileStore::profileName: no profile at that index");
    return nameOf(profile);
}

unsigned int ProfileStore::currentProfileIndex() const
{
    unsigned int index = 0;
    for (const TiXmlElement* profile = root->FirstChildElement(profileTag); profile;
         profile = profile->NextSiblingElement(profileTag), ++index)
    {
        if (profile == current)
            return index;
    }
    // Without a current profile the answer is the same as for the first one.
    return 0;
}

void ProfileStore::selectProfile(unsigned int index)
{
    TiXmlElement* profile = profileAt(index);
    if (!profile)
        throw std::out_of_range("ProfileStore::selectProfile: no profile at that index");
    current = profile;
    // A profile without a name records "" as current.
    root->SetAttribute(std::string("current"), nameOf(profile));
}

int ProfileStore::addProfile(const std::string& name)
{
    TiXmlElement* profile = TiXmlExt::appendChildElement(root, profileTag);
    profile->SetAttribute(std::string("name"), name);
    // The new profile is appended last, so with two profiles it gets index 2.
    return static_cast<int>(profileCount()) - 1;
}

void ProfileStore::deleteProfile(unsigned int index)
{
    TiXmlElement* profile = profileAt(index);
    if (!profile)
        throw std::out_of_range("ProfileStore::deleteProfile: no profile at that index");
    // Compared before removing, since TinyXML frees the removed element with its archives.
    const bool wasCurrent = profile == current;
    root->RemoveChild(profile);
    if (!wasCurrent)
        return;

    // "current" keeps the deleted name until another profile is selected.
    const unsigned int count = profileCount();
    if (count == 0)
        current = nullptr;
    else
        selectProfile(index < count ? index : count - 1);
}

TiXmlElement* ProfileStore::findArchive(const std::string& name) const
{
    if (!current)
        return nullptr;
    for (TiXmlElement* archive = current->FirstChildElement(archiveTag); archive;
         archive = archive->NextSiblingElement(archiveTag))
    {
        // An archive without a name (a damaged or hand-edited store) is no archive of any name: it is
        // kept as it is and never blocks the real one.
        const std::string* archiveName = archive->Attribute(std::string("name"));
        if (archiveName && *archiveName == name)
            return archive;
    }
    return nullptr;
}

boost::intrusive_ptr<SerializeArchiveXmlLoading> ProfileStore::openArchiveForLoading(const std::string& name,
    boost::optional<unsigned int> requiredVersion)
{
    const TiXmlElement* archive = findArchive(name);
    if (!archive)
        return nullptr;

    unsigned int version = 0;
    if (const std::string* text = archive->Attribute(std::string("version")))
    {
        // A version that does not parse as an unsigned number counts as 0.
        if (!boost::conversion::try_lexical_convert(*text, version))
            version = 0;
    }
    // Without a required version any stored version is accepted and reported on the archive.
    if (requiredVersion && *requiredVersion != version)
        return nullptr;

    boost::intrusive_ptr<SerializeArchiveXmlLoading> loading(new SerializeArchiveXmlLoading(archive));
    loading->version = version;
    return loading;
}

boost::intrusive_ptr<SerializeArchiveXmlSaving> ProfileStore::createArchiveForSaving(const std::string& name,
    unsigned int version)
{
    if (!current)
        return nullptr;
    // The old archive goes first, so the new one is appended after the profile's other archives
    // and findArchive finds it.
    if (TiXmlElement* old = findArchive(name))
        current->RemoveChild(old);

    TiXmlElement* archive = TiXmlExt::appendChildElement(current, archiveTag);
    archive->SetAttribute(std::string("version"), std::to_string(version));
    archive->SetAttribute(std::string("name"), name);
    return boost::intrusive_ptr<SerializeArchiveXmlSaving>(new SerializeArchiveXmlSaving(archive));
}

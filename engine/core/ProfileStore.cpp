#include "engine/core/ProfileStore.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/TiXmlExt.h"

#include <boost/filesystem/operations.hpp>
#include <boost/lexical_cast.hpp>

#include <tinyxml.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace
{
const char* const rootTag = "profiles";
const char* const profileTag = "profile";
const char* const archiveTag = "archive";

std::string nameOf(const TiXmlElement* element)
{
    const std::string* name = element->Attribute(std::string("name"));
    return name ? *name : std::string();
}

// Writes all bytes to a new file beside `target`, flushes it to the disk and renames it over `target`.
bool replaceFileAtomically(const fs::path& target, const std::string& bytes)
{
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t written = 0; ok && written < bytes.size();)
    {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else
            ok = false;
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
}

ProfileStore::ProfileStore(const fs::path& path_)
    : path(path_)
    , document(new TiXmlDocument)
{
    load();

    root = document->FirstChildElement(rootTag);
    if (!root)
    {
        root = new TiXmlElement(rootTag);
        document->LinkEndChild(root);
    }

    const std::string* currentName = root->Attribute(std::string("current"));
    const std::string wanted = currentName ? *currentName : std::string("default");
    for (TiXmlElement* profile = root->FirstChildElement(profileTag); profile && !current;
         profile = profile->NextSiblingElement(profileTag))
    {
        if (profile->Attribute(std::string("name")) && nameOf(profile) == wanted)
            current = profile;
    }
    if (!current)
        current = root->FirstChildElement(profileTag);
}

ProfileStore::~ProfileStore()
{
    save();
}

void ProfileStore::load()
{
    boost::system::error_code error;
    if (!fs::is_regular_file(path, error))
        return;

    std::ifstream in(path.string(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool read = in.good() || in.eof();
    if (read)
        document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    // What the parser built before an error is kept (the player may still find their profile in it),
    // but the damaged file itself is preserved for recovery.
    if (!read || document->Error())
        moveAsideUnreadableFile();
}

void ProfileStore::moveAsideUnreadableFile()
{
    for (int attempt = 1; attempt <= 100; ++attempt)
    {
        const std::string aside = path.string() + ".bad" + (attempt > 1 ? std::to_string(attempt) : std::string());
        struct stat existing;
        if (lstat(aside.c_str(), &existing) == 0)
            continue;
        if (errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0)
            return;
        break;
    }
    mustNotWrite = true;
}

void ProfileStore::save()
{
    if (mustNotWrite)
        return;
    std::ostringstream out;
    out << *document;
    // A failed save keeps the previous file; the game has nowhere to report it.
    replaceFileAtomically(path, out.str());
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
    return 0;
}

void ProfileStore::selectProfile(unsigned int index)
{
    TiXmlElement* profile = profileAt(index);
    if (!profile)
        throw std::out_of_range("ProfileStore::selectProfile: no profile at that index");
    current = profile;
    root->SetAttribute(std::string("current"), nameOf(profile));
}

int ProfileStore::addProfile(const std::string& name)
{
    TiXmlElement* profile = TiXmlExt::appendChildElement(root, profileTag);
    profile->SetAttribute(std::string("name"), name);
    return static_cast<int>(profileCount()) - 1;
}

void ProfileStore::deleteProfile(unsigned int index)
{
    TiXmlElement* profile = profileAt(index);
    if (!profile)
        throw std::out_of_range("ProfileStore::deleteProfile: no profile at that index");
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
        if (!boost::conversion::try_lexical_convert(*text, version))
            version = 0;
    }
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
    if (TiXmlElement* old = findArchive(name))
        current->RemoveChild(old);

    TiXmlElement* archive = TiXmlExt::appendChildElement(current, archiveTag);
    archive->SetAttribute(std::string("version"), std::to_string(version));
    archive->SetAttribute(std::string("name"), name);
    return boost::intrusive_ptr<SerializeArchiveXmlSaving>(new SerializeArchiveXmlSaving(archive));
}

#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>

#include <memory>
#include <string>

class SerializeArchiveXmlLoading;
class SerializeArchiveXmlSaving;
class TiXmlDocument;
class TiXmlElement;

// A small XML file of named player profiles, one of them current, each holding named and versioned
// archives of saved state. The file is read once when the store is built; the document in memory is the
// truth until `save` (or `saveAndClose`, or else the destructor) writes it back in TinyXML's compact form.
//
// Writing goes through a temporary file in the same folder that replaces the store only once complete, so
// a crash or a full disk never leaves half a store behind; a rewritten store keeps its permissions and a new
// one gets those of any new file. Temporary files that a save cut short left beside the store are removed
// when the next store of that path is built. A store file that exists but cannot be parsed
// is renamed (".bad", or ".bad2" and on when taken) before anything is written; when that rename fails,
// the store never writes over it. A store that exists but cannot be opened or read (no permission, a
// folder of that name, a read error) is left as it is and never written over: its content is not known
// to be damaged. Each of these, and a failed save, leaves a problem for the game to tell the player.
class ProfileStore : private boost::noncopyable
{
public:
    explicit ProfileStore(const boost::filesystem::path& path);
    ~ProfileStore();

    // Writes the whole document; false when the file was not written (it is left as it was). The first
    // failure after a success leaves a problem.
    bool save();
    // The last save, for the way out: a failure is told even when an earlier one was (what changed since is
    // lost), and the destructor writes nothing more. False when the file was not written.
    bool saveAndClose();
    // What went wrong with the file since the last call, as a sentence for the player naming the file;
    // empty when nothing did.
    std::string takeProblem();

    unsigned int profileCount() const;
    // The profile's "name" ("" when it has none). Throws std::out_of_range for an index past the end.
    std::string profileName(unsigned int index) const;
    // Position of the current profile; 0 when there is none.
    unsigned int currentProfileIndex() const;
    // Makes the profile current and records its name in "current". Throws std::out_of_range.
    void selectProfile(unsigned int index);
    // Appends a profile (not selected) and returns its index.
    int addProfile(const std::string& name);
    // Removes the profile with everything in it; a deleted current profile passes the role to the profile
    // that moves into its index, else to the last one. Throws std::out_of_range.
    void deleteProfile(unsigned int index);

    // The current profile's archive of that name, or null when there is no current profile, no such
    // archive, or a required version that differs from the stored one (a missing or unreadable
    // "version" counts as 0). The archive reads from this store's document and must not outlive it.
    boost::intrusive_ptr<SerializeArchiveXmlLoading> openArchiveForLoading(const std::string& name,
        boost::optional<unsigned int> requiredVersion = boost::none);
    // Replaces the current profile's archive of that name with a new, empty one placed after the
    // profile's other archives; null without a current profile.
    boost::intrusive_ptr<SerializeArchiveXmlSaving> createArchiveForSaving(const std::string& name, unsigned int version);

    // The current profile's first archive of that name, or null; archives without a name are passed over.
    TiXmlElement* findArchive(const std::string& name) const;
    // The profile at that index, or null past the end.
    TiXmlElement* profileAt(unsigned int index) const;

private:
    void load();
    void moveAsideUnreadableFile();
    void refuseUnreadableFile(int error);

    boost::filesystem::path path;
    std::unique_ptr<TiXmlDocument> document;
    TiXmlElement* root = nullptr;
    TiXmlElement* current = nullptr;
    // Set when an unparsable store could not be moved aside: saving would destroy it.
    bool mustNotWrite = false;
    // The last save failed: the next failure is not reported again.
    bool saveFailing = false;
    // saveAndClose ran: the destructor writes nothing.
    bool closed = false;
    std::string problem;
};

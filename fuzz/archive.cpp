// The player store and the saved-state archives in it, read back as values of every kind.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/ProfileStore.h"
#include "engine/core/Serializable.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/SerializeMath.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <map>
#include <set>
#include <vector>

namespace
{
// Serializes one field of each kind declared here, then nests a copy of itself.
struct Probe : Serializable
{
    void serialize(SerializeArchive& archive) override
    {
        archive % text % number % count % ratio % weight % flag % position;
        serializePlainContainer(archive, names);
        serializeMapContainer(archive, table);
        serializeSetContainer(archive, marks);
        serializePlainContainer(archive, switches);
        archive % later % file % id;
        // Levels 0 to 2 each serialize an inner probe, so four levels are read and the one at
        // depth 3 stops the recursion.
        if (depth < 3)
        {
            Probe inner;
            inner.depth = depth + 1;
            archive % inner;
        }
    }

    std::string text;
    int number = 0;
    unsigned int count = 0;
    double ratio = 0.0;
    float weight = 0.0f;
    bool flag = false;
    Math::Vector3 position;
    std::vector<std::string> names;
    std::map<int, std::string> table;
    std::set<unsigned int> marks;
    std::vector<bool> switches;
    boost::optional<int> later;
    boost::filesystem::path file;
    Name<Probe> id;
    int depth = 0;
};
}

MW_FUZZ_TARGET(archive)
{
    FuzzRig::start();
    // Writes the input to a scratch file and returns the path the store opens.
    const std::string path = FuzzRig::writeInput("profiles.xml", data, size);
    {
        // Scoped so the store is destroyed before the scratch area is cleared.
        ProfileStore store(path);
        for (unsigned int i = 0; i < store.profileCount(); ++i)
        {
            store.selectProfile(i);
            store.profileName(i);
            const TiXmlElement* profile = store.profileAt(i);
            // Every child element of a profile is tried, and one without a `name` attribute is
            // skipped.
            for (const TiXmlElement* archive = profile ? profile->FirstChildElement() : nullptr; archive;
                 archive = archive->NextSiblingElement())
            {
                const char* name = archive->Attribute("name");
                if (!name)
                    continue;
                // Only an archive the store manages to open for loading is read.
                if (auto loading = store.openArchiveForLoading(name))
                {
                    try
                    {
                        Probe probe;
                        probe.serialize(*loading);
                    }
                    catch (const TiXmlExt::Exception&)
                    {
                    }
                }
            }
        }
    }
    // The store moves an unreadable file aside; nothing is kept for the next input.
    FuzzRig::clearScratch();
}

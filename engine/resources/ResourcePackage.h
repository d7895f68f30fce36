#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Platform
{
class Clock;
}

// A list of load jobs, one per resource file found under folders of the mounted tree, that puts the
// resources into their managers' caches ahead of the screens that need them. Loading runs in slices
// with a time budget, so the loading screen can draw between them; unloading drops the resources
// from the caches again. A job is the file's path without extension (in the case the tree lists it)
// with the load and unload functions of its kind; a package never holds two equal jobs.
class ResourcePackage : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    // Takes a resource name (a tree path without extension).
    typedef void (*JobFunction)(const std::string& name);

    // What to do with a file of one extension (lower case, with its dot).
    struct Preload
    {
        std::string extension;
        JobFunction load;
        JobFunction unload;
    };
    typedef std::vector<Preload> PreloadTable;

    struct Job
    {
        std::string name;
        JobFunction load;
        JobFunction unload;

        bool operator==(const Job& other) const
        {
            return name == other.name && load == other.load && unload == other.unload;
        }
    };

    // The game's table: pictures to the texture manager, animation sets, sounds and fonts.
    static const PreloadTable& defaultPreloads();

    // An empty package over the game's table, timed on the steady clock.
    ResourcePackage();
    // The table and the clock must outlive the package.
    ResourcePackage(const PreloadTable& preloads, const Platform::Clock& clock);

    // Queues the file when the table knows its extension (compared in lower case) and no equal job is
    // present. Returns whether a job was appended.
    bool addFile(const std::string& path);
    // Queues every known file that the tree lists in the folder, in the tree's order, and those of its
    // sub-folders when `recursive`. Returns the number of jobs appended.
    std::size_t addFolder(const std::string& folder, bool recursive);
    // Appends the other package's jobs that are not present yet, in its order; returns their number.
    std::size_t addPackage(const ResourcePackage& other);

    // Runs jobs from the next one on until all have run or, with a budget (0 = none), until the clock
    // has reached the budget after a job. At least one job runs when any is left, so a call can
    // overrun by one job. Resets the frame timer, so the time spent here is not frame time. Returns
    // whether every job has run.
    bool load(unsigned budgetMilliseconds);
    // The share of jobs that have run, 0 to 1; an empty package has nothing left to do and gives 1.
    float progress() const;
    // Runs every unload function, whether or not its job was loaded; the next job stays where it is.
    void unload();

    // The next load starts again from the first job.
    void rewind() { next = 0; }
    // Forgets every job.
    void clear();

    const std::vector<Job>& getJobs() const { return jobs; }
    std::size_t getNext() const { return next; }

private:
    const PreloadTable& preloads;
    const Platform::Clock& clock;
    std::vector<Job> jobs;
    std::size_t next = 0;
};

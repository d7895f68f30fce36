/*
 * Turns files under tree folders into load and unload jobs and runs them. addFile matches a file's
 * lower-cased extension against the preload table, and addFolder walks the tree and feeds it. load
 * advances a cursor through the job list under a time budget measured on the injected clock. The
 * job functions forward names to the texture, animation set, sound and font managers, and skip
 * managers that are still null. Fonts also get their glyph pages pre-rendered.
 */
#include "engine/resources/ResourcePackage.h"

#include "engine/anim/AnimationSetMan.h"
#include "engine/core/GetTextExt.h"
#include "engine/core/Timer.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/TextureMan.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundSystemAL.h"
#include "platform/Clock.h"

#include <physfs.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
void loadTexture(const std::string& name)
{
    if (textureMan)
        textureMan->get(name);
}

void unloadTexture(const std::string& name)
{
    if (textureMan)
        textureMan->release(name);
}

void loadAnimationSet(const std::string& name)
{
    if (animationSetMan)
        animationSetMan->get(name);
}

void unloadAnimationSet(const std::string& name)
{
    if (animationSetMan)
        animationSetMan->release(name);
}

void loadSound(const std::string& name)
{
    SoundSystemAL::instance().soundMan().get(name);
}

void unloadSound(const std::string& name)
{
    SoundSystemAL::instance().soundMan().release(name);
}

// Renders the characters every text of the game may show into the font's glyph page and uploads the
// page once, so that no text has to render glyphs while it is on screen.
void preloadFont(const std::string& name)
{
    if (!fontMan)
        return;
    boost::intrusive_ptr<Font> font;
    try
    {
        font = fontMan->get(name);
    }
    catch (const TiXmlExt::Exception&)
    {
        // A malformed ".font" file is a font that cannot be loaded, like a missing one.
    }
    if (!font)
        return; // there is no default font to fill: the job is done without one
    // The character set is shared by every font and grows only once per run: the catalogue's
    // characters are added when the first font is preloaded, and later fonts reuse the same
    // string.
    static std::wstring characters =
        L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789().,!?-'\" ";
    static bool catalogueCollected = false;
    if (!catalogueCollected)
    {
        GetTextExt::instance().collectCharacters(characters);
        catalogueCollected = true;
    }
    for (wchar_t character : characters)
        font->getGlyph(static_cast<unsigned>(character));
    font->uploadGlyphPage();
}

void unloadFont(const std::string& name)
{
    if (fontMan)
        fontMan->release(name);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

struct FileListDeleter
{
    void operator()(char** list) const { PHYSFS_freeList(list); }
};
}

const ResourcePackage::PreloadTable& ResourcePackage::defaultPreloads()
{
    // A function-local static, so the reference that the default constructor stores stays valid
    // for the whole run.
    static const PreloadTable table = {
        {".png", loadTexture, unloadTexture},
        {".jpg", loadTexture, unloadTexture},
        {".dds", loadTexture, unloadTexture},
        {".tga", loadTexture, unloadTexture},
        {".bmp", loadTexture, unloadTexture},
        {".ifl", loadTexture, unloadTexture},
        {".animset", loadAnimationSet, unloadAnimationSet},
        {".ogg", loadSound, unloadSound},
        // No manager reads ".wav": such a job loads nothing, and it is equal to the ".ogg" job of
        // the same name.
        {".wav", loadSound, unloadSound},
        {".font", preloadFont, unloadFont},
    };
    return table;
}

ResourcePackage::ResourcePackage() : ResourcePackage(defaultPreloads(), Platform::steadyClock())
{
}

ResourcePackage::ResourcePackage(const PreloadTable& preloads, const Platform::Clock& clock)
    : preloads(preloads), clock(clock)
{
}

bool ResourcePackage::addFile(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A file without a dot in its last element has no extension and is never queued.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    // Only the extension is lower-cased for the match; the job name keeps the path's own case, so
    // "Menu/Logo.PNG" gives job "Menu/Logo" with the texture functions.
    const std::string extension = lowerCase(path.substr(dot));
    for (const Preload& preload : preloads)
    {
        if (preload.extension != extension)
            continue;
        Job job{path.substr(0, dot), preload.load, preload.unload};
        // Equality covers the name and both functions, so the same name with a different kind of
        // function is a distinct job.
        if (std::find(jobs.begin(), jobs.end(), job) != jobs.end())
            return false;
        jobs.push_back(std::move(job));
        return true;
    }
    return false;
}

std::size_t ResourcePackage::addFolder(const std::string& folder, bool recursive)
{
    // The tree is asked with the lower-cased folder, while prefix keeps the caller's case for the
    // job names.
    const std::unique_ptr<char*, FileListDeleter> entries(PHYSFS_enumerateFiles(lowerCase(folder).c_str()));
    if (!entries)
        return 0;
    // An empty folder gives bare entry names, and a trailing slash is not doubled.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::size_t added = 0;
    for (char** entry = entries.get(); *entry; ++entry)
    {
        const std::string path = prefix + *entry;
        PHYSFS_Stat stat;
        // A failed stat counts as a file, so addFile decides by the extension.
        const bool isFolder =
            PHYSFS_stat(lowerCase(path).c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
        if (isFolder)
        {
            if (recursive)
                added += addFolder(path, true);
        }
        else if (addFile(path))
            ++added;
    }
    return added;
}

std::size_t ResourcePackage::addPackage(const ResourcePackage& other)
{
    // A copy first, so that adding a package to itself is harmless.
    const std::vector<Job> others = other.jobs;
    std::size_t added = 0;
    for (const Job& job : others)
    {
        if (std::find(jobs.begin(), jobs.end(), job) != jobs.end())
            continue;
        jobs.push_back(job);
        ++added;
    }
    return added;
}

bool ResourcePackage::load(unsigned budgetMilliseconds)
{
    if (frameTimer)
        frameTimer->reset();
    // The deadline is fixed before any job runs; a budget of 0 skips the check below, so every job
    // runs in one call.
    const std::int64_t deadline = clock.microseconds() + static_cast<std::int64_t>(budgetMilliseconds) * 1000;
    while (next < jobs.size())
    {
        // A copy: a load function may add jobs to this package.
        const Job job = jobs[next];
        job.load(job.name);
        // next advances only after the load returns, so progress counts finished jobs.
        ++next;
        // The check comes after the job, which is why at least one job runs per call.
        if (budgetMilliseconds != 0 && clock.microseconds() >= deadline)
            break;
    }
    return next >= jobs.size();
}

float ResourcePackage::progress() const
{
    if (jobs.empty())
        return 1.0f;
    // With 3 of 4 jobs run the share is 0.75.
    return static_cast<float>(next) / static_cast<float>(jobs.size());
}

void ResourcePackage::unload()
{
    // A copy, as in load, in case an unload function changes the job list.
    const std::vector<Job> copy = jobs;
    for (const Job& job : copy)
        job.unload(job.name);
}

void ResourcePackage::clear()
{
    jobs.clear();
    // Reset together with the list so that the cursor never points past the end of the empty list.
    next = 0;
}

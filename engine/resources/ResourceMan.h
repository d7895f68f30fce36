#pragma once

#include "engine/core/FileRead.h"
#include "engine/core/ResourceUpdateCallback.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The canonical form of a resource name, used as cache key and as the base of file paths: leading dots
// dropped, '\' read as '/', "." and ".." elements resolved, a leading '/', lower case ("..\Menu\Logo",
// "Menu/./Logo" and "/menu/logo" all give "/menu/logo").
std::string normalizeResourceName(const std::string& name);

// The cache and loaders of one kind of resource (T), shared by everything that names such a resource.
// A resource name is a tree path without extension; each loader is tied to one extension and they are
// tried in the order they were added, so an earlier extension shadows a later one. A missing resource is
// answered with null, never with the default: callers that want the fallback take it themselves.
// M is the concrete manager, which registers its loaders (and default) in its constructor.
template <class T, class M>
class ResourceMan : public ResourceUpdateCallback
{
public:
    typedef boost::intrusive_ptr<T> Ptr;
    // Builds the resource from its file's bytes; null when they do not decode.
    typedef std::function<Ptr(const std::string& name, const char* data, std::size_t size)> LoadFromMemory;
    // Builds the resource from its file path in the tree; null when that fails.
    typedef std::function<Ptr(const std::string& name, const std::string& path)> LoadByPath;

    ~ResourceMan() override = default;

    // The cached resource, else the first one a loader produces (then cached); null when none does.
    Ptr get(const std::string& name)
    {
        const std::string key = normalizeResourceName(name);
        if (Ptr cached = findCached(key))
            return cached;
        Ptr loaded = loadResource(key);
        if (loaded)
            insertCached(key, loaded);
        return loaded;
    }

    // Whether the name's resource sits in the cache (loaded, not released since).
    bool isCached(const std::string& name) const { return cache.count(normalizeResourceName(name)) > 0; }

    // Drops the resource from the cache; it dies when nobody else holds it.
    void release(const std::string& name)
    {
        const std::string key = normalizeResourceName(name);
        auto found = cache.find(key);
        if (found == cache.end())
            return;
        onRelease(key);
        cache.erase(found);
    }

    // Drops every resource that only the cache holds.
    void releaseUnused() { releaseUnusedSince(0); }

    // The count of resources cached so far: a mark for `releaseUnusedSince`.
    std::uint64_t loadMark() const { return cachedCount; }

    // Drops every resource cached after the mark that only the cache holds; what was cached before it
    // (preloaded by a package, loaded by an earlier screen) stays.
    void releaseUnusedSince(std::uint64_t mark)
    {
        for (auto it = cache.begin(); it != cache.end();)
        {
            if (it->second.serial > mark && it->second.resource->referenceCount() < 2)
            {
                onRelease(it->first);
                it = cache.erase(it);
            }
            else
                ++it;
        }
    }

    void setDefaultResource(const Ptr& resource) { defaultResource = resource; }
    const Ptr& getDefaultResource() const { return defaultResource; }

    // Either function may be empty.
    void addLoader(const std::string& extension, LoadFromMemory fromMemory, LoadByPath byPath)
    {
        loaders.push_back(Loader{extension, std::move(fromMemory), std::move(byPath)});
    }

    // Loads the file's resource again (the default when that fails) and caches it in place of the old one.
    void reloadFile(const std::string& path) override
    {
        const std::string key = resourceNameOfFile(path);
        Ptr loaded = loadResource(key);
        if (!loaded)
            loaded = defaultResource;
        if (loaded)
            insertCached(key, loaded);
    }

protected:
    ResourceMan() = default;

    // The normalised resource name of a file path: the path without its extension.
    static std::string resourceNameOfFile(const std::string& path)
    {
        std::string name = path;
        const std::size_t dot = name.find_last_of('.');
        const std::size_t slash = name.find_last_of("/\\");
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            name.erase(dot);
        return normalizeResourceName(name);
    }

    // Told just before a resource leaves the cache.
    virtual void onRelease(const std::string& normalizedName) { (void)normalizedName; }

    // Tries every loader in order on the name plus its extension; the first resource produced wins.
    Ptr loadResource(const std::string& normalizedName)
    {
        for (const Loader& loader : loaders)
        {
            std::string path = normalizedName + "." + loader.extension;
            for (char& c : path)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            if (loader.byPath)
            {
                if (Ptr resource = loader.byPath(normalizedName, path))
                    return resource;
            }
            if (loader.fromMemory)
            {
                std::size_t length = 0;
                if (std::unique_ptr<char[]> bytes = readFileData(path, length))
                {
                    if (Ptr resource = loader.fromMemory(normalizedName, bytes.get(), length))
                        return resource;
                }
            }
        }
        return nullptr;
    }

    Ptr findCached(const std::string& normalizedName) const
    {
        auto found = cache.find(normalizedName);
        return found == cache.end() ? nullptr : found->second.resource;
    }

    void insertCached(const std::string& normalizedName, const Ptr& resource)
    {
        cache[normalizedName] = Cached{resource, ++cachedCount};
    }

private:
    struct Loader
    {
        std::string extension;
        LoadFromMemory fromMemory;
        LoadByPath byPath;
    };
    // A cached resource with the number of its caching (1 for the first).
    struct Cached
    {
        Ptr resource;
        std::uint64_t serial = 0;
    };

    std::uint64_t cachedCount = 0;
    // Destroyed in reverse order: the default first, then the loaders, then the cache.
    std::map<std::string, Cached> cache;
    std::vector<Loader> loaders;
    Ptr defaultResource;
};

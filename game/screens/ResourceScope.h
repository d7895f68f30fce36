#pragma once

#include <cstdint>

// The fonts, pictures, sounds, animations and animation sets a screen loads while it is open. Built
// before the screen loads anything and destroyed after it let go of what it shows: then the resources
// cached since it was built that nothing else holds leave the caches (fonts first, whose glyph pages are
// pictures, then animation sets, animations, textures and sounds), and the memory they freed goes back
// to the system. What was cached before (a zone's
// preloaded pictures, what an earlier screen loaded) and what another holder still uses stay; a screen
// opened again loads its resources again.
class ResourceScope
{
public:
    ResourceScope();
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    std::uint64_t fonts;
    std::uint64_t animationSets;
    std::uint64_t animations;
    std::uint64_t textures;
    std::uint64_t sounds;
};

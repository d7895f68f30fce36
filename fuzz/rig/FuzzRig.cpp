/*
 * Builds a headless game runtime so that readers can run without a display. The render system,
 * window, frames and timer draw nothing and keep only sizes and zero time. start() installs them
 * once per process, creates the managers, and mounts the sample resources behind a scratch folder.
 * Targets write inputs into that folder, which hides the sample file at the same path, and empty
 * it between runs. At exit, the folder is emptied and removed.
 */
#include "FuzzRig.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/Timer.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/FontMan.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWnd.h"
#include "engine/render/StaticMesh.h"
#include "engine/render/TextureFrameCubic.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureMan.h"

#include <IL/il.h>
#include <boost/intrusive_ptr.hpp>
#include <physfs.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Frames keep the size of the picture they were given and nothing else.
struct HeadlessFrame : TextureFramePlain
{
    explicit HeadlessFrame(const std::string& name) : TextureFramePlain(name) {}
    void bind(unsigned) override {}
    // Takes only the width and height of the DevIL image with that number, uploads nothing, and
    // reports success for any image.
    bool loadImage(unsigned image) override
    {
        ilBindImage(image);
        width = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
        height = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
        return true;
    }
    // A render target keeps only the requested size; the third argument is ignored.
    void createRenderTarget(unsigned w, unsigned h, int) override
    {
        width = w;
        height = h;
    }
};

struct HeadlessCubicFrame : TextureFrameCubic
{
    explicit HeadlessCubicFrame(const std::string& name) : TextureFrameCubic(name) {}
    void bind(unsigned) override {}
    // Cubic render targets are never created; the call reports success.
    bool createRenderTarget(unsigned, int) override { return true; }
};

// Meshes keep their data in memory only.
struct HeadlessRenderSystem : RenderSystem
{
    unsigned getDisplayModeCount() const override { return 0; }
    DisplaySize getDisplayMode(int) const override { return {}; }
    RenderWnd* getFullscreenWindow() const override { return nullptr; }
    void setRenderTargetCubeFace(TextureFrameCubic&, int) override {}
    void clear(unsigned, std::uint32_t, float) override {}
    void setWorldTransform(const Math::Matrix44&) override {}
    void setProjectionTransform(const Math::Matrix44&) override {}
    Math::Vector2 getTexelOffset() const override { return {0.5f, 0.5f}; }
    StaticMesh* createStaticMesh(unsigned type) override { return new StaticMesh(type, nullptr); }
    DynamicMesh* createDynamicMesh(unsigned type) override { return new DynamicMesh(type, nullptr); }
    TextureFramePlain* createTextureFramePlain(const std::string& name) override { return new HeadlessFrame(name); }
    TextureFrameCubic* createTextureFrameCubic(const std::string& name) override
    {
        return new HeadlessCubicFrame(name);
    }
    void checkDevice() override {}
    // This system never creates a window; window() builds its own HeadlessWindow instead.
    boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring&, int, int, unsigned, unsigned) override
    {
        return nullptr;
    }
    void setRenderTarget(TextureFramePlain&) override {}
    void setFullscreen(RenderWnd&, unsigned) override {}
    void setWindowed() override {}
};

struct HeadlessWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    // Resizing only reports the new size through onResize, which is how window() gets its 1024 by
    // 768 client size.
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

// Time never passes: both the tick and the running total are always zero seconds.
struct StillTimer : Timer
{
    void reset() override {}
    double totalSeconds() const override { return 0.0; }
    double tick() override { return 0.0; }
};

// Real path of the scratch folder, empty until start() makes it, so start() must run before any
// input is written.
std::string scratch;

// Removes everything inside the folder, not the folder itself.
void emptyFolder(const std::string& path)
{
    // A folder that cannot be opened is left as it is, with no error.
    if (DIR* folder = opendir(path.c_str()))
    {
        while (dirent* entry = readdir(folder))
        {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string inside = path + "/" + name;
            struct stat status;
            // lstat, not stat, so a link to a folder is removed as a file and the folder it points
            // to is not emptied.
            if (lstat(inside.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            {
                emptyFolder(inside);
                // The folder is emptied first because rmdir removes only empty folders.
                rmdir(inside.c_str());
            }
            else
                std::remove(inside.c_str());
        }
        closedir(folder);
    }
}

// Runs at process exit: the folder is emptied first so that rmdir can remove it.
void removeScratch()
{
    FuzzRig::clearScratch();
    rmdir(scratch.c_str());
}

void makeScratch()
{
    // Memory-backed when the system has it: targets write a file per input.
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/mw-fuzz-XXXXXX");
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("FuzzRig: no scratch folder");
    scratch = name.data();
    std::atexit(removeScratch);
}
}

namespace FuzzRig
{
void start()
{
    // Later calls return at once, so a target may call start() on every input and the setup still
    // happens only once.
    static bool started = false;
    if (started)
        return;
    started = true;

    makeScratch();
    // The sample resources are appended and the scratch folder is prepended, so a file in scratch
    // is found before the sample file at the same path; any failed step throws.
    if (!PHYSFS_init(nullptr) || !PHYSFS_mount(MW_SAMPLE_RESOURCES, nullptr, 1) ||
        !PHYSFS_mount(scratch.c_str(), nullptr, 0))
        throw std::runtime_error("FuzzRig: cannot mount the tree");

    // Everything below lives until the process ends, as the game's globals live until it shuts down.
    static HeadlessRenderSystem system;
    renderSystem = &system;
    static StillTimer timer;
    frameTimer = &timer;
    textureMan = new TextureMan();
    materialMan = new MaterialMan();
    // The default material is set only when this resource loads.
    if (boost::intrusive_ptr<Material> fallback = materialMan->get("engine/materials/default"))
        materialMan->setDefaultResource(fallback);
    animationMan = new AnimationMan();
    animationSetMan = new AnimationSetMan();
    fontMan = new FontMan();
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratch + "/" + name;
    // trunc replaces any earlier input written under the same name; no folders are made here,
    // which is why writeInputAt makes them first.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

RenderWnd& window()
{
    // Made on the first call and kept for the whole process, so every target shares this one
    // window.
    static const boost::intrusive_ptr<HeadlessWindow> made = [] {
        boost::intrusive_ptr<HeadlessWindow> made(new HeadlessWindow);
        made->setClientSize(1024, 768);
        return made;
    }();
    return *made;
}

std::string writeInputAt(const std::string& relativePath, const std::uint8_t* data, std::size_t size)
{
    // Makes each leading folder in turn: for "minigames/sail/config.xml" it makes "minigames" and
    // then "minigames/sail"; mkdir's failure on an existing folder is ignored.
    for (std::size_t slash = relativePath.find('/'); slash != std::string::npos;
         slash = relativePath.find('/', slash + 1))
        mkdir((scratch + "/" + relativePath.substr(0, slash)).c_str(), 0700);
    return writeInput(relativePath, data, size);
}

void saveAndLoad(Serializable& from, Serializable& into)
{
    // The archive lives only in memory, as one XML element.
    TiXmlElement saved("archive");
    {
        // The saving archive is scoped so that it is released before the loading archive reads the
        // same element.
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&saved));
        *archive % from;
    }
    boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(&saved));
    *archive % into;
}

const std::string& scratchFolder()
{
    return scratch;
}

// Empties the folder but keeps it, so it stays mounted for later inputs.
void clearScratch()
{
    emptyFolder(scratch);
}
}

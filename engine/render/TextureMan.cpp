/*
 * Loads the engine's textures through the image library. The constructor registers the loaders:
 * for each picture extension, one that decodes a path in the mounted tree through the read
 * callbacks below and one that decodes bytes already read. It also registers a bytes-only loader
 * for image lists and builds the checkerboard default. Every decoded picture passes through
 * textureFromBoundImage and createTextureFromImage, which upload it into a plain frame and then
 * hand the still-bound image to each load listener before the scoped image is deleted. Image lists
 * resolve each entry through the manager's own get, so their pictures are cached too.
 */
#include "engine/render/TextureMan.h"

#include "engine/core/PathUtil.h"
#include "engine/render/ImageFileList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFramePlain.h"

#include <IL/il.h>
#include <physfs.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Stays null until its creator sets it, which is why the package's texture jobs test it before
// each use.
TextureMan* textureMan = nullptr;

namespace
{
// The image library reads files through these, so pictures come from the mounted tree.
// Seeking answers 0 on success, as the library's own file functions (fseek) do.
ILHANDLE ILAPIENTRY openTreeFile(ILconst_string path)
{
    // PHYSFS_openRead gives null when the file cannot be opened.
    return PHYSFS_openRead(path);
}

void ILAPIENTRY closeTreeFile(ILHANDLE handle)
{
    PHYSFS_close(static_cast<PHYSFS_File*>(handle));
}

ILboolean ILAPIENTRY isEndOfTreeFile(ILHANDLE handle)
{
    return PHYSFS_eof(static_cast<PHYSFS_File*>(handle)) ? IL_TRUE : IL_FALSE;
}

ILint ILAPIENTRY readTreeFileByte(ILHANDLE handle)
{
    unsigned char byte = 0;
    // A short read of the single byte is reported as IL_EOF rather than as a byte value, whether
    // it comes from the end of the file or from an error.
    if (PHYSFS_readBytes(static_cast<PHYSFS_File*>(handle), &byte, 1) != 1)
        return IL_EOF;
    return byte;
}

ILint ILAPIENTRY readTreeFile(void* buffer, ILuint size, ILuint count, ILHANDLE handle)
{
    // Guards the division below; an element size of 0 reads nothing.
    if (size == 0)
        return 0;
    // The product is taken in 64 bits so that size times count cannot wrap in 32-bit arithmetic.
    const PHYSFS_sint64 read =
        PHYSFS_readBytes(static_cast<PHYSFS_File*>(handle), buffer, static_cast<PHYSFS_uint64>(size) * count);
    // Answers in whole elements, as fread does: with size 4 and 10 bytes read the result is 2, and
    // the two leftover bytes are consumed but not counted. A failed read (-1) gives 0.
    return read < 0 ? 0 : static_cast<ILint>(read / size);
}

ILint ILAPIENTRY seekTreeFile(ILHANDLE handle, ILint offset, ILint origin)
{
    PHYSFS_File* file = static_cast<PHYSFS_File*>(handle);
    PHYSFS_sint64 base = 0;
    // The offset is relative to one of three bases, and an unknown origin fails; IL_SEEK_END with
    // offset -4 on a 100-byte file targets byte 96.
    switch (origin)
    {
    case IL_SEEK_SET: base = 0; break;
    case IL_SEEK_CUR: base = PHYSFS_tell(file); break;
    case IL_SEEK_END: base = PHYSFS_fileLength(file); break;
    default: return -1;
    }
    const PHYSFS_sint64 target = base + offset;
    // A negative base means tell or length failed, and a negative target lies before the file
    // start. Both fail here instead of being cast to a huge unsigned position.
    if (base < 0 || target < 0)
        return -1;
    return PHYSFS_seek(file, static_cast<PHYSFS_uint64>(target)) ? 0 : -1;
}

ILint ILAPIENTRY tellTreeFile(ILHANDLE handle)
{
    return static_cast<ILint>(PHYSFS_tell(static_cast<PHYSFS_File*>(handle)));
}

// Owns one image of the image library for the length of a load.
class ScopedImage
{
public:
    // Binding in the constructor makes this image the one that every later library call in the
    // scope acts on. The destructor deletes it, so the frame upload and the listeners must finish
    // inside the scope.
    ScopedImage() : id(ilGenImage()) { ilBindImage(id); }
    ~ScopedImage() { ilDeleteImage(id); }
    ScopedImage(const ScopedImage&) = delete;
    ScopedImage& operator=(const ScopedImage&) = delete;
    ILuint id;
};

// Only a dot in the last path element counts: "menu/logo.png" gives "menu/logo", while "a.b/logo"
// stays unchanged.
std::string withoutExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::uint8_t lookupValue(float base, float exponent)
{
    // Clamped before the conversion: a power of 0 or below gives infinity at 0, which no integer holds.
    const float value = std::pow(base, exponent) * 256.0f;
    // With base 0.5 and exponent 2 the value is 0.25 * 256 = 64; base 1 gives 256, which the min
    // below holds at 255.
    if (!(value > 0.0f))
        return 0;
    return static_cast<std::uint8_t>(std::min(value, 255.0f));
}
}

TextureMan::TextureMan()
{
    // Decoded images always start with their top row, whatever the file stores, so masks and
    // uploads need not know where a format keeps its origin.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);

    // ResourceMan tries loaders in the order they were added, so a png shadows a jpg of the same
    // name. Each picture type gets both kinds of loader, and the path loader runs first.
    const char* const pictureTypes[] = {"png", "jpg", "dds", "tga", "bmp"};
    for (const char* type : pictureTypes)
    {
        addLoader(type,
            [this](const std::string& name, const char* bytes, std::size_t length) {
                return loadImageFromMemory(name, bytes, length);
            },
            [this](const std::string& name, const std::string& path) { return loadImageFromPath(name, path); });
    }
    // Image lists have only a bytes loader: their text is parsed, not decoded by the image
    // library.
    addLoader("ifl",
        [this](const std::string& name, const char* bytes, std::size_t length) {
            return readImageFileList(name, bytes, length);
        },
        nullptr);
    makeCheckerboard();
}

void TextureMan::makeCheckerboard()
{
    const std::uint32_t red = 0xFFFF0000u;
    const std::uint32_t translucentWhite = 0x40FFFFFFu;
    std::vector<std::uint8_t> pixels(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            // The squares are 16 pixels wide, 8 by 8 of them: at x = 20, y = 5 the sum 1 + 0 is
            // odd, giving translucent white.
            const std::uint32_t colour = ((x / 16 + y / 16) % 2 == 0) ? red : translucentWhite;
            std::uint8_t* bgra = &pixels[(y * 128 + x) * 4];
            // The bytes are written low byte first, so each 32-bit colour lands in memory in the
            // B, G, R, A order that ilTexImage is told below.
            bgra[0] = colour & 0xFF;
            bgra[1] = (colour >> 8) & 0xFF;
            bgra[2] = (colour >> 16) & 0xFF;
            bgra[3] = colour >> 24;
        }
    }

    boost::intrusive_ptr<TextureFramePlain> frame(renderSystem->createTextureFramePlain("engine.default"));
    {
        ScopedImage image;
        ilTexImage(128, 128, 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, pixels.data());
        // ilTexImage takes the rows as given, top row first, so the origin is registered as
        // upper-left to match what decoded pictures get.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        frame->loadImage(image.id);
    }
    // The default is not put in the cache and does not pass through createTextureFromImage, so no
    // load listener hears of it.
    boost::intrusive_ptr<Texture> checkerboard(new Texture(Name<Texture>("default")));
    checkerboard->frames.push_back(Texture::Frame{0.0, frame});
    setDefaultResource(checkerboard);
}

boost::intrusive_ptr<TextureFrame> TextureMan::createTextureFromImage(const std::string& resourceName, unsigned int image)
{
    boost::intrusive_ptr<TextureFramePlain> frame(renderSystem->createTextureFramePlain(resourceName));
    frame->loadImage(image);
    // Each listener gets the image bound afresh, so it sees this image whatever the upload or an
    // earlier listener left bound.
    imageLoadListeners.call0([&](TextureManILLoadCallback& listener) {
        ilBindImage(image);
        listener.onImageLoaded(resourceName, image);
    });
    return frame;
}

Texture* TextureMan::textureFromBoundImage(const std::string& resourceName, unsigned int image)
{
    Texture* texture = new Texture(Name<Texture>(resourceName));
    // A single frame with duration 0, which TextureInst does not step through.
    texture->frames.push_back(Texture::Frame{0.0, createTextureFromImage(resourceName, image)});
    return texture;
}

Texture* TextureMan::loadImageFromPath(const std::string& resourceName, const std::string& path)
{
    // With no initialised tree or no such file there is nothing to read; returning null lets
    // loadResource go on to the next loader.
    if (!PHYSFS_isInit() || !PHYSFS_exists(path.c_str()))
        return nullptr;
    ScopedImage image;
    // The tree callbacks are installed only around ilLoad and reset right after, so other loads go
    // back to the library's own file reading.
    ilSetRead(openTreeFile, closeTreeFile, isEndOfTreeFile, readTreeFileByte, readTreeFile, seekTreeFile,
        tellTreeFile);
    const bool loaded = ilLoad(IL_TYPE_UNKNOWN, path.c_str());
    ilResetRead();
    if (!loaded)
        return nullptr;
    return textureFromBoundImage(resourceName, image.id);
}

Texture* TextureMan::loadImageFromMemory(const std::string& resourceName, const char* bytes, std::size_t length)
{
    ScopedImage image;
    // ilLoadL takes the length as a 32-bit ILuint, so a longer buffer is refused before the cast
    // could cut it.
    if (length > 0xFFFFFFFFu || !ilLoadL(IL_TYPE_UNKNOWN, bytes, static_cast<ILuint>(length)))
        return nullptr;
    return textureFromBoundImage(resourceName, image.id);
}

Texture* TextureMan::readImageFileList(const std::string& resourceName, const char* bytes, std::size_t length)
{
    Texture* list = new Texture(Name<Texture>(resourceName));
    // The name given here is the normalised key loadResource passes, so it compares directly with
    // the normalised entry names below; a get on an entry may recurse back here for a nested list.
    listsBeingRead.insert(resourceName);
    for (const ImageFileListEntry& entry : parseImageFileList(bytes, length))
    {
        const std::string imageName = normalizeResourceName(withoutExtension(joinToBaseFolder(resourceName, entry.path)));
        boost::intrusive_ptr<Texture> image;
        // A name still being read is not loaded again; that case, and a missing or frameless
        // image, falls back to the default.
        if (listsBeingRead.count(imageName) == 0)
            image = get(imageName);
        if (!image || image->frames.empty())
            image = getDefaultResource();
        // Only the first frame of each entry's texture is taken, so a nested list contributes just
        // its first frame, shown for this entry's duration.
        list->frames.push_back(Texture::Frame{entry.duration, image->frames.front().frame});
    }
    listsBeingRead.erase(resourceName);
    return list;
}

boost::intrusive_ptr<Texture> TextureMan::createTexture(const std::string& name)
{
    boost::intrusive_ptr<Texture> texture(new Texture(Name<Texture>(name)));
    // Cached under the name as given, not normalised, so get finds it only when the name is
    // already in normalised form.
    insertCached(name, texture);
    return texture;
}

boost::intrusive_ptr<Texture> TextureMan::createTextureFromImageNamed(const std::string& name, unsigned int image)
{
    // Looked up under exactly this name: the manager's own lookup would normalise it first and
    // miss a texture cached under a name without a leading '/'.
    if (boost::intrusive_ptr<Texture> cached = findCached(name))
        return cached;
    ilBindImage(image);
    boost::intrusive_ptr<Texture> texture(textureFromBoundImage(name, image));
    insertCached(name, texture);
    return texture;
}

unsigned int TextureMan::makeLookupImage(float a, float b)
{
    // Zero-filled, so blue and alpha stay 0 in every pixel.
    std::vector<std::uint8_t> pixels(128 * 128 * 4, 0);
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            std::uint8_t* bgra = &pixels[(y * 128 + x) * 4];
            // In BGRA, index 2 is red and index 1 is green. At x = 64 with a = 2, red is 0.25 *
            // 256 = 64; row 0 has the largest green base, 127/128, so green is strongest in the
            // top row.
            bgra[2] = lookupValue(x / 128.0f, a);
            bgra[1] = lookupValue((127 - y) / 128.0f, b);
        }
    }
    // Not scoped: the image outlives this call and the caller must delete it.
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(128, 128, 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, pixels.data());
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    return image;
}

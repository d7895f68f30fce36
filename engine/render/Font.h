#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/ZeroedBuffer.h"
#include "engine/render/Glyph.h"
#include "engine/render/GlyphShelfPacker.h"
#include "engine/render/TextLine.h"
#include "engine/scene/BoundingBox.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DynamicMesh;
class Texture;
class TextureFramePlain;
struct FT_FaceRec_;
struct FT_LibraryRec_;

// A TrueType face at one pixel size whose glyphs are rendered on first use into one glyph page, a
// 1024 x 1024 RGBA image that is also a texture of the texture manager. Glyphs are never evicted:
// once the page is full, further new characters of the font have no glyph.
class Font : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    static const unsigned pageSize = GlyphShelfPacker::pageSize;
    typedef std::shared_ptr<FT_LibraryRec_> Library;
    // The whole bytes of a TrueType file, which the fonts opened on it share.
    typedef std::shared_ptr<const std::vector<char>> FaceFile;
    // The bytes of a TrueType file by its path in the mounted tree; null when it cannot be read.
    typedef std::function<FaceFile(const std::string& path)> FaceFileReader;

    // The font of a ".font" file (root "font", child "ttf" with "size" and "src"); null when the
    // TrueType file is missing or FreeType refuses it. Missing elements or attributes and a size
    // that is not a number throw the XML reading errors. The TrueType file comes from the reader.
    static boost::intrusive_ptr<Font> load(const Library& library, const std::string& name, const char* data,
        std::size_t size, const FaceFileReader& readFace = readFaceFile);
    // Reads the file afresh.
    static FaceFile readFaceFile(const std::string& path);

    ~Font() override;

    // The character's glyph, rendered into the page on first use; null when it cannot be produced
    // (a failure is not remembered: the next request tries again).
    const Glyph* getGlyph(unsigned code);
    // left + max(advance, width), at least 0; 0 without a glyph. The trailing gap is how far the
    // advance reaches beyond the bitmap.
    float getGlyphExtent(unsigned code, float* trailingGap = nullptr);
    // The face's line spacing scaled to the font's size.
    float getLineHeight() const;
    // The face's ascender scaled to the font's size: how far the tallest letters reach above the
    // baseline.
    float getAscent() const { return ascenderPerEm * size; }
    float getSize() const { return size; }

    // Copies the page to its texture (turned so that texture row 0 is page row 0) and clears the
    // page-changed flag.
    void uploadGlyphPage();
    bool isPageChanged() const { return pageChanged; }
    // The glyphs' coverage, one byte per pixel, row after row; the texture holds it alone (one byte
    // a texel) and samples it as white with the coverage as alpha.
    const ZeroedBuffer& getPage() const { return page; }
    // The texture that text materials show; null for a font without a device page.
    const boost::intrusive_ptr<Texture>& getPageTexture() const { return pageTexture; }

    // Takes over all of the other font's state; the other font is left empty.
    void assign(Font& other);

    // Lays the text out in lines (wrapped at the wrap width when given), aligns them (horizontally
    // only with a wrap width, vertically only with a box height) and places one quad per glyph on
    // whole pixels. Fills the mesh when given. Answers the box of the quads: an empty text is the
    // point (0, 0, 0), and so is a text that places no glyph at all.
    BoundingBox layoutText(BoundingBox& box, const std::wstring& text, DynamicMesh* mesh,
        boost::optional<float> wrapWidth, boost::optional<float> boxHeight, std::uint32_t colour,
        int horizontalAlignment, int verticalAlignment, boost::optional<float> lineHeight);

protected:
    // A font without face or device page: glyphs come only from setGlyph.
    Font(float size, float heightPerEm, float ascenderPerEm = 0.0f);

    void setGlyph(unsigned code, const Glyph& glyph);

private:
    struct FaceDeleter
    {
        void operator()(FT_FaceRec_* face) const;
    };

    Font() = default;

    bool renderGlyph(unsigned code, Glyph& glyph);
    void openFace(const std::string& name, FaceFile file, float size);

    // The library outlives every face opened with it.
    Library library;
    // FreeType reads the face from these bytes as long as it is open.
    FaceFile fileBytes;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
    float size = 0.0f;
    float heightPerEm = 0.0f;
    float ascenderPerEm = 0.0f;
    // Glyphs fill the page from the top: the rows below the last shelf take no memory.
    ZeroedBuffer page;
    boost::intrusive_ptr<TextureFramePlain> pageFrame;
    boost::intrusive_ptr<Texture> pageTexture;
    bool pageChanged = false;
    std::map<unsigned, Glyph> glyphs;
    GlyphShelfPacker packer;
    std::vector<TextLine> lines;
};

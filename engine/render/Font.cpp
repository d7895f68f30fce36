/*
 * Loads a TrueType face from a ".font" description, renders its glyphs into one coverage page on
 * demand, and lays text out as quads over that page. load parses the XML and calls openFace, which
 * opens the face from shared file bytes, sizes it, allocates the zeroed page and, with a device,
 * makes the page texture and uploads it once. getGlyph renders each new character through
 * renderGlyph into the packer's next free spot and marks the page changed. layoutText gathers
 * glyphs, fills the mesh and uploads the page once at its end if any glyph was added. Failures
 * while opening throw FontLoadError, which load turns into null.
 */
#include "engine/render/Font.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <IL/il.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The font's own loading error: the loader answers it with null.
struct FontLoadError
{
};
}

void Font::FaceDeleter::operator()(FT_FaceRec_* face) const
{
    FT_Done_Face(face);
}

Font::Font(float size, float heightPerEm, float ascenderPerEm)
    : size(size), heightPerEm(heightPerEm), ascenderPerEm(ascenderPerEm)
{
}

// Members are destroyed in reverse order of declaration, so the face is closed before the bytes it
// reads and before the library that opened it.
Font::~Font() = default;

// Copies the bytes from readFileData into a new shared vector; null when it gives none.
Font::FaceFile Font::readFaceFile(const std::string& path)
{
    std::size_t length = 0;
    std::unique_ptr<char[]> bytes = readFileData(path, length);
    if (!bytes)
        return nullptr;
    return std::make_shared<const std::vector<char>>(bytes.get(), bytes.get() + length);
}

boost::intrusive_ptr<Font> Font::load(const Library& library, const std::string& name, const char* data,
    std::size_t length, const FaceFileReader& readFace)
{
    TiXmlDocument document;
    TiXmlExt::parse(document, data, length);
    TiXmlElement* root = document.FirstChildElement("font");
    if (!root)
        throw TiXmlExt::ElementException("", "font");
    const TiXmlElement* ttf = TiXmlExt::childElement(root, "ttf");
    // From one pixel to a glyph page (a larger glyph could never be placed); NaN reads as one pixel.
    float size = TiXmlExt::attribute<float>(ttf, "size");
    if (!(size >= 1.0f))
        size = 1.0f;
    // For example "0.5" becomes 1, "2000" becomes the page size 1024, and "12.7" stays, though
    // only 12 whole pixels are rendered.
    size = std::min(size, static_cast<float>(pageSize));
    const std::string src = TiXmlExt::attribute<std::string>(ttf, "src");

    // The private default constructor makes an empty font that openFace fills, so a thrown
    // FontLoadError leaves only this pointer, freed on return.
    boost::intrusive_ptr<Font> font(new Font);
    font->library = library;
    try
    {
        // The name stands for the ".font" file, so a relative "src" is taken from its folder.
        font->openFace(name, readFace(resolveRelativePath(name + ".some_extension", src)), size);
    }
    catch (const FontLoadError&)
    {
        return nullptr;
    }
    return font;
}

void Font::openFace(const std::string& name, FaceFile file, float fontSize)
{
    // A null file is the reader's answer for an unreadable path.
    if (!file)
        throw FontLoadError();
    // Kept in the font before the face is opened so the bytes are held for as long as the face
    // reads them.
    fileBytes = std::move(file);

    FT_Face opened = nullptr;
    if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(fileBytes->data()),
            static_cast<FT_Long>(fileBytes->size()), 0, &opened) != 0)
        throw FontLoadError();
    // Owned at once so that a later throw still closes the face.
    face.reset(opened);
    size = fontSize;
    // Whole pixels only: the fraction of the size counts for the line height alone.
    if (FT_Set_Char_Size(opened, 0, static_cast<FT_F26Dot6>(static_cast<int>(fontSize)) * 64, 72, 72) != 0)
        throw FontLoadError();
    // Per-em ratios from the face's design units, so line height and ascent follow the fractional
    // size once multiplied back by size.
    heightPerEm = static_cast<float>(opened->height) / static_cast<float>(opened->units_per_EM);
    ascenderPerEm = static_cast<float>(opened->ascender) / static_cast<float>(opened->units_per_EM);

    // One byte per texel, all zero, before any glyph is drawn.
    page = ZeroedBuffer(static_cast<std::size_t>(pageSize) * pageSize);
    // Without a render system and texture manager the font keeps only the in-memory page, and
    // uploads send it nowhere.
    if (renderSystem && textureMan)
    {
        pageFrame = renderSystem->createTextureFramePlain(name);
        pageTexture = textureMan->createTexture(name);
        // A single frame starting at time 0 that shows the page.
        pageTexture->frames.push_back(Texture::Frame{0.0, pageFrame});
    }
    // Marked changed so the first upload sends the empty page and the texture has content before
    // any text is laid out.
    pageChanged = true;
    uploadGlyphPage();
}

const Glyph* Font::getGlyph(unsigned code)
{
    // A cached glyph's address stays valid while the map holds it, since map nodes do not move
    // when others are inserted.
    auto found = glyphs.find(code);
    if (found != glyphs.end())
        return &found->second;
    Glyph glyph;
    // Nothing is inserted on failure, so the map holds only glyphs that have a place in the page.
    if (!renderGlyph(code, glyph))
        return nullptr;
    // The page itself is uploaded later, by layoutText or a direct uploadGlyphPage call, not here.
    pageChanged = true;
    return &(glyphs[code] = glyph);
}

bool Font::renderGlyph(unsigned code, Glyph& glyph)
{
    // A font without a face cannot render; only glyphs set beforehand through setGlyph are found.
    if (!face)
        return false;
    FT_Face f = face.get();
    // A character missing from the face maps to glyph index 0, the face's missing-glyph shape,
    // which still loads.
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, code), FT_LOAD_DEFAULT) != 0)
        return false;
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    unsigned x = 0;
    unsigned y = 0;
    // When the page has no room left the glyph gets no box and the rendered bitmap is dropped.
    if (!packer.place(bitmap.width, bitmap.rows, x, y))
        return false;
    glyph.pageX = static_cast<std::uint16_t>(x);
    glyph.pageY = static_cast<std::uint16_t>(y);
    glyph.width = static_cast<std::uint16_t>(bitmap.width);
    glyph.height = static_cast<std::uint16_t>(bitmap.rows);
    // The advance is in 26.6 fixed point; shifting drops the fraction, so 8.75 pixels (560)
    // becomes 8.
    glyph.advance = static_cast<std::int32_t>(f->glyph->advance.x >> 6);
    glyph.left = f->glyph->bitmap_left;
    // Negated so y grows downward: a glyph rising 9 pixels above the baseline gets top -9.
    glyph.top = -f->glyph->bitmap_top;

    const int pitch = bitmap.pitch;
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        // A negative pitch stores the rows bottom first.
        const unsigned char* source = pitch >= 0
            ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch
            : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -pitch;
        // Copies one row of width bytes into the page at the packed corner; the packer keeps each
        // box inside the page, so no row runs past its end.
        std::copy(source, source + bitmap.width, &page[(static_cast<std::size_t>(y) + row) * pageSize + x]);
    }
    return true;
}

float Font::getGlyphExtent(unsigned code, float* trailingGap)
{
    // Cleared first so callers read 0 whenever no gap applies.
    if (trailingGap)
        *trailingGap = 0.0f;
    const Glyph* glyph = getGlyph(code);
    if (!glyph)
        return 0.0f;
    const int width = glyph->width;
    if (trailingGap && glyph->advance > width)
        *trailingGap = static_cast<float>(glyph->advance - width);
    // Example: left 1, advance 8, width 6 gives a gap of 2 and an extent of 1 + 8 = 9; left -3,
    // advance 0, width 2 gives max(0, -1) = 0.
    return std::max(0.0f, static_cast<float>(glyph->left + std::max(glyph->advance, width)));
}

float Font::getLineHeight() const
{
    return heightPerEm * size;
}

void Font::uploadGlyphPage()
{
    // Without a device page nothing is uploaded, yet the flag below is still cleared.
    if (pageFrame)
    {
        // The texture samples white with the coverage as alpha, so it takes the coverage alone.
        ILuint image = 0;
        // A temporary DevIL image wraps the page bytes for the frame's loader and is deleted right
        // after.
        ilGenImages(1, &image);
        ilBindImage(image);
        ilTexImage(pageSize, pageSize, 1, 1, IL_ALPHA, IL_UNSIGNED_BYTE, page.data());
        // The page's rows lie top row first; said so, the copy goes up as it is and texture row 0 is
        // page row 0 (a new image counts as bottom row first, which the upload would turn over).
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        pageFrame->loadImage(image);
        ilDeleteImages(1, &image);
    }
    pageChanged = false;
}

void Font::assign(Font& other)
{
    // Self-assignment would move the state out and then clear it, leaving the font empty.
    if (&other == this)
        return;
    library = std::move(other.library);
    face = std::move(other.face);
    fileBytes = std::move(other.fileBytes);
    size = other.size;
    heightPerEm = other.heightPerEm;
    ascenderPerEm = other.ascenderPerEm;
    page = std::move(other.page);
    pageFrame = std::move(other.pageFrame);
    pageTexture = std::move(other.pageTexture);
    pageChanged = other.pageChanged;
    glyphs = std::move(other.glyphs);
    packer = other.packer;
    lines = std::move(other.lines);
    // Moved-from containers and buffers are not promised to be empty, so each of the other font's
    // members is reset explicitly.
    other.library.reset();
    other.face.reset();
    other.fileBytes.reset();
    other.page.clear();
    other.pageFrame.reset();
    other.pageTexture.reset();
    other.pageChanged = false;
    other.glyphs.clear();
    // A fresh packer, so glyphs later placed on the emptied font start again at the page's corner.
    other.packer = GlyphShelfPacker();
    other.lines.clear();
}

void Font::setGlyph(unsigned code, const Glyph& glyph)
{
    // Overwrites any glyph already held for the code; the page and the changed flag are not
    // touched.
    glyphs[code] = glyph;
}

BoundingBox Font::layoutText(BoundingBox& box, const std::wstring& text, DynamicMesh* mesh,
    boost::optional<float> wrapWidth, boost::optional<float> boxHeight, std::uint32_t colour,
    int horizontalAlignment, int verticalAlignment, boost::optional<float> lineHeight)
{
    // An explicit line height overrides the face's spacing for every line of this layout.
    const float height = lineHeight ? *lineHeight : getLineHeight();
    // Without a device nothing is drawn, so there are no pixel centres to meet.
    const Math::Vector2 texel = renderSystem ? renderSystem->getTexelOffset() : Math::Vector2(0.0f, 0.0f);
    // Reset so that nothing of an earlier layout remains in the box that is filled and answered.
    box = BoundingBox();

    std::vector<Math::Vector3> positions;
    std::vector<float> texCoords;
    std::vector<std::uint32_t> indices;

    if (text.empty())
        box.minimum = box.maximum = Math::Vector3(0.0f, 0.0f, 0.0f);
    else
    {
        // lines is a member reused across calls, so it is cleared here.
        lines.clear();
        unsigned start = 0;
        for (;;)
        {
            TextLine line;
            unsigned next = 0;
            // breakLine fills one line from start and answers whether text remains, with next
            // where the following line begins; at least one line is always pushed.
            const bool more = breakLine(text, start, *this, wrapWidth, line, next);
            trimLine(*this, text, line);
            lines.push_back(line);
            if (!more)
                break;
            start = next;
        }
        const float totalHeight = static_cast<float>(lines.size()) * height;
        float top = 0.0f;
        // Vertical alignment 1 centres and 2 bottom-aligns the block: 3 lines of 20 in a box of
        // 100 give top 20 centred and 40 at the bottom; other values keep top 0.
        if (boxHeight && verticalAlignment == 1)
            top = (*boxHeight - totalHeight) * 0.5f;
        else if (boxHeight && verticalAlignment == 2)
            top = *boxHeight - totalHeight;

        // Maps page pixels to texture coordinates: pageX 64 becomes 64 / 1024 = 0.0625.
        const float scale = 1.0f / static_cast<float>(pageSize);
        bool placed = false;
        for (std::size_t k = 0; k < lines.size(); ++k)
        {
            const TextLine& line = lines[k];
            // Each line's baseline lies one line height below the previous one; glyph tops are
            // measured from it.
            const float baseline = top + static_cast<float>(k) * height;
            float pen = 0.0f;
            if (wrapWidth && horizontalAlignment == 1)
                pen = (*wrapWidth - line.width) * 0.5f;
            else if (wrapWidth && horizontalAlignment == 2)
                pen = *wrapWidth - line.width;
            for (unsigned i = line.start; i < line.start + line.count; ++i)
            {
                const Glyph* glyph = getGlyph(static_cast<unsigned>(text[i]));
                // Characters without a glyph are skipped and do not move the pen.
                if (!glyph)
                    continue;
                // Floored to whole pixels so glyph texels land on screen pixels; the device's
                // texel offset then shifts the quad onto pixel centres.
                const float px = std::floor(static_cast<float>(glyph->left) + pen);
                const float py = std::floor(static_cast<float>(glyph->top) + baseline);
                const float x0 = px - texel.x;
                const float y0 = py - texel.y;
                const float x1 = x0 + glyph->width;
                const float y1 = y0 + glyph->height;
                // Corners go top-left, bottom-left, top-right, bottom-right; the indices below
                // build the triangles (0, 2, 1) and (1, 2, 3) from them.
                const Math::Vector3 corners[4] = {{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}};
                for (const Math::Vector3& corner : corners)
                    extendBoundingBox(corner, box);
                placed = true;
                if (mesh)
                {
                    // Base index of this quad's four vertices.
                    const std::uint32_t n = static_cast<std::uint32_t>(positions.size());
                    positions.insert(positions.end(), corners, corners + 4);
                    const float u0 = glyph->pageX * scale;
                    const float v0 = glyph->pageY * scale;
                    const float u1 = (glyph->pageX + glyph->width) * scale;
                    const float v1 = (glyph->pageY + glyph->height) * scale;
                    texCoords.insert(texCoords.end(), {u0, v0, u0, v1, u1, v0, u1, v1});
                    indices.insert(indices.end(), {n, n + 2, n + 1, n + 1, n + 2, n + 3});
                }
                // The pen advances from its unfloored position, so rounding does not pile up from
                // glyph to glyph.
                pen += static_cast<float>(glyph->advance);
            }
        }
        // A text of spaces or of characters without glyphs covers nothing: it measures 0 x 0.
        if (!placed)
            box.minimum = box.maximum = Math::Vector3(0.0f, 0.0f, 0.0f);
    }

    // The mesh is rewritten even for empty text: resizing to zero vertices and setting no indices
    // clears what it showed before.
    if (mesh)
    {
        if (mesh->editVertices())
        {
            // One colour stream and one two-component texture coordinate set, matching the arrays
            // built above.
            mesh->setVertexFormat(Mesh::VertexColors, 1);
            mesh->setTexCoordComponents(0, 2);
            mesh->resizeStreams(positions.size());
            if (!positions.empty())
            {
                std::copy(positions.begin(), positions.end(), mesh->getPositions());
                std::copy(texCoords.begin(), texCoords.end(), mesh->getTexCoords(0));
                // Every vertex gets the same colour.
                std::fill(mesh->getColors(), mesh->getColors() + positions.size(), colour);
            }
            mesh->commit();
        }
        if (mesh->editIndices())
        {
            mesh->setIndices(indices.data(), indices.size());
            mesh->commitIndices();
        }
    }
    // One upload covers all glyphs that this layout added to the page.
    if (pageChanged)
        uploadGlyphPage();
    return box;
}

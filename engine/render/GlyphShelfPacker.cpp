#include "engine/render/GlyphShelfPacker.h"

#include <algorithm>

bool GlyphShelfPacker::place(unsigned width, unsigned height, unsigned& x, unsigned& y)
{
    if (cursorX + width >= pageSize)
    {
        // An empty shelf that cannot hold the box means no shelf ever will.
        if (shelfHeight == 0)
            return false;
        cursorY += shelfHeight;
        cursorX = 0;
        shelfHeight = 0;
        // A box wider than the page would run over into the next rows.
        if (width >= pageSize)
            return false;
    }
    if (cursorY + height >= pageSize)
        return false;
    x = cursorX;
    y = cursorY;
    shelfHeight = std::max(shelfHeight, height);
    cursorX += width;
    return true;
}

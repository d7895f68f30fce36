#pragma once

// Places boxes on a square page in shelves: left to right along a shelf, and a new shelf below the
// tallest box of the current one when a box no longer fits beside it. Boxes touch their neighbours.
class GlyphShelfPacker
{
public:
    static const unsigned pageSize = 1024;

    // The corner for a box of that size, or false when the page has no room left for it. A box must
    // end before the page's last column and row.
    bool place(unsigned width, unsigned height, unsigned& x, unsigned& y);

private:
    unsigned cursorX = 0;
    unsigned cursorY = 0;
    unsigned shelfHeight = 0;
};

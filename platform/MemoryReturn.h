#pragma once

namespace Platform
{
// Makes the C library hand every large block (a decoded picture, a texture's pixels in a software
// GL, a sound buffer) straight back to the system when it is freed. By default glibc raises the size
// from which blocks get their own mapping each time such a block is freed; later blocks of that size
// then come from the heap, and the holes they leave between live blocks stay resident for good. A
// game that loads and drops whole screens of pictures would keep the peak of every screen before.
void returnLargeBlocksToSystem();
}

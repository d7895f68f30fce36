#pragma once

#include <cstddef>

// The short Ogg Vorbis clip held inside the program; the sound manager's "default" sound when
// audio works, so a missing sound name still makes a faint, recognisable chime.
namespace DefaultClip
{
extern const unsigned char data[];
extern const std::size_t size;
}

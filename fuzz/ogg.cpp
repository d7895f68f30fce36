// Ogg Vorbis clips (".ogg"): decoded whole from memory, and streamed as music is, with a rewind.
#include "rig/FuzzTarget.h"

#include "engine/sound/OggClip.h"
#include "engine/sound/OggDecoder.h"
#include "engine/sound/OggMemoryReader.h"

MW_FUZZ_TARGET(ogg)
{
    OggClip::decode(data, size);

    OggMemoryReader reader(data, size);
    OggDecoder decoder(&reader, OggMemoryReader::callbacks());
    if (!decoder.isOpen())
        return;
    decoder.totalSamples();
    char block[4096];
    for (int pass = 0; pass < 2; ++pass)
    {
        while (decoder.read(block, sizeof block) > 0)
        {
        }
        if (!decoder.rewind())
            break;
    }
}

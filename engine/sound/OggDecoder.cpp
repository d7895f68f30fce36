#include "engine/sound/OggDecoder.h"

#include <cstdio>

OggDecoder::OggDecoder(void* dataSource, ov_callbacks callbacks) : dataSource(dataSource), callbacks(callbacks)
{
    reopen();
}

OggDecoder::~OggDecoder()
{
    close();
}

long long OggDecoder::totalSamples()
{
    return open ? static_cast<long long>(ov_pcm_total(&file, -1)) : -1;
}

long OggDecoder::read(char* destination, int bytes)
{
    if (!open)
        return OV_EBADLINK;
    return ov_read(&file, destination, bytes, 0, 2, 1, &bitstream);
}

bool OggDecoder::rewind()
{
    if (callbacks.seek_func && callbacks.seek_func(dataSource, 0, SEEK_SET) != 0)
        return false;
    close();
    return reopen();
}

bool OggDecoder::reopen()
{
    bitstream = 0;
    // On failure vorbisfile cleans up after itself and leaves the source open.
    open = ov_open_callbacks(dataSource, &file, nullptr, 0, callbacks) == 0;
    if (open)
    {
        const vorbis_info* info = ov_info(&file, -1);
        channelCount = info ? info->channels : 0;
        sampleRate = info ? info->rate : 0;
        if (channelCount <= 0 || sampleRate <= 0)
            close();
    }
    return open;
}

void OggDecoder::close()
{
    if (open)
        ov_clear(&file);
    open = false;
}

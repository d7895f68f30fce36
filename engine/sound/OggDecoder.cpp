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
    if (!open)
        return -1;
    if (!ov_seekable(&file))
        return static_cast<long long>(ov_pcm_total(&file, -1));
    long long total = 0;
    for (int link = 0; link < ov_streams(&file) && sameFormat(ov_info(&file, link)); ++link)
    {
        const ogg_int64_t samples = ov_pcm_total(&file, link);
        if (samples < 0)
            return -1;
        total += samples;
    }
    return total;
}

long OggDecoder::read(char* destination, int bytes)
{
    if (!open)
        return OV_EBADLINK;
    if (formatChanged)
        return 0;
    const long got = ov_read(&file, destination, bytes, 0, 2, 1, &bitstream);
    // One read never spans two links, so data of another format is dropped whole.
    if (got > 0 && !sameFormat(ov_info(&file, -1)))
    {
        formatChanged = true;
        return 0;
    }
    return got;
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
    formatChanged = false;
    // On failure vorbisfile cleans up after itself and leaves the source open.
    open = ov_open_callbacks(dataSource, &file, nullptr, 0, callbacks) == 0;
    // In a chained file vorbisfile may leave the position behind a first link whose audio fits in one
    // page, so decoding would start with the second link: go back to the very start.
    if (open && ov_seekable(&file) && ov_streams(&file) > 1 && ov_raw_seek(&file, 0) != 0)
        close();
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

bool OggDecoder::sameFormat(const vorbis_info* info) const
{
    return info && info->channels == channelCount && info->rate == sampleRate;
}

void OggDecoder::close()
{
    if (open)
        ov_clear(&file);
    open = false;
}

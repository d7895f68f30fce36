/*
 * Exercises the Ogg Vorbis path from bytes to PCM. OggMemoryReader serves a byte block through the
 * ov_callbacks interface, and OggDecoder reads PCM through it. OggClip::decode turns a whole file
 * into one clip, and StreamFill fills a buffer from any PcmSource, rewinding when asked to loop.
 * Test files are read from MW_TEST_DATA_DIR/sound. ScriptedSource stands in for a decoder so
 * StreamFill's handling of ends, errors, gaps and rewinds can be driven entry by entry.
 */
#include "engine/sound/OggClip.h"
#include "engine/sound/OggDecoder.h"
#include "engine/sound/OggMemoryReader.h"
#include "engine/sound/PcmSource.h"
#include "engine/sound/StreamFill.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Reads a whole file as raw bytes; a file that cannot be opened yields an empty vector, which each
// caller rejects with ASSERT_FALSE(file.empty()).
std::vector<char> readTestFile(const std::string& name)
{
    std::ifstream in(std::string(MW_TEST_DATA_DIR) + "/sound/" + name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays back a script of read results; each read hands out one entry (bytes of value 'x', 0, or an error).
class ScriptedSource : public PcmSource
{
public:
    explicit ScriptedSource(std::vector<long> script, bool rewindWorks = true)
        : script(std::move(script)), rewindWorks(rewindWorks)
    {
    }

    // Each call consumes one script entry, clamped to the requested size. Negative entries (OV_
    // error codes) are below any size, so they pass through unchanged. Once the script is used up,
    // every call returns 0.
    long read(char* destination, int bytes) override
    {
        ++reads;
        if (position >= script.size())
            return 0;
        long result = script[position++];
        if (result > bytes)
            result = bytes;
        for (long i = 0; i < result; ++i)
            destination[i] = 'x';
        return result;
    }

    // With one byte per frame, any byte count is a whole frame, so the scripted counts reach
    // StreamFill unchanged.
    int frameBytes() const override { return 1; }

    // The script restarts even when failure is reported; the counter lets tests check how many
    // rewinds StreamFill made.
    bool rewind() override
    {
        ++rewinds;
        position = 0;
        return rewindWorks;
    }

    std::vector<long> script;
    bool rewindWorks;
    std::size_t position = 0;
    int reads = 0;
    int rewinds = 0;
};
}

// Every case starts at offset 4 in a 10-byte block. Targets 0 to 10 inclusive succeed, so seeking
// to the very end is allowed. Anything else, such as SEEK_CUR -5 giving -1, offsets at the int64
// limits, or an unknown whence, returns -1 and leaves the position at 4.
TEST(OggMemoryReader, SeeksOnlyWithinTheBlock)
{
    const char block[10] = {};
    const struct
    {
        long start;
        ogg_int64_t offset;
        int whence;
        int result;
        long position; // after the call
    } cases[] = {
        {4, 0, SEEK_SET, 0, 0},     {4, 10, SEEK_SET, 0, 10},   {4, 11, SEEK_SET, -1, 4},  {4, -1, SEEK_SET, -1, 4},
        {4, 3, SEEK_CUR, 0, 7},     {4, -4, SEEK_CUR, 0, 0},    {4, -5, SEEK_CUR, -1, 4},  {4, 7, SEEK_CUR, -1, 4},
        {4, 0, SEEK_END, 0, 10},    {4, -10, SEEK_END, 0, 0},   {4, -11, SEEK_END, -1, 4}, {4, 1, SEEK_END, -1, 4},
        {4, INT64_MIN, SEEK_CUR, -1, 4}, {4, INT64_MAX, SEEK_END, -1, 4}, {4, 0, 99, -1, 4},
    };
    for (const auto& c : cases)
    {
        OggMemoryReader reader(block, sizeof(block));
        ASSERT_EQ(reader.seek(c.start, SEEK_SET), 0);
        EXPECT_EQ(reader.seek(c.offset, c.whence), c.result) << c.offset << " whence " << c.whence;
        EXPECT_EQ(reader.tell(), c.position) << c.offset << " whence " << c.whence;
    }
}

// Read counts are in items; from offset 4 a request for 8 gets only the 2 remaining bytes, and a
// read at the end gets 0. close_func does not invalidate the reader: it resets the position to 0,
// so a later read through the callbacks starts over with "abc".
TEST(OggMemoryReader, ReadsAreCutAtTheEndAndCloseRewinds)
{
    const char block[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    OggMemoryReader reader(block, sizeof(block));
    char out[8] = {};
    ASSERT_EQ(reader.seek(4, SEEK_SET), 0);
    EXPECT_EQ(reader.read(out, 1, 8), 2u);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_EQ(reader.read(out, 1, 8), 0u);
    EXPECT_EQ(reader.tell(), 6);

    ov_callbacks callbacks = OggMemoryReader::callbacks();
    EXPECT_EQ(callbacks.close_func(&reader), 0);
    EXPECT_EQ(reader.tell(), 0);
    EXPECT_EQ(callbacks.read_func(out, 1, 3, &reader), 3u);
    EXPECT_EQ(std::string(out, 3), "abc");
}

// approxBytes is seconds × rate × channels × 2 bytes per 16-bit sample; for example 0.5 × 44100 ×
// 2 × 2 = 88200, and 0.75 s of stereo gives 132300. A tolerance of 4096 bytes absorbs encoder
// padding.
TEST(OggClip, DecodesChannelsRateAndTheAnnouncedLength)
{
    const struct
    {
        const char* file;
        int channels;
        long rate;
        std::size_t approxBytes;
    } cases[] = {
        {"music/menu_theme.ogg", 1, 22050, 22050},         // 0.5 s mono
        {"music/stereo.ogg", 2, 44100, 88200},             // 0.5 s stereo
        {"music/hundred_kib.ogg", 1, 22050, 101430},       // 2.3 s mono
        {"music/empty.ogg", 1, 22050, 0},
        {"music/truncated.ogg", 2, 44100, 829696}, // cut off mid-page: ends with the last whole page
        {"music/chained.ogg", 2, 44100, 132300},   // 0.5 s + 0.25 s stereo: one format, one clip
        {"music/chained_format_change.ogg", 2, 44100, 88200}, // then 0.5 s mono 22.05 kHz: ends after the first link
    };
    for (const auto& c : cases)
    {
        const std::vector<char> file = readTestFile(c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        std::optional<OggClip> clip = OggClip::decode(file.data(), file.size());
        ASSERT_TRUE(clip) << c.file;
        EXPECT_EQ(clip->channels, c.channels) << c.file;
        EXPECT_EQ(clip->rate, c.rate) << c.file;
        EXPECT_NEAR(static_cast<double>(clip->pcm.size()), static_cast<double>(c.approxBytes), 4096.0) << c.file;
        // A whole number of frames (2 bytes per channel) must come out, never a split sample.
        EXPECT_EQ(clip->pcm.size() % (2 * c.channels), 0u) << c.file;
    }
}

TEST(OggDecoder, StreamingStopsAtALinkOfAnotherFormat)
{
    const std::vector<char> file = readTestFile("music/chained_format_change.ogg");
    ASSERT_FALSE(file.empty());
    // The second link starts at the next page that opens a stream (header type flag 2).
    std::size_t secondLink = 1;
    while (secondLink + 6 <= file.size() &&
           (std::string(&file[secondLink], 4) != "OggS" || (file[secondLink + 5] & 2) == 0))
        ++secondLink;
    ASSERT_LT(secondLink + 6, file.size());
    // Decoding only the bytes before the second link gives the reference PCM of the first link.
    std::optional<OggClip> expected = OggClip::decode(file.data(), secondLink);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->channels, 2);
    ASSERT_NEAR(static_cast<double>(expected->pcm.size()), 88200.0, 4096.0);

    OggMemoryReader reader(file.data(), file.size());
    OggDecoder decoder(&reader, OggMemoryReader::callbacks());
    ASSERT_TRUE(decoder.isOpen());
    // totalSamples counts frames; each stereo 16-bit frame is 4 bytes.
    EXPECT_EQ(decoder.totalSamples() * 4, static_cast<long long>(expected->pcm.size()));
    std::vector<char> all;
    char chunk[4096];
    for (long got; (got = decoder.read(chunk, sizeof(chunk))) != 0;)
    {
        ASSERT_GT(got, 0);
        all.insert(all.end(), chunk, chunk + got);
    }
    // Once the end is reached, further reads keep returning 0 rather than moving into the next
    // link.
    EXPECT_EQ(decoder.read(chunk, sizeof(chunk)), 0);
    EXPECT_EQ(all, expected->pcm);

    // Rewinding starts the first link again.
    ASSERT_TRUE(decoder.rewind());
    EXPECT_GT(decoder.read(chunk, sizeof(chunk)), 0);
}

// Input that only starts like an Ogg page, and empty input, both make decode return an empty
// optional.
TEST(OggClip, FilesTheDecoderCannotOpenCountAsMissing)
{
    const std::string garbage = "OggS but not really an Ogg Vorbis file";
    EXPECT_FALSE(OggClip::decode(garbage.data(), garbage.size()));
    EXPECT_FALSE(OggClip::decode(garbage.data(), 0));
}

TEST(StreamFill, LoopingFillRepeatsTheFileBackToBack)
{
    const std::vector<char> file = readTestFile("music/menu_theme.ogg");
    std::optional<OggClip> clip = OggClip::decode(file.data(), file.size());
    ASSERT_TRUE(clip);
    const std::vector<char>& once = clip->pcm;
    ASSERT_GT(once.size(), 0u);

    OggMemoryReader reader(file.data(), file.size());
    OggDecoder decoder(&reader, OggMemoryReader::callbacks());
    ASSERT_TRUE(decoder.isOpen());
    // Two refills, so the second starts mid-file and wraps again.
    for (int refill = 0; refill < 2; ++refill)
    {
        // An odd size: the last byte cannot hold a sample and stays untouched.
        std::vector<char> area(5 * once.size() / 2 + 6, '?');
        // The fill must run back to back across the clip's end without reporting an end, because
        // looping is on.
        StreamFill fill = StreamFill::fill(decoder, area.data(), area.size(), true);
        ASSERT_FALSE(fill.ended);
        ASSERT_EQ(fill.bytes, area.size() - 1);
        EXPECT_EQ(area.back(), '?');
        // The second refill continues where the first stopped. If once were 102 bytes, the area
        // would be 261 bytes and the fill 260 bytes, so the second refill would start at 260 % 102
        // = 56.
        const std::size_t start = refill == 0 ? 0 : fill.bytes % once.size();
        for (std::size_t i = 0; i < fill.bytes; ++i)
            ASSERT_EQ(area[i], once[(start + i) % once.size()]) << "refill " << refill << " byte " << i;
    }
}

// Each case fills a 100-byte area. Non-looping fills stop at OV_EREAD but skip OV_HOLE. For
// "looping wraps after end", the reads go 30, then 0 and a rewind, 30, 0 and a rewind, 30, 0 and a
// third rewind, and finally 30 clamped to 10, which gives 100 bytes. Empty or broken looping files
// rewind once and then end instead of spinning, and a failed rewind also ends the fill.
TEST(StreamFill, EndsWhenTheDataDoes)
{
    const struct
    {
        const char* what;
        std::vector<long> script;
        bool loop;
        bool rewindWorks;
        std::size_t bytes;
        bool ended;
        int rewinds;
    } cases[] = {
        {"non-looping end", {40, 30}, false, true, 70, true, 0},
        {"non-looping error", {40, OV_EREAD, 30}, false, true, 40, true, 0},
        {"gap is skipped", {40, OV_HOLE, 30}, false, true, 70, true, 0},
        {"empty looping file", {}, true, true, 0, true, 1},
        {"broken looping file", {OV_EBADHEADER}, true, true, 0, true, 1},
        {"rewind fails", {40}, true, false, 40, true, 1},
        {"looping wraps", {60, 60}, true, true, 100, false, 0},
        {"looping wraps after end", {30}, true, true, 100, false, 3},
    };
    for (const auto& c : cases)
    {
        ScriptedSource source(c.script, c.rewindWorks);
        char area[100];
        StreamFill fill = StreamFill::fill(source, area, sizeof(area), c.loop);
        EXPECT_EQ(fill.bytes, c.bytes) << c.what;
        EXPECT_EQ(fill.ended, c.ended) << c.what;
        EXPECT_EQ(source.rewinds, c.rewinds) << c.what;
    }
}

/*
 * Feeds an encoded sound file in memory to libsndfile through virtual I/O callbacks and hands back
 * 16-bit frames. Open gives the library the address of m_input, and from then on reads and seeks
 * on the handle move the position kept there. Read and Rewind work on that handle until Close
 * drops it.
 */
#include "Platform/AudioDecoder.h"

#include <sndfile.h>

namespace Platform
{
namespace
{
typedef AudioDecoder::Input Input;

sf_count_t InputLength(void* user)
{
    return static_cast<Input*>(user)->size;
}

sf_count_t InputSeek(sf_count_t offset, int whence, void* user)
{
    Input* input = static_cast<Input*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = input->position;
    else if (whence == SEEK_END)
        base = input->size;
    else if (whence != SEEK_SET)
        return -1;
    // Out-of-range targets are refused rather than wrapped.
    if ((offset > 0 && base > input->size - offset) || base + offset < 0)
        return -1;
    // A target equal to size passes: with size 100 and base 90, an offset of 10 gives 100, from
    // where reads return 0 bytes, while 20 is refused because 90 > 80.
    input->position = base + offset;
    return input->position;
}

sf_count_t InputRead(void* out, sf_count_t count, void* user)
{
    Input* input = static_cast<Input*>(user);
    if (count <= 0 || input->position >= input->size)
        return 0;
    sf_count_t left = input->size - input->position;
    if (count > left)
        count = left;
    const unsigned char* from = input->data + input->position;
    unsigned char* to = static_cast<unsigned char*>(out);
    for (sf_count_t i = 0; i < count; ++i)
        to[i] = from[i];
    input->position += count;
    return count;
}

// Fills the write slot of the callback table; the file is opened with SFM_READ, so no bytes are
// accepted.
sf_count_t InputWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t InputTell(void* user)
{
    return static_cast<Input*>(user)->position;
}

SNDFILE* FileOf(void* file)
{
    return static_cast<SNDFILE*>(file);
}

constexpr int32_t MaxSampleRate = 384000;
} // namespace

AudioDecoder::~AudioDecoder()
{
    Close();
}

bool AudioDecoder::Open(const void* data, size_t size)
{
    Close();
    if (!data || size == 0 || size > static_cast<size_t>(INT64_MAX))
        return false;
    m_input.data = static_cast<const unsigned char*>(data);
    m_input.size = static_cast<int64_t>(size);
    m_input.position = 0;
    SF_VIRTUAL_IO io = {&InputLength, &InputSeek, &InputRead, &InputWrite, &InputTell};
    SF_INFO info = {};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &m_input);
    if (!file)
        return false;
    // The formats the game's sounds come in; the decoder's other formats are refused, so
    // that a damaged or foreign file never reaches their readers.
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const bool known = type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX || type == SF_FORMAT_OGG || type == SF_FORMAT_FLAC;
    if (!known || info.frames <= 0 || info.channels < 1 || info.channels > 2 || info.samplerate < 1 ||
        info.samplerate > MaxSampleRate)
    {
        // m_file is not set yet, so Close would not release this handle.
        sf_close(file);
        return false;
    }
    // Float sources are scaled to the full 16-bit range, clipped rather than wrapped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    // The handle and format are stored only once the checks have passed, so an open decoder has
    // one or two channels, which the downmix in Read relies on.
    m_file = file;
    m_channels = info.channels;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
    return true;
}

// m_downmix is kept, so a choice made before Open survives the Close that Open starts with.
void AudioDecoder::Close()
{
    if (m_file)
        sf_close(FileOf(m_file));
    m_file = nullptr;
    m_channels = 0;
    m_sampleRate = 0;
    m_frames = 0;
}

int32_t AudioDecoder::Read(int16_t* out, int32_t frameCount)
{
    if (!m_file || !out || frameCount <= 0)
        return 0;
    if (!m_downmix || m_channels == 1)
    {
        int32_t done = 0;
        while (done < frameCount)
        {
            const sf_count_t read =
                sf_readf_short(FileOf(m_file), out + static_cast<size_t>(done) * m_channels, frameCount - done);
            if (read <= 0)
                break;
            done += static_cast<int32_t>(read);
        }
        return done;
    }
    // Stereo to mono in pieces through a small local buffer.
    int32_t done = 0;
    // Holds 256 stereo frames, the cap on want: 600 frames are read as 256, 256 and 88.
    int16_t pairs[512];
    while (done < frameCount)
    {
        int32_t want = frameCount - done;
        if (want > 256)
            want = 256;
        const sf_count_t read = sf_readf_short(FileOf(m_file), pairs, want);
        if (read <= 0)
            break;
        // The sum is taken in 32 bits, since 32767 + 32767 = 65534 does not fit in 16; the mean
        // does. Division drops the fraction towards zero, so -1 and -2 give -1.
        for (sf_count_t i = 0; i < read; ++i)
            out[done + i] = static_cast<int16_t>((static_cast<int32_t>(pairs[2 * i]) + pairs[2 * i + 1]) / 2);
        done += static_cast<int32_t>(read);
    }
    return done;
}

bool AudioDecoder::Rewind()
{
    if (!m_file)
        return false;
    // sf_seek returns the new frame offset, or -1 on failure, so only 0 counts as success.
    return sf_seek(FileOf(m_file), 0, SEEK_SET) == 0;
}
} // namespace Platform

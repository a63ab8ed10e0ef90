#pragma once
// Decodes a sound file held in memory (WAV, OGG Vorbis or FLAC) into 16-bit samples, from the start or piece by piece for streaming.
// The decoder reads the caller's bytes in place: they must outlive it.

#include <cstddef>
#include <cstdint>

namespace Platform
{
class AudioDecoder
{
public:
    AudioDecoder() {}
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // False when the bytes are no WAV, OGG Vorbis or FLAC file, or one with no samples,
    // more than two channels or a rate outside 1 Hz .. 384 kHz.
    bool Open(const void* data, size_t size);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // Of the file (before any downmix).
    int32_t GetChannels() const { return m_channels; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int64_t GetFrameCount() const { return m_frames; }

    // With the flag, stereo files are read as one channel (the mean of the two).
    void SetDownmixToMono(bool downmix) { m_downmix = downmix; }
    // The channels Read gives: 1 when downmixing, else the file's.
    int32_t GetOutputChannels() const { return m_downmix ? 1 : m_channels; }

    // Reads frameCount frames into out (frameCount * GetOutputChannels() samples), fewer
    // only at the end of the file; returns how many, 0 at the end or after an error.
    int32_t Read(int16_t* out, int32_t frameCount);
    // Back to the first frame; false when the file cannot seek.
    bool Rewind();

    // Where Open reads from (for the decoder's input callbacks).
    struct Input
    {
        const unsigned char* data = nullptr;
        int64_t size = 0;
        int64_t position = 0;
    };

private:
    Input m_input;
    void* m_file = nullptr;
    int32_t m_channels = 0;
    int32_t m_sampleRate = 0;
    int64_t m_frames = 0;
    bool m_downmix = false;
};
} // namespace Platform

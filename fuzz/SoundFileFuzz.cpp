// Takes fuzzed bytes as a sound file (WAV, OGG Vorbis or FLAC). A file the decoder opens must read in pieces as far as it goes, as one channel
// and as its own, and read the same again after a rewind.

#include "FuzzSupport.h"
#include "Platform/AudioDecoder.h"

#include <cstdint>
#include <vector>

namespace
{
// Enough to reach into a file without decoding long ones whole.
constexpr int32_t MaxFrames = 1 << 16;

int64_t ReadAll(Platform::AudioDecoder& decoder, std::vector<int16_t>& out)
{
    out.clear();
    int16_t piece[2 * 1000];
    int64_t total = 0;
    while (total < MaxFrames)
    {
        const int32_t read = decoder.Read(piece, 1000);
        if (read < 0 || read > 1000)
            __builtin_trap();
        if (read == 0)
            break;
        out.insert(out.end(), piece, piece + read * decoder.GetOutputChannels());
        total += read;
    }
    return total;
}
} // namespace

// The system's Ogg Vorbis library leaves its stream header behind when it refuses some
// damaged headers; that block is the outside library's, and only it is let pass.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    Platform::AudioDecoder decoder;
    if (!decoder.Open(data, size))
    {
        if (decoder.IsOpen())
            __builtin_trap();
        return 0;
    }
    if (decoder.GetChannels() < 1 || decoder.GetChannels() > 2 || decoder.GetSampleRate() < 1 ||
        decoder.GetFrameCount() <= 0)
        __builtin_trap();
    for (bool mono : {false, true})
    {
        decoder.SetDownmixToMono(mono);
        if (!decoder.Rewind())
            return 0;
        std::vector<int16_t> first, second;
        const int64_t frames = ReadAll(decoder, first);
        if (!decoder.Rewind())
            return 0;
        if (ReadAll(decoder, second) != frames || first != second)
            __builtin_trap();
    }
    return 0;
}

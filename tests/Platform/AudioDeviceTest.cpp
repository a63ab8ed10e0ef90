// The sound output and the decoder on a loopback device: what is rendered is what a
// listener would hear, so direction, gain, streaming and decoding are checked on samples.

#include "Platform/AudioDecoder.h"
#include "Platform/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using Platform::AudioDecoder;
using Platform::AudioDevice;
using Platform::AudioSourceState;

namespace
{
constexpr int32_t Rate = 44100;

std::vector<int16_t> Sine(int32_t frames, float amplitude, int32_t channels = 1)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<int16_t>(amplitude * 32767.0f * std::sin(6.2831853f * 440.0f * i / Rate));
    return samples;
}

// Low byte first, as WAV fields are stored. Only the low 16 bits count, so a negative sample cast
// to uint16_t keeps its bit pattern.
void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// A 16-bit PCM WAV file of the samples.
std::string Wav(const std::vector<int16_t>& samples, int32_t channels, int32_t rate)
{
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus the
    // samples.
    Put32(out, 36 + bytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    // Format tag 1 is uncompressed PCM.
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4. Both must
    // agree with the channel count and the 16 bits written after them.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, bytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

struct Energy
{
    double left = 0.0, right = 0.0;
};

// Mean absolute level of each side over the next frames of output, which is interleaved stereo.
// Each call moves playback on, so consecutive calls hear consecutive stretches of sound; frames
// must be above zero because it divides the sums.
Energy Render(AudioDevice& device, int32_t frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(device.Render(out.data(), frames));
    Energy e;
    for (int32_t i = 0; i < frames; ++i)
    {
        e.left += std::abs(static_cast<double>(out[2 * i]));
        e.right += std::abs(static_cast<double>(out[2 * i + 1]));
    }
    e.left /= frames;
    e.right /= frames;
    return e;
}

class AudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.OpenLoopback(Rate)) << device.GetError();
        // Looking down -z with +y up puts +x on the listener's right, which the side checks depend
        // on.
        const float origin[3] = {0, 0, 0}, at[3] = {0, 0, -1}, up[3] = {0, 1, 0};
        device.SetListener(origin, origin, at, up);
    }

    // The frame count is the sample count divided by the channels, so 2000 stereo samples make
    // 1000 frames. The caller owns the buffer and deletes it.
    uint32_t Buffer(const std::vector<int16_t>& samples, int32_t channels)
    {
        const uint32_t buffer = device.CreateBuffer();
        EXPECT_NE(0u, buffer);
        EXPECT_TRUE(device.FillBuffer(buffer, samples.data(), static_cast<int32_t>(samples.size()) / channels,
                                      channels, Rate));
        return buffer;
    }

    AudioDevice device;
};
} // namespace

TEST_F(AudioDeviceTest, SourcesAreHeardFromTheirSideAndAtTheirGain)
{
    const uint32_t buffer = Buffer(Sine(Rate, 0.5f), 1);
    const uint32_t source = device.CreateSource();
    ASSERT_NE(0u, source);
    device.SetSourceBuffer(source, buffer);
    device.SetLooping(source, true);
    device.SetDistances(source, 120.0f, 10000.0f);
    struct Case
    {
        float x;
        bool rightLouder;
    };
    for (const Case& c : {Case{200.0f, true}, Case{-200.0f, false}})
    {
        const float position[3] = {c.x, 0.0f, 0.0f};
        device.SetPosition(source, position);
        device.Play(source);
        const Energy e = Render(device, 4096);
        // The two checks together demand a factor of two towards the expected side and rule it out
        // towards the other, so equal levels fail for both positions.
        EXPECT_EQ(c.rightLouder, e.right > 2.0 * e.left) << c.x << ": " << e.left << " / " << e.right;
        EXPECT_EQ(!c.rightLouder, e.left > 2.0 * e.right) << c.x;
    }
    // Half the gain: half the level (relative and centred: both sides alike).
    device.SetRelative(source, true);
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    device.SetPosition(source, centre);
    device.SetGain(source, 1.0f);
    // Thrown away, so that the change of position and gain has settled before the level is
    // measured.
    Render(device, 1024);
    // 4410 frames are a tenth of a second, 44 whole cycles of the 440 Hz tone, so the mean does
    // not depend on the phase at which the measurement starts.
    const Energy full = Render(device, 4410);
    device.SetGain(source, 0.5f);
    Render(device, 1024);
    const Energy half = Render(device, 4410);
    EXPECT_NEAR(full.left, full.right, full.left * 0.05);
    EXPECT_NEAR(0.5, half.left / full.left, 0.05);
    device.Pause(source);
    EXPECT_EQ(AudioSourceState::Paused, device.GetState(source));
    Render(device, 1024); // the output's short ramp down
    EXPECT_LT(Render(device, 1024).left, 1.0);
    device.Stop(source);
    EXPECT_EQ(AudioSourceState::Stopped, device.GetState(source));
    // The source goes before the buffer it still has attached.
    device.DeleteSource(source);
    device.DeleteBuffer(buffer);
    EXPECT_EQ("", device.TakeError());
}

TEST_F(AudioDeviceTest, QueuedBuffersPlayInTurnAndComeBackWhenDone)
{
    const uint32_t source = device.CreateSource();
    device.SetRelative(source, true);
    uint32_t buffers[3];
    for (uint32_t& b : buffers)
    {
        // 1000 stereo frames each, so the three buffers hold 3000 frames in all.
        b = Buffer(Sine(1000, 0.5f, 2), 2);
        device.QueueBuffer(source, b);
    }
    EXPECT_EQ(3, device.GetQueuedCount(source));
    device.Play(source);
    // 2100 frames play the first two buffers out and go 100 frames into the third, which therefore
    // must not count as processed yet.
    EXPECT_GT(Render(device, 2100).left, 100.0);
    uint32_t done[3] = {};
    // There is room for three, but only the finished two come back, oldest first.
    EXPECT_EQ(2, device.UnqueueProcessed(source, done, 3));
    EXPECT_EQ(buffers[0], done[0]);
    EXPECT_EQ(buffers[1], done[1]);
    EXPECT_EQ(1, device.GetQueuedCount(source));
    // The third buffer has 900 frames left, so 1000 run past its end and the source stops by
    // itself.
    Render(device, 1000);
    EXPECT_EQ(AudioSourceState::Stopped, device.GetState(source));
    // The last buffer was never unqueued; setting buffer 0 lets go of it before the buffers are
    // deleted.
    device.SetSourceBuffer(source, 0);
    device.DeleteSource(source);
    for (uint32_t b : buffers)
        device.DeleteBuffer(b);
    EXPECT_EQ("", device.TakeError());
}

TEST(AudioDeviceClosedTest, EveryCallOnAClosedDeviceDoesNothing)
{
    AudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(0u, device.CreateSource());
    EXPECT_EQ(0u, device.CreateBuffer());
    int16_t out[4] = {};
    EXPECT_FALSE(device.Render(out, 2));
    // No source was ever made here, so 5 is a handle the device does not know.
    device.Play(5);
    EXPECT_EQ(AudioSourceState::Stopped, device.GetState(5));
    EXPECT_EQ("", device.TakeError());
}

TEST(AudioDecoderTest, DecodesWavWholeOrInPiecesAndDownmixes)
{
    std::vector<int16_t> stereo;
    for (int i = 0; i < 1000; ++i)
    {
        // The sides run in opposite directions, so swapped channels would show. Their mean is the
        // same in every frame: (10i + 200 - 10i) / 2 = 100.
        stereo.push_back(static_cast<int16_t>(i * 10));
        stereo.push_back(static_cast<int16_t>(-i * 10 + 200));
    }
    const std::string file = Wav(stereo, 2, 22050);
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.data(), file.size()));
    EXPECT_EQ(2, decoder.GetChannels());
    EXPECT_EQ(22050, decoder.GetSampleRate());
    EXPECT_EQ(1000, decoder.GetFrameCount());
    // Room for every frame asked for, even past the end of the file.
    std::vector<int16_t> out(2400);
    EXPECT_EQ(600, decoder.Read(out.data(), 600));
    // Read counts frames while the pointer counts samples: 600 stereo frames fill 1200. Only 400
    // of the 600 frames asked for remain.
    EXPECT_EQ(400, decoder.Read(out.data() + 1200, 600));
    // Drops the 400 samples past the end of the sound, leaving the 2000 that must match the source
    // exactly.
    out.resize(2000);
    EXPECT_EQ(stereo, out);
    int16_t after[8];
    EXPECT_EQ(0, decoder.Read(after, 4));
    // Again from the start, as one channel: the mean of both.
    ASSERT_TRUE(decoder.Rewind());
    decoder.SetDownmixToMono(true);
    EXPECT_EQ(1, decoder.GetOutputChannels());
    std::vector<int16_t> mono(1000);
    EXPECT_EQ(1000, decoder.Read(mono.data(), 1000));
    for (int i = 0; i < 1000; i += 97)
        EXPECT_EQ(100, mono[i]) << i;
}

TEST(AudioDecoderTest, RefusesWhatIsNoUsableSoundFile)
{
    const std::string good = Wav(Sine(100, 0.5f), 1, Rate);
    std::string fourChannels = Wav(Sine(100, 0.5f, 4), 4, Rate);
    std::string noSamples = Wav({}, 1, Rate);
    // A well-formed file of a format the game does not use (Sun audio, 16-bit, 8 kHz).
    std::string otherFormat = ".snd";
    // The header words go out high byte first, unlike in WAV. The magic and these five words make
    // 24 bytes, the data offset given in the first word.
    for (uint32_t word : {24u, 200u, 3u, 8000u, 1u})
        for (int shift = 24; shift >= 0; shift -= 8)
            otherFormat.push_back(static_cast<char>((word >> shift) & 0xff));
    // As many bytes as the header announces, so the file is refused for its format and not for
    // being cut short.
    otherFormat += std::string(200, '\x10');
    // Thirty bytes end inside the WAV format chunk, which runs to byte 36.
    const std::string cases[] = {"", "RIFF", "not a sound file at all", good.substr(0, 30), fourChannels,
                                 noSamples, otherFormat};
    for (const std::string& bytes : cases)
    {
        AudioDecoder decoder;
        EXPECT_FALSE(decoder.Open(bytes.data(), bytes.size())) << bytes.size();
        EXPECT_FALSE(decoder.IsOpen());
        int16_t out[8];
        EXPECT_EQ(0, decoder.Read(out, 4));
    }
    // The counterpart: the uncut file from the same builder opens, so the refusals above do not
    // come from a faulty header.
    AudioDecoder decoder;
    EXPECT_TRUE(decoder.Open(good.data(), good.size()));
}

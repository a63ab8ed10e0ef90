#pragma once
// The audio tests' fixture: the audio manager started on a loopback output (what is
// rendered is what a listener would hear), the identifier table parsed, and helpers that
// write small banks and sound files into the test's own folder and measure what is heard.

#include "TestSupport.h"

#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/AudioDevice.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace AudioTestSupport
{
inline void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

inline void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// A 16-bit PCM WAV file of a 440 Hz tone.
inline std::string ToneWav(float seconds, float amplitude, int32_t channels = 1, int32_t rate = 22050)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out = "RIFF";
    Put32(out, 36 + bytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, bytes);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const int16_t s = static_cast<int16_t>(amplitude * 32767.0f * std::sin(6.2831853f * 440.0f * i / rate));
        for (int32_t c = 0; c < channels; ++c)
            Put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

// The identifier text of a row of the table.
inline std::string RowText(const wchar_t* name)
{
    const AudioGUIDRow* rows = GetAudioGUIDRows();
    for (int32_t i = 0; i < AudioGUIDRowCount; ++i)
        if (std::wstring(rows[i].name) == name)
            return rows[i].text;
    return std::string();
}

// The three strips of the player's volumes, with the table's identifiers, for test banks.
inline std::string PlayerStrips()
{
    return "strip " + RowText(L"AUDIO_MIXER_MASTER") + " MASTER -\n" + "strip " + RowText(L"AUDIO_MIXER_MUSIC") +
           " MUSIC " + RowText(L"AUDIO_MIXER_MASTER") + "\n" + "strip " + RowText(L"AUDIO_MIXER_SOUNDEFFECTS") +
           " SOUNDEFFECTS " + RowText(L"AUDIO_MIXER_MASTER") + "\n";
}

struct Level
{
    double left = 0.0;
    double right = 0.0;
    double Mean() const { return (left + right) / 2.0; }
};
} // namespace AudioTestSupport

class AudioTest : public SingletonTest
{
protected:
    static constexpr int32_t Rate = 44100;

    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Create(GameBringUp::Set().With(GameBringUp::Entry::GlobalScriptConfig));
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Loopback);
        ParseAudioGUIDs();
        // The sound output opens as the manager starts, unless the test opens it itself.
        bringUp.Create(initOutput ? GameBringUp::Set().With(GameBringUp::Entry::AudioManager)
                                  : GameBringUp::Set().CreatedOnly(GameBringUp::Entry::AudioManager));
        audio = AudioManager::GetInstance();
        audio->SetGuidConversionFunction(&GetAudioGUID);
        bringUp.Init();
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Default);
        SingletonTest::TearDown();
    }

    // Writes a file into the test's folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = TempRoot() + "/" + name;
        TestSupport::WriteFileBytes(path, bytes);
        return path;
    }

    // Writes "<name>" as a bank of the text (the header is added) and loads it.
    std::string LoadTestBank(const std::string& name, const std::string& records, bool samples = true)
    {
        const std::string path = Write(name, "bank 1\n" + records);
        audio->LoadBank(path, samples);
        return path;
    }

    // Mixes seconds of output; the mean absolute sample of each side.
    AudioTestSupport::Level Listen(float seconds)
    {
        const int32_t frames = static_cast<int32_t>(seconds * Rate);
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        AudioTestSupport::Level level;
        if (!audio->GetSystem().Render(out.data(), frames))
            return level;
        for (int32_t i = 0; i < frames; ++i)
        {
            level.left += std::abs(static_cast<double>(out[2 * static_cast<size_t>(i)]));
            level.right += std::abs(static_cast<double>(out[2 * static_cast<size_t>(i) + 1]));
        }
        level.left /= frames;
        level.right /= frames;
        return level;
    }

    // One frame of dt seconds: the manager's update, then dt of output.
    AudioTestSupport::Level Frame(float dt)
    {
        audio->Update(dt);
        return Listen(dt);
    }

    bool initOutput = true;
    AudioManager* audio = nullptr;
};

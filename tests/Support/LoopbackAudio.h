#pragma once
// The audio manager of a test fixture on a loopback output (what is rendered is what a
// listener would hear, with or without sound hardware), and the small banks such a fixture
// loads: the player's volume strips and a few events, each playing "tone.wav" (written by
// the fixture into the bank's folder) in the sound-effects strip.
//
//   audio = LoopbackAudio::Start(bringUp);                       // in SetUp
//   ASSERT_NE(nullptr, audio);
//   WriteText("tone.wav", AudioTestSupport::ToneWav(5.0f, 0.5f));
//   WriteText("Test.bank", LoopbackAudio::BankText({{L"AUDIO_EVENT_...", "ONE", "loop=1"}}));
//   ASSERT_TRUE(LoopbackAudio::LoadBank(audio, Path("Test.bank")));
//   LoopbackAudio::Stop();                                       // in TearDown, after the base's

#include "../Game/Audio/AudioTestSupport.h"

#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameBringUp.h"
#include "Platform/AudioDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoopbackAudio
{
// The output set to the loopback device, the identifier table parsed and the audio manager
// started by the bring-up, naming events through the table. Null, with a failure noted,
// when the manager did not start.
inline AudioManager* Start(GameBringUp& bringUp)
{
    Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Loopback);
    ParseAudioGUIDs();
    bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::AudioManager));
    AudioManager* audio = AudioManager::Find();
    EXPECT_NE(nullptr, audio);
    if (audio)
        audio->SetGuidConversionFunction(&GetAudioGUID);
    return audio;
}

// The output back to the default device: the other tests run without sound.
inline void Stop()
{
    Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Default);
}

// One event of a test bank: its identifier's name in the table, its label and its keys.
struct Event
{
    const wchar_t* name;
    const char* label;
    const char* keys;
};

// The bank's text: the header, the player's strips and the events, each playing
// "tone.wav" in the sound-effects strip. A name the table lacks is a failure.
inline std::string BankText(const std::vector<Event>& events)
{
    const std::string sfx = " files=tone.wav strip=" + AudioTestSupport::RowText(L"AUDIO_MIXER_SOUNDEFFECTS") + "\n";
    std::string bank = "bank 1\n" + AudioTestSupport::PlayerStrips();
    for (const Event& event : events)
    {
        const std::string id = AudioTestSupport::RowText(event.name);
        EXPECT_FALSE(id.empty()) << "no identifier for an event of the test bank";
        bank += "event " + id + " " + event.label + (*event.keys ? " " : "") + event.keys + sfx;
    }
    return bank;
}

// Loads the bank of the path with its samples and waits for it; whether the audio is on.
inline bool LoadBank(AudioManager* audio, const std::string& path)
{
    if (!audio)
        return false;
    audio->LoadBank(path, true);
    audio->WaitForBanksLoaded();
    return audio->IsEnabled();
}
} // namespace LoopbackAudio

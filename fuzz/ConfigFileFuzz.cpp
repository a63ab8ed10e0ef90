// Feeds arbitrary bytes, as the settings file, to the settings manager. Every read must keep
// its contract (sizes at most the limit, volumes within 0..1); the volumes read, set on the
// mixer as the audio start-up does, are saved, and a second start from the saved file must
// save the same bytes.

#include "FuzzSupport.h"

#include "Core/Singleton/SingletonManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
const char* const SettingsFileName = "Torvellan/Config/config.txt";
const char* const ErrorLogName = "Torvellan/ErrorLog.txt";

bool IsVolume(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

// Reads the file as the start-up does, sets the mixer from it, saves and gives the bytes saved.
std::string StartAndSave()
{
    ConfigManager* config = ConfigManager::GetInstance();
    AudioManager* audio = AudioManager::GetInstance();
    config->Init();

    config->GetBool(L"Fullscreen", true);
    if (config->GetInt(L"WindowWidth", 1366) > ConfigManager::MaxUnsignedValue ||
        config->GetInt(L"WindowHeight", 768) > ConfigManager::MaxUnsignedValue)
        __builtin_trap();
    const float master = config->GetVolume(L"MasterVolume", 1.0f);
    const float music = config->GetVolume(L"MusicVolume", 1.0f);
    const float effects = config->GetVolume(L"EffectsVolume", 1.0f);
    if (!IsVolume(master) || !IsVolume(music) || !IsVolume(effects))
        __builtin_trap();

    audio->SetMixerStripVolume(master, MixerStrip::Master);
    audio->SetMixerStripVolume(music, MixerStrip::Music);
    audio->SetMixerStripVolume(effects, MixerStrip::SoundEffects);
    if (!config->Save())
        __builtin_trap();
    return FuzzSupport::ReadScratchFile(SettingsFileName);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    static const bool ready = [] {
        SingletonManager::Create();
        ConfigManager::Create();
        AudioManager::Create();
        // The manager makes its folder on start; the file goes in before the start that reads it.
        ConfigManager::GetInstance()->Init();
        return !ConfigManager::GetInstance()->GetFilePath().empty();
    }();
    if (!ready || FuzzSupport::WriteScratchFile(SettingsFileName, data, size).empty())
        return 0;

    const std::string saved = StartAndSave();
    // Six significant digits bring a float back to the same text.
    if (StartAndSave() != saved)
        __builtin_trap();
    // Refused values are logged: keep the log from growing over the run.
    std::remove((FuzzSupport::ScratchFolder() + "/" + ErrorLogName).c_str());
    return 0;
}

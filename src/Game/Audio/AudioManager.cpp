/*
 * Stands between the game and one AudioSystem, turning most of that system's failures into log
 * lines. Events and strips arrive as identifiers and are looked up for a handle on each call,
 * while bank handles are kept in load order. Beside the system it stores the three player volumes
 * and writes them to the faders again after each bank load, so volumes, banks and Init may come in
 * any order. The name conversion function has to be set before the first name lookup.
 */
#include "Game/Audio/AudioManager.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Platform/PlatformClock.h"

#include <chrono>
#include <thread>

void ReportAudioError(AudioResult result)
{
    LogError(L"Audio error! (%d) %S\n", static_cast<int32_t>(result), AudioErrorString(result));
}

AudioResult AudioEventCallbackFunction(int32_t, AudioEventInstance, void*)
{
    AudioManager::Find();
    return AUDIO_OK;
}

void AudioManager::Init()
{
    m_initialised = true;
    if (m_system.Initialize(AudioSystem::DefaultVoiceCount) != AUDIO_OK)
    {
        // No output (no sound hardware or server): the game runs silent.
        LogError(L"Sound is off: %S.", m_system.GetOutputError());
    }
}

void AudioManager::Shutdown()
{
    // The output is torn down, but m_system keeps its banks, strips and levels. The handles in
    // m_banks therefore stay valid, and a later Init loads the samples again for the banks marked
    // as loaded.
    m_system.Release();
    m_initialised = false;
}

void AudioManager::Update(float dt)
{
    m_system.Update(dt);
}

void AudioManager::LoadBank(const std::string& path, bool loadSampleData)
{
    AudioBank bank = 0;
    const AudioResult result = m_system.LoadBankFile(path.c_str(), bank);
    if (result != AUDIO_OK)
    {
        if (!m_system.GetLastBankError().empty())
            LogError(L"Sound bank %S refused: %S.", path, m_system.GetLastBankError());
        ReportAudioError(result);
        return;
    }
    m_banks.push_back(bank);
    // The player's volumes reach strips that this bank brings.
    ApplyPlayerVolumes();
    if (!loadSampleData)
        return;
    const AudioResult samples = m_system.LoadSampleData(bank);
    // Holds the position in m_banks, not the handle. The bank is listed even when its samples
    // failed, because WaitForBanksLoaded counts the error state as finished.
    m_sampleLoading.push_back(m_banks.size() - 1);
    if (samples != AUDIO_OK)
        ReportAudioError(samples);
}

void AudioManager::WaitForBanksLoaded()
{
    const uint32_t start = Platform::GetMilliseconds();
    for (;;)
    {
        // One listed bank that is still loading is enough for another round, so the scan stops at
        // the first it finds.
        bool loaded = true;
        for (size_t index : m_sampleLoading)
        {
            AudioLoadingState state = AUDIO_LOADING_UNLOADED;
            const AudioResult result = m_system.GetSampleLoadingState(m_banks[index], state);
            if (result != AUDIO_OK)
                ReportAudioError(result);
            // A bank whose samples failed is as loaded as it will ever be.
            if (state != AUDIO_LOADING_LOADED && state != AUDIO_LOADING_ERROR)
            {
                loaded = false;
                break;
            }
        }
        if (loaded || Platform::GetMilliseconds() - start >= BankWaitLimitMs)
            break;
        // Keeps streams refilled during the wait; a step of zero time leaves fades where they are.
        m_system.Update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(BankWaitStepMs));
    }
    m_sampleLoading.clear();
}

AudioGUID AudioManager::LookupGUID(const std::wstring& name)
{
    if (!m_convert)
    {
        LogError(L"guid string conversion function not set");
        return AudioGUID();
    }
    return m_convert(name);
}

void AudioManager::PlayOneShot(const AudioGUID& event)
{
    StartOneShot(event, nullptr, 1.0f);
}

void AudioManager::PlayOneShotAtPosition(const Vector3& position, const Vector3& velocity, float volume,
                                         const AudioGUID& event)
{
    Audio3DAttributes attributes;
    attributes.position = position;
    attributes.velocity = velocity;
    StartOneShot(event, &attributes, volume);
}

// Lookup, creation, set-up and start form a chain: the first failure stays in result and the steps
// after it are skipped. A null identifier or a closed output leaves early without a log line, so a
// silent machine does not report every sound.
void AudioManager::StartOneShot(const AudioGUID& event, const Audio3DAttributes* where, float volume)
{
    if (IsNullGUID(event) || !IsEnabled())
        return;
    AudioEventDescription description = 0;
    AudioEventInstance instance = 0;
    AudioResult result = m_system.GetEvent(event, description);
    if (result == AUDIO_OK)
        result = m_system.CreateInstance(description, instance);
    // Has to precede Start, which already calls the callback when the voice begins.
    if (result == AUDIO_OK)
        result = m_system.SetCallback(instance, &AudioEventCallbackFunction);
    if (result == AUDIO_OK && where)
    {
        // A refused volume is reported but does not break the chain; the event then plays at the
        // instance's initial volume of 1.
        const AudioResult volumeResult = m_system.SetVolume(instance, volume);
        if (volumeResult != AUDIO_OK)
            ReportAudioError(volumeResult);
        result = m_system.Set3DAttributes(instance, *where);
    }
    if (result == AUDIO_OK)
        result = m_system.Start(instance);
    // The instance goes back to the system on every path, so a failed start leaves none
    // behind.
    if (instance)
    {
        // A playing instance sounds on after this and frees its slot when it ends. One that never
        // started, or was dropped for want of a voice, is freed here. An earlier error takes
        // precedence over the result of the release.
        const AudioResult released = m_system.ReleaseInstance(instance);
        if (result == AUDIO_OK)
            result = released;
    }
    if (result != AUDIO_OK)
        ReportAudioError(result);
}

void AudioManager::SetMixerStripVolume(float level, const AudioGUID& strip)
{
    // A level set by identifier is also recorded when the strip is one of the player's three.
    // Otherwise the next bank load would put the older volume back through ApplyPlayerVolumes.
    for (int32_t i = 0; i < 3; ++i)
        if (!IsNullGUID(strip) && strip == StripId(static_cast<MixerStrip>(i)))
            m_playerVolumes[i] = level;
    AudioMixerStrip handle = 0;
    const AudioResult result = m_system.GetMixerStrip(strip, handle);
    if (result != AUDIO_OK)
    {
        ReportAudioError(result);
        return;
    }
    m_system.SetFaderLevel(handle, level);
}

float AudioManager::GetMixerStripVolume(const AudioGUID& strip)
{
    AudioMixerStrip handle = 0;
    if (m_system.GetMixerStrip(strip, handle) != AUDIO_OK)
        return 0.0f;
    float level = 0.0f;
    m_system.GetFaderLevel(handle, level);
    return level;
}

void AudioManager::SetMixerStripPaused(bool paused, const AudioGUID& strip)
{
    AudioMixerStrip handle = 0;
    const AudioResult result = m_system.GetMixerStrip(strip, handle);
    if (result != AUDIO_OK)
    {
        ReportAudioError(result);
        return;
    }
    m_system.SetPaused(handle, paused);
}

const AudioGUID& AudioManager::StripId(MixerStrip strip)
{
    switch (strip)
    {
    case MixerStrip::Master:
        return AUDIO_MIXER_MASTER;
    case MixerStrip::Music:
        return AUDIO_MIXER_MUSIC;
    default:
        return AUDIO_MIXER_SOUNDEFFECTS;
    }
}

void AudioManager::SetMixerStripVolume(float level, MixerStrip strip)
{
    // The unsigned cast turns a negative value into a huge index, so one comparison rejects
    // everything outside the three volumes.
    const size_t index = static_cast<size_t>(strip);
    if (index >= 3)
        return;
    m_playerVolumes[index] = level;
    AudioMixerStrip handle = 0;
    if (m_system.GetMixerStrip(StripId(strip), handle) == AUDIO_OK)
        m_system.SetFaderLevel(handle, level);
}

// Answers from the recorded volumes and not from the fader, so it does not depend on the strip
// being loaded.
float AudioManager::GetMixerStripVolume(MixerStrip strip) const
{
    const size_t index = static_cast<size_t>(strip);
    return index < 3 ? m_playerVolumes[index] : 0.0f;
}

// Rewrites all three faders, also those of strips loaded long ago, so a level set on them directly
// through GetSystem lasts only until the next bank load. A strip that no bank has brought yet is
// passed over without a report.
void AudioManager::ApplyPlayerVolumes()
{
    for (int32_t i = 0; i < 3; ++i)
    {
        AudioMixerStrip handle = 0;
        if (m_system.GetMixerStrip(StripId(static_cast<MixerStrip>(i)), handle) == AUDIO_OK)
            m_system.SetFaderLevel(handle, m_playerVolumes[i]);
    }
}

void AudioManager::SetListenerAttributes(const Matrix44& transform, const Vector3& velocity)
{
    m_system.SetListenerAttributes(MakeAudio3DAttributes(transform, velocity));
}

AudioGUID AudioGuidFromName(const std::string& name)
{
    AudioManager* audio = AudioManager::Find();
    if (!audio)
    {
        LogError(L"guid string conversion function not set");
        return AudioGUID();
    }
    return audio->LookupGUID(NarrowToWide(name));
}

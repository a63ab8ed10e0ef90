/*
 * Wraps one event instance of the audio system. The constructor looks up the event, creates the
 * instance and attaches the callback; the other operations go through System(), which yields null
 * while audio is missing or disabled, and pass failures to Report. An m_instance of 0 turns the
 * operations into no-ops, and the destructor or ReleaseToPlayOut gives the instance back.
 */
#include "Game/Audio/Sound.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"

namespace
{
// The system the instance lives in, when there is one that can sound.
AudioSystem* System()
{
    AudioManager* audio = AudioManager::Find();
    return audio && audio->IsEnabled() ? &audio->GetSystem() : nullptr;
}

void Report(AudioResult result)
{
    if (result != AUDIO_OK)
        ReportAudioError(result);
}
} // namespace

Sound::Sound(const AudioGUID& event) : m_event(event)
{
    AudioSystem* system = System();
    // The instance is created only here, so a Sound constructed while audio is disabled stays
    // silent even if audio is enabled later.
    if (IsNullGUID(m_event) || !system)
        return;
    AudioEventDescription description = 0;
    AudioResult result = system->GetEvent(m_event, description);
    // Each step runs only if the one before succeeded, so the single Report below receives the
    // first failure.
    if (result == AUDIO_OK)
        result = system->CreateInstance(description, m_instance);
    if (result == AUDIO_OK)
        result = system->SetCallback(m_instance, &AudioEventCallbackFunction);
    Report(result);
}

Sound::~Sound()
{
    if (!m_instance)
        return;
    // The manager may have gone first at shutdown; the system then no longer holds
    // the instance.
    AudioManager* audio = AudioManager::Find();
    if (!audio)
        return;
    // Taken from the manager directly and not through System(), so the instance is given back even
    // while audio is disabled.
    AudioSystem& system = audio->GetSystem();
    // Stopping comes first because a released instance that is still playing sounds on to its end.
    Report(system.Stop(m_instance, AUDIO_STOP_IMMEDIATE));
    Report(system.ReleaseInstance(m_instance));
}

void Sound::ReleaseToPlayOut()
{
    if (!m_instance)
        return;
    if (AudioManager* audio = AudioManager::Find())
        Report(audio->GetSystem().ReleaseInstance(m_instance));
    // Cleared so that the destructor neither cuts the event nor releases it a second time.
    m_instance = 0;
}

Sound* Sound::Clone() const
{
    // Only the event is carried over; volume, position and playback state are not.
    return ENGINE_NEW Sound(m_event);
}

void Sound::Start()
{
    // System() is asked at each call, so a Start made while audio is disabled is dropped, not
    // postponed.
    if (AudioSystem* system = m_instance ? System() : nullptr)
        Report(system->Start(m_instance));
}

void Sound::Stop(bool immediate)
{
    if (AudioSystem* system = m_instance ? System() : nullptr)
        Report(system->Stop(m_instance, immediate ? AUDIO_STOP_IMMEDIATE : AUDIO_STOP_ALLOWFADEOUT));
}

void Sound::SetVolume(float volume)
{
    if (AudioSystem* system = m_instance ? System() : nullptr)
        Report(system->SetVolume(m_instance, volume));
}

void Sound::SetPosition(const Matrix44& transform, const Vector3& velocity)
{
    if (AudioSystem* system = m_instance ? System() : nullptr)
        Report(system->Set3DAttributes(m_instance, MakeAudio3DAttributes(transform, velocity)));
}

AudioPlaybackState Sound::GetPlaybackState() const
{
    AudioPlaybackState state = AUDIO_PLAYBACK_STOPPED;
    if (AudioSystem* system = m_instance ? System() : nullptr)
        Report(system->GetPlaybackState(m_instance, state));
    return state;
}

bool Sound::IsPlaying() const
{
    if (!m_instance)
        return false;
    AudioSystem* system = System();
    if (!system)
        return false;
    AudioPlaybackState state = AUDIO_PLAYBACK_STOPPED;
    const AudioResult result = system->GetPlaybackState(m_instance, state);
    // A failed query is reported and counts as not playing.
    if (result != AUDIO_OK)
    {
        ReportAudioError(result);
        return false;
    }
    return state == AUDIO_PLAYBACK_PLAYING;
}

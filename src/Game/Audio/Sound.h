#pragma once
// One long-lived event instance that its owner starts, stops, moves and fades (music
// scenes, looping machine and creature sounds, weapon sounds). The instance is made at
// construction and not started; deleting the Sound cuts it at once and gives it back. A
// Sound for the null identifier, or for an event no bank holds, has no instance: every
// operation then does nothing and it never plays.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/Audio/AudioSystem.h"

class Sound
{
public:
    explicit Sound(const AudioGUID& event);
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A new, unstarted Sound for the same event; null when memory is exhausted.
    virtual Sound* Clone() const;

    void Start();
    // immediate: cut at once; otherwise the event fades out over its own fade-out time.
    void Stop(bool immediate);
    // 0 silent, 1 full.
    void SetVolume(float volume);
    // The position is the transform's translation.
    void SetPosition(const Matrix44& transform, const Vector3& velocity);
    // True only while the instance is playing (not stopping, not stopped).
    bool IsPlaying() const;
    // The instance's state; stopped when it has none.
    AudioPlaybackState GetPlaybackState() const;
    // Gives the instance back without stopping it: a started event sounds to its end and
    // is freed then. The Sound has no instance afterwards.
    void ReleaseToPlayOut();

    const AudioGUID& GetEvent() const { return m_event; }
    bool HasInstance() const { return m_instance != 0; }
    AudioEventInstance GetInstance() const { return m_instance; }

private:
    AudioGUID m_event;
    AudioEventInstance m_instance = 0;
};

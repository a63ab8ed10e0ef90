#pragma once
// Ramps a Sound's volume linearly: in from 0 to 1 over the fade-in time, out from 1 to 0
// over the fade-out time, then stops it. The sound is not owned and may be none.

#include <cstdint>

class Sound;

class SoundFadeController
{
public:
    enum State : int32_t
    {
        Playing = 0,
        FadingIn = 1,
        FadingOut = 2,
        Stopped = 3,
    };

    SoundFadeController() {}
    virtual ~SoundFadeController() {}

    void SetSound(Sound* sound) { m_sound = sound; }
    Sound* GetSound() const { return m_sound; }
    void SetFadeInTime(float seconds) { m_fadeInTime = seconds; }
    void SetFadeOutTime(float seconds) { m_fadeOutTime = seconds; }
    float GetFadeInTime() const { return m_fadeInTime; }
    float GetFadeOutTime() const { return m_fadeOutTime; }

    // Playing: full volume. Fading in: starts a stopped sound and runs the fade-in.
    // Fading out: runs the fade-out (the sound keeps playing). Stopped: cuts the sound.
    void SetState(State state);
    State GetState() const { return m_state; }
    float GetTimer() const { return m_timer; }

    // Sets the volume for the time left, then counts dt off; at the end of a fade in the
    // volume is 1, at the end of a fade out the sound is cut. A fade time of 0 or less
    // ends at the next update.
    void Update(float dt);

private:
    Sound* m_sound = nullptr;
    State m_state = Stopped;
    float m_fadeInTime = 1.0f;
    float m_fadeOutTime = 1.0f;
    float m_timer = 0.0f;
};

/*
 * Runs a small state machine over a borrowed Sound: SetState arms the timer, and Update turns the
 * time left into a volume and moves on to Playing or Stopped.
 */
#include "Game/Audio/SoundFadeController.h"

#include "Game/Audio/Sound.h"

void SoundFadeController::SetState(State state)
{
    switch (state)
    {
    case Playing:
        if (m_sound)
            m_sound->SetVolume(1.0f);
        break;
    case FadingIn:
        // Only a stopped sound is started; one still fading out is already playing and would
        // otherwise restart.
        if (m_state == Stopped && m_sound)
            m_sound->Start();
        m_timer = m_fadeInTime;
        break;
    case FadingOut:
        m_timer = m_fadeOutTime;
        break;
    case Stopped:
        if (m_sound)
            m_sound->Stop(true);
        break;
    }
    m_state = state;
}

void SoundFadeController::Update(float dt)
{
    if (!m_sound)
        return;
    if (m_state == FadingIn)
    {
        if (m_timer > 0.0f)
        {
            // With a fade-in time of 2 and steps of 0.5 the volumes are 0, 0.25, 0.5 and 0.75,
            // then Playing sets 1. A fade time of 0 leaves the timer at 0, which skips the
            // division.
            m_sound->SetVolume(1.0f - m_timer / m_fadeInTime);
            m_timer -= dt;
        }
        else
            SetState(Playing);
    }
    else if (m_state == FadingOut)
    {
        if (m_timer > 0.0f)
        {
            m_sound->SetVolume(m_timer / m_fadeOutTime);
            m_timer -= dt;
        }
        else
            SetState(Stopped);
    }
}

/*
 * Waits out a start delay, starts one sound at the last position it was given, and then moves the
 * sound along while it plays. Nothing happens until SetActive(true), so the delay does not run
 * before that. The controller owns its Sound object, and the destructor decides whether playback
 * may outlive it.
 */
#include "Game/GameEffects/SoundController.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/Sound.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
Matrix44 At(const Vector3& position)
{
    Matrix44 transform;
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    transform.m[14] = position.z;
    return transform;
}
} // namespace

SoundController::SoundController(ScriptTableAccessor& table)
{
    m_sound = ENGINE_NEW Sound(GetAudioGUID(table.GetWString("sound", std::wstring(), true)));
    m_startTime = table.GetFloat("startTime", 0.0f, true);
    m_remainingDelay = m_startTime;
}

// The clone's sound has not been started, so m_started is reset rather than copied; the delay and
// active flag carry over.
SoundController::SoundController(const SoundController& other)
    : GameEffectController(other), m_startTime(other.m_startTime), m_remainingDelay(other.m_remainingDelay),
      m_position(other.m_position), m_started(false), m_active(other.m_active)
{
    if (other.m_sound)
        m_sound = other.m_sound->Clone();
}

SoundController::~SoundController()
{
    // A one-shot effect is finished, and goes, on the frame its sound starts: the sound
    // must not go with it.
    if (m_sound && m_started && m_active)
        m_sound->ReleaseToPlayOut();
    delete m_sound;
    m_sound = nullptr;
}

GameEffectController* SoundController::Clone() const
{
    return ENGINE_NEW SoundController(*this);
}

void SoundController::Update(float dt)
{
    if (!m_active)
        return;
    if (m_remainingDelay > 0.0f)
    {
        // The sound starts in the step after the delay is used up: with startTime 0.5 and dt 0.25,
        // two steps count down and the third starts it.
        m_remainingDelay -= dt;
    }
    else if (!m_started)
    {
        m_started = true;
        if (m_sound)
        {
            // Placed before Start, so the sound begins at the effect and not at an earlier
            // position.
            m_sound->SetPosition(At(m_position), Vector3());
            m_sound->Start();
        }
    }
    else if (m_sound && m_sound->IsPlaying())
    {
        m_sound->SetPosition(At(m_position), Vector3());
    }
}

bool SoundController::IsFinished() const
{
    return m_started && m_remainingDelay <= 0.0f;
}

void SoundController::Restart()
{
    m_remainingDelay = m_startTime;
    m_started = false;
    // Clearing m_started alone would leave the earlier playback running while the delay counts
    // again.
    if (m_sound && m_sound->HasInstance())
        m_sound->Stop(false);
}

void SoundController::SetTransform(const Matrix44& transform)
{
    m_position = Matrix44::GetTranslation(transform);
}

void SoundController::SetActive(bool active)
{
    m_active = active;
    if (!active && m_sound && m_sound->HasInstance() && m_sound->GetPlaybackState() == AUDIO_PLAYBACK_PLAYING)
        m_sound->Stop(false);
}

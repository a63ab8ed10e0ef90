/*
 * Turns a script table into a timed camera shake. Update spends the start delay, then the
 * duration; on each frame of the duration Shake takes the first player's distance from the stored
 * position, gets a length for it from GetMagnitude and adds one random offset to the camera. The
 * configured times are left alone while the two remaining counters run down, so Restart can refill
 * them.
 */
#include "Game/GameEffects/CameraShakeController.h"

#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

CameraShakeController::CameraShakeController(ScriptTableAccessor& table)
{
    m_timeBeforeStart = table.GetFloat("timeBeforeStart", 0.0f, false);
    m_duration = table.GetFloat("duration", 1.0f, false);
    m_minRange = table.GetFloat("minRange", 0.0f, false);
    m_maxRange = table.GetFloat("maxRange", 1.0f, false);
    m_maxMagnitude = table.GetFloat("maxMagnitude", 1.0f, false);
    m_minMagnitude = table.GetFloat("minMagnitude", 0.0f, false);
    m_minRangeFalloff = table.GetFloat("minRangeFalloff", 0.0f, false);
    m_minTimeFalloff = table.GetFloat("minTimeFalloff", 1.0f, false);
    m_remainingDelay = m_timeBeforeStart;
    m_remainingDuration = m_duration;
}

GameEffectController* CameraShakeController::Clone() const
{
    return ENGINE_NEW CameraShakeController(*this);
}

void CameraShakeController::Update(float dt)
{
    if (!m_active)
        return;
    if (m_remainingDelay > 0.0f)
    {
        // The frame that ends the delay does not shake, and its overshoot is dropped: with 0.01
        // left and a dt of 0.03 the counter goes to -0.02 and the full duration starts on the next
        // frame.
        m_remainingDelay -= dt;
        return;
    }
    if (m_remainingDuration > 0.0f)
    {
        // Shakes before the time is taken off, so the first frame sees the whole duration left.
        Shake();
        m_remainingDuration -= dt;
    }
}

bool CameraShakeController::IsFinished() const
{
    return m_remainingDuration <= 0.0f && m_remainingDelay <= 0.0f;
}

void CameraShakeController::Restart()
{
    // Refills the counters only; the position and the active flag stay as they are.
    m_remainingDelay = m_timeBeforeStart;
    m_remainingDuration = m_duration;
}

void CameraShakeController::SetTransform(const Matrix44& transform)
{
    m_position = Matrix44::GetTranslation(transform);
}

float CameraShakeController::GetMagnitude(float distance) const
{
    // Equal ranges would divide by zero, so they count as no distance at all. With a range of 4 to
    // 40, a player at 22 gives 18 / 36 = 0.5.
    const float r = m_minRange == m_maxRange ? 0.0f : (distance - m_minRange) / (m_maxRange - m_minRange);
    const float rangeFactor = Clamp(1.0f - r, m_minRangeFalloff, 1.0f);
    // A shake runs only while time is left of a positive duration; without one the time
    // takes nothing off.
    const float timeLeft = m_duration > 0.0f ? m_remainingDuration / m_duration : 1.0f;
    const float timeFactor = Clamp(timeLeft, m_minTimeFalloff, 1.0f);
    // The factors scale only the part above the minimum: magnitudes 0.2 to 0.6 with factors 0.5
    // and 1 give 0.2 + 0.4 * 0.5 = 0.4.
    return m_minMagnitude + (m_maxMagnitude - m_minMagnitude) * rangeFactor * timeFactor;
}

void CameraShakeController::Shake()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world || world->GetPlayers().empty())
        return;
    const GameObject* player = world->GetPlayers()[0]->GetPlayerObject();
    if (!player)
        return;
    const float magnitude = GetMagnitude((player->GetPosition() - m_position).Length());
    const Vector2 direction = RandomUnitVector2();
    GameView::AddCameraOffset(Vector3(magnitude * direction.x, magnitude * direction.y, 0.0f));
}

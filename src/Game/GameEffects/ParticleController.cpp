/*
 * Counts down a start delay, then lets its emitter emit until a duration runs out or, when
 * constant, for as long as it is switched on. Emission and lifetime are separate: the emitter is
 * updated during the delay and after emission ends too, and the controller is finished only when
 * emission is over and no live particles remain. Without an emitter the controller does nothing
 * and counts as finished.
 */
#include "Game/GameEffects/ParticleController.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Particles/ParticleEmitter.h"

ParticleController::ParticleController(ScriptTableAccessor& table)
{
    ScriptTableAccessor emitterTable;
    if (table.GetTable("particleEmitter", emitterTable))
    {
        m_emitter = ENGINE_NEW ParticleEmitter(emitterTable);
        if (m_emitter)
            m_emitter->emitting = false;
    }
    else
    {
        LogError(L"Could not access particle emitter table.");
    }
    m_offsetZ = table.GetFloat("offsetZ", 0.0f, false);
    m_startTime = table.GetFloat("startTime", 0.0f, true);
    m_remainingDelay = m_startTime;
    m_remainingDuration = table.GetFloat("duration", -1.0f, false);
    // A negative duration, which is also the default, selects a range: minDuration and maxDuration
    // are then required, and the minimum applies until SetVariation picks a value.
    if (m_remainingDuration < 0.0f)
    {
        m_minDuration = table.GetFloat("minDuration", 0.001f, true);
        m_maxDuration = table.GetFloat("maxDuration", 1.0f, true);
        m_remainingDuration = m_minDuration;
    }
    m_sizeSpeedMin = table.GetFloat("sizeSpeedMin", 0.0f, true);
    m_sizeSpeedMax = table.GetFloat("sizeSpeedMax", 0.0f, true);
    m_sizeEndScaleMin = table.GetFloat("sizeEndScaleMin", 0.0f, true);
    m_sizeEndScaleMax = table.GetFloat("sizeEndScaleMax", 0.0f, true);
    m_constant = table.GetBool("constant", false, false);
    m_emitting = m_constant;
}

ParticleController::ParticleController(const ParticleController& other)
    : GameEffectController(other), m_offsetZ(other.m_offsetZ), m_startTime(other.m_startTime),
      m_remainingDelay(other.m_remainingDelay), m_remainingDuration(other.m_remainingDuration),
      m_minDuration(other.m_minDuration), m_maxDuration(other.m_maxDuration), m_sizeSpeedMin(other.m_sizeSpeedMin),
      m_sizeSpeedMax(other.m_sizeSpeedMax), m_sizeEndScaleMin(other.m_sizeEndScaleMin),
      m_sizeEndScaleMax(other.m_sizeEndScaleMax), m_constant(other.m_constant), m_emitting(other.m_emitting)
{
    // The copy gets an emitter of its own, so moving or switching one controller leaves the other
    // alone.
    if (other.m_emitter)
        m_emitter = ENGINE_NEW ParticleEmitter(*other.m_emitter);
}

ParticleController::~ParticleController()
{
    // The emitter is reference counted: this gives up the controller's reference instead of
    // deleting the object.
    if (m_emitter)
        m_emitter->RemoveReference();
    m_emitter = nullptr;
}

GameEffectController* ParticleController::Clone() const
{
    return ENGINE_NEW ParticleController(*this);
}

void ParticleController::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_emitter && !IsFinished())
        m_emitter->AddToRenderQueue(frustum, queue);
}

void ParticleController::Update(float dt)
{
    if (!m_emitter)
        return;
    if (m_remainingDelay > 0.0f)
    {
        // The step that uses up the delay does not start emission; the next one does.
        m_remainingDelay -= dt;
    }
    else if (m_constant)
    {
        if (m_emitting && !m_emitter->emitting)
            m_emitter->emitting = true;
    }
    else if (m_remainingDuration > 0.0f)
    {
        // Emission stays on for the whole step that spends the last of the duration and goes off
        // after the emitter's update. With 0.001 left and dt 0.016 the remainder becomes -0.015,
        // yet the emitter still gets one emitting step.
        m_remainingDuration -= dt;
        m_emitter->emitting = true;
    }
    m_emitter->Update(dt);
    if (!m_constant && m_remainingDuration <= 0.0f)
        m_emitter->emitting = false;
}

bool ParticleController::IsFinished() const
{
    if (!m_emitter)
        return true;
    if (m_constant && m_emitting)
        return false;
    if (m_remainingDuration > 0.0f)
        return false;
    return m_emitter->liveCount <= 0;
}

void ParticleController::Restart()
{
    if (!m_emitter || m_constant)
        return;
    m_remainingDelay = m_startTime;
    m_remainingDuration = m_minDuration;
    m_emitter->emitting = false;
}

void ParticleController::SetTransform(const Matrix44& transform)
{
    if (!m_emitter)
        return;
    Matrix44 moved = transform;
    Vector3 translation = Matrix44::GetTranslation(moved);
    translation.z += m_offsetZ;
    moved.m[14] = translation.z;
    // The old position has to be saved before the next line overwrites it.
    m_emitter->previousPosition = m_emitter->position;
    m_emitter->position = translation;
    m_emitter->transform = moved;
}

void ParticleController::SetVariation(float t)
{
    // t blends linearly and is not clamped: a range of 1 to 3 with t = 0.25 gives 1.5. A constant
    // controller does not run on a duration, so its value is left alone.
    if (!m_constant)
        m_remainingDuration = m_minDuration + t * (m_maxDuration - m_minDuration);
    if (!m_emitter)
        return;
    m_emitter->speed = m_sizeSpeedMin + t * (m_sizeSpeedMax - m_sizeSpeedMin);
    m_emitter->endScale = m_sizeEndScaleMin + t * (m_sizeEndScaleMax - m_sizeEndScaleMin);
}

void ParticleController::SetActive(bool active)
{
    if (!m_constant)
        return;
    // With no duration left, a constant controller that is switched off waits in IsFinished only
    // for its live particles.
    m_remainingDuration = 0.0f;
    m_emitting = active;
    if (m_emitter)
        m_emitter->emitting = active;
}

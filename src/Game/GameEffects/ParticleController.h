#pragma once
// Runs one particle emitter of an effect, for a while after a start delay or, when
// constant, for as long as the controller is active.

#include "Game/GameEffects/GameEffectController.h"

class ParticleEmitter;
class ScriptTableAccessor;

class ParticleController : public GameEffectController
{
public:
    // An emitter from the table "particleEmitter" ("Could not access particle emitter
    // table." without one), emission off; "offsetZ", "startTime", "duration",
    // "minDuration", "maxDuration", the size ranges and "constant".
    explicit ParticleController(ScriptTableAccessor& table);
    ~ParticleController() override;

    GameEffectController* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void Restart() override;
    void SetTransform(const Matrix44& transform) override;
    void SetVariation(float t) override;
    void SetActive(bool active) override;

    ParticleEmitter* GetEmitter() const { return m_emitter; }
    bool IsConstant() const { return m_constant; }
    float GetRemainingDelay() const { return m_remainingDelay; }
    // Seconds of emission left (none once it has run out).
    float GetRemainingDuration() const { return m_remainingDuration; }

private:
    ParticleController(const ParticleController& other);

    ParticleEmitter* m_emitter = nullptr;
    float m_offsetZ = 0.0f;
    float m_startTime = 0.0f;
    float m_remainingDelay = 0.0f;
    float m_remainingDuration = -1.0f;
    float m_minDuration = 0.1f;
    float m_maxDuration = 1.0f;
    float m_sizeSpeedMin = 0.0f;
    float m_sizeSpeedMax = 0.0f;
    float m_sizeEndScaleMin = 0.0f;
    float m_sizeEndScaleMax = 0.0f;
    bool m_constant = false;
    bool m_emitting = false;
};

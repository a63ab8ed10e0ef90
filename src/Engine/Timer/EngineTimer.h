#pragma once
// The frame timer: measures the time between two updates with the high-resolution
// counter and hands out that time, capped at a maximum, as the frame's delta time.

#include "Core/Singleton/Singleton.h"
#include "Engine/Timer/Timer.h"

#include <cstdint>

class EngineTimer : public Timer, public Singleton<EngineTimer>
{
public:
    EngineTimer();
    ~EngineTimer() override {}

    // Measures the time since the previous update (or construction).
    virtual void Update();

    float GetTotalTime() const { return m_totalTime; }
    float GetDeltaTime() const { return m_deltaTime; }
    bool IsPaused() const { return m_paused != 0; }
    void SetPaused(bool paused) { m_paused = paused ? 1 : 0; }
    float GetMaxDelta() const { return m_maxDelta; }
    void SetMaxDelta(float maxDelta) { m_maxDelta = maxDelta; }
    float GetSecondsPerCount() const { return m_secondsPerCount; }

private:
    float m_totalTime = 0.0f;
    float m_deltaTime = 0.0f;
    int32_t m_paused = 0;
    float m_maxDelta;
    float m_secondsPerCount = 0.0f;
    int64_t m_lastCount = 0;
};

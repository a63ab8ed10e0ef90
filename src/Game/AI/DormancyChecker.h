#pragma once
// Lets an AI sleep while its creature is out of sight: checked every "check interval", the
// creature counts as awake while in view and falls dormant "time to dormant" seconds after a
// check found it out of view, if it is still out of view then.
//
//   m_dormant = m_dormancy.Update(creature, m_dormant, dt);
//
// The owning AI reads "returnToDormantTime" (15) and "timeBetweenActivateChecks" (1).

class GameObject;
class ScriptTableAccessor;

class DormancyChecker
{
public:
    DormancyChecker() {}
    DormancyChecker(float timeToDormant, float checkInterval)
        : m_timeToDormant(timeToDormant), m_checkInterval(checkInterval)
    {
    }
    virtual ~DormancyChecker() {}

    // Reads the two keys (required).
    void Load(ScriptTableAccessor& table);
    // The new dormant flag; a null object counts as out of view.
    bool Update(const GameObject* object, bool dormant, float dt);

    float GetTimeToDormant() const { return m_timeToDormant; }
    float GetCheckInterval() const { return m_checkInterval; }
    bool IsCountdownRunning() const { return m_countdownRunning; }

private:
    float m_timeToDormant = 15.0f;
    float m_checkInterval = 1.0f;
    float m_checkTimer = 0.0f;
    float m_dormantCountdown = 0.0f;
    bool m_countdownRunning = false;
};

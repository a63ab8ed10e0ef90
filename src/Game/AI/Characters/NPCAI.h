#pragma once
// The behaviour of a townsperson: it stands about, wanders a little either side of where it
// was made (its spawn position, which saves keep: a load does not move its stroll), turns at
// walls and edges, and looks at the player when it can see it.
// States: Dormant (out of view for a while), Idle (a random pause), Walk (a random stroll).
//
//   objectType = "NPCAI"
//   minIdleTime = 2  maxIdleTime = 6  minWalkTime = 1  maxWalkTime = 3
//   maxWanderDistance = 5  maxLookAtDistance = 50
//   returnToDormantTime = 15  timeBetweenActivateChecks = 1

#include "Core/Math/Vector3.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/DormancyChecker.h"
#include "Game/AI/ObstacleCheckSettings.h"

#include <cstdint>

class ScriptTableAccessor;

enum NPCState : int32_t
{
    NPCState_Dormant = 0,
    NPCState_Idle = 1,
    NPCState_Walk = 2,
};

class NPCAI : public BaseAI, protected BehaviourSkeleton
{
public:
    explicit NPCAI(ScriptTableAccessor& table);
    NPCAI(const NPCAI& other);
    ~NPCAI() override {}

    BaseAI* Clone() const override;
    void Update(float dt) override;
    bool IsAggressive() const override { return false; }
    bool IsIdle() const override { return m_states.Get() == NPCState_Dormant || m_states.Get() == NPCState_Idle; }
    void OnDamaged(const HitInfo&) override {}

    NPCState GetState() const { return static_cast<NPCState>(m_states.Get()); }
    bool IsWalkingLeft() const { return m_walkingLeft; }
    const Vector3& GetLookAtPoint() const { return m_lookAtPoint; }
    float GetMaxWanderDistance() const { return m_maxWanderDistance; }
    float GetMaxLookAtDistance() const { return m_maxLookAtDistance; }
    // Where the wandering is measured from: the character's spawn position (the origin
    // without a character).
    Vector3 GetStrollAnchor() const;

protected:
    // The settings read as a townsperson's, over a behaviour of other states (a crew
    // member's): first..last, starting at start, dead where the character's death leads.
    NPCAI(ScriptTableAccessor& table, int32_t firstState, int32_t lastState, int32_t startState, int32_t deadState);

    // The look-at step: the player within reach and not behind a wall is looked at.
    void UpdateLookAt();

private:
    NPCAI& operator=(const NPCAI&) = delete;
    bool RunState(int32_t state, float dt) override;
    void ReportInvalidState(int32_t state) const override;

    void EnterIdle();
    void EnterWalk();
    void UpdateWalk(Character* character, float dt);

    ObstacleCheckSettings m_obstacleSettings;
    DormancyChecker m_dormancy{15.0f, 1.0f};
    bool m_walkingLeft = false;
    float m_stateTimer = 0.0f;
    Vector3 m_lookAtPoint;
    uint16_t m_ignoredCategories = 0;
    float m_minIdleTime = 0.0f;
    float m_maxIdleTime = 0.0f;
    float m_minWalkTime = 0.0f;
    float m_maxWalkTime = 0.0f;
    float m_maxWanderDistance = 0.0f;
    float m_maxLookAtDistance = 50.0f;
};

#pragma once
// The behaviour of a person with a job at a ship's helm (the harbour's pilot): while one of
// its quests is in progress it takes the control panel within reach and sits at it; when
// neither is, it leaves the panel. No data of its own.
//
//   objectType = "SimpleActionNPCAI"

#include "Game/AI/BaseAI.h"

class ScriptTableAccessor;

class SimpleActionNPCAI : public BaseAI
{
public:
    explicit SimpleActionNPCAI(ScriptTableAccessor&) {}
    SimpleActionNPCAI() {}
    SimpleActionNPCAI(const SimpleActionNPCAI& other) : BaseAI(other) {}
    ~SimpleActionNPCAI() override {}

    BaseAI* Clone() const override;
    void Update(float dt) override;
    bool IsAggressive() const override { return false; }
    // Not sitting at a control panel.
    bool IsIdle() const override;
    void OnDamaged(const HitInfo&) override {}

    // Whether either quest that sends the character to the panel is in progress.
    static bool IsPanelQuestInProgress();
    // Half the side of the square searched for a control panel around the character.
    static constexpr float PanelReach = 8.0f;

private:
    SimpleActionNPCAI& operator=(const SimpleActionNPCAI&) = delete;
};

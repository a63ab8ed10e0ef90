#pragma once
// A character controller that does nothing by itself: the test sets its aim and commands
// through the base class. Copies keep the base's state and take the new owner.

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterController.h"

class PassiveController : public CharacterController
{
public:
    PassiveController() {}
    PassiveController(const PassiveController& other) : CharacterController(other) {}

    CharacterController* Clone(Character* newOwner) const override
    {
        PassiveController* copy = ENGINE_NEW PassiveController(*this);
        if (copy)
            copy->SetCharacter(newOwner);
        return copy;
    }
    void Update(float) override {}
    bool IsAggressive() const override { return false; }
    void OnDamaged(const HitInfo&) override {}
};

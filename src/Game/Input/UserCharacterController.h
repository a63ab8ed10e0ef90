#pragma once
// The controller of the character the player plays: the player's input becomes the
// character's commands. Built from the player's controller file:
//
//   objectType = "UserCharacterController"
//
// So far it fills no command: the character stands where it is.

#include "Game/GameObject/Character/CharacterController.h"

class ScriptTableAccessor;

class UserCharacterController : public CharacterController
{
public:
    explicit UserCharacterController(ScriptTableAccessor& table);
    UserCharacterController(const UserCharacterController& other) : CharacterController(other) {}
    ~UserCharacterController() override {}

    CharacterController* Clone(Character* newOwner) const override;
    void Update(float dt) override;
    bool IsAggressive() const override { return false; }
    void OnDamaged(const HitInfo& hit) override;

private:
    UserCharacterController& operator=(const UserCharacterController&) = delete;
};

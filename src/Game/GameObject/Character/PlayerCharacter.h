#pragma once
// The character the player controls. The world keeps the live ones in its player list;
// the first is the player.
//
// So far the player is a character with a body, built from its object file
// ("objectType" "PlayerCharacter"); movement, inventory and the rest come with the
// characters.

#include "Game/GameObject/Character/Character.h"

class PlayerCharacter : public Character
{
public:
    explicit PlayerCharacter(ScriptTableAccessor& table) : Character(table) {}
    explicit PlayerCharacter(const wchar_t* name) : Character(name) {}
    PlayerCharacter(const PlayerCharacter& other) : Character(other) {}
    ~PlayerCharacter() override {}

    GameObject* Clone() const override;

private:
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;
};

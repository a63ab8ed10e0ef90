#pragma once
// The character the player controls. The world keeps the live ones in its player list;
// the first is the player.
//
// So far only the class itself exists, for the world's run-time sorting of its objects.

#include "Game/GameObject/Character/Character.h"

class PlayerCharacter : public Character
{
public:
    explicit PlayerCharacter(ScriptTableAccessor& table) : Character(table) {}
    explicit PlayerCharacter(const wchar_t* name) : Character(name) {}
    PlayerCharacter(const PlayerCharacter& other) : Character(other) {}
    ~PlayerCharacter() override {}

private:
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;
};

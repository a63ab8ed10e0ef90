#pragma once
// A creature that walks, climbs and uses items: the player, crew, shopkeepers, trainers
// and other non-player characters.
//
// So far only the class itself exists, for the world's run-time sorting of its objects.

#include "Game/GameObject/Creatures/Creature.h"

class Character : public Creature
{
public:
    explicit Character(ScriptTableAccessor& table) : Creature(table) {}
    explicit Character(const wchar_t* name) : Creature(name) {}
    Character(const Character& other) : Creature(other) {}
    ~Character() override {}

private:
    Character& operator=(const Character&) = delete;
};

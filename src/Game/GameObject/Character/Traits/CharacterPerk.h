#pragma once
// Something a character can do better while it holds the perk: Apply changes fields of the
// character, Remove puts their fixed defaults back (not the values before Apply). The
// trait handler grants perks from the character's stats and owns them.

class Character;

class CharacterPerk
{
public:
    virtual ~CharacterPerk() {}
    virtual void Apply(Character* character) = 0;
    virtual void Remove(Character* character) = 0;
};

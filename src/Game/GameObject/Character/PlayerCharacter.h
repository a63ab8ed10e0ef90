#pragma once
// The character the player controls. The world keeps the live ones in its player list;
// the first is the player.
//
// So far the player is a character with a body, built from its object file
// ("objectType" "PlayerCharacter"); movement, inventory and the rest come with the
// characters.

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/OcclusionRevealer.h"

class PlayerCharacter : public Character
{
public:
    explicit PlayerCharacter(ScriptTableAccessor& table) : Character(table) { m_revealer.IgnoreAllButShipsAndWorld(); }
    explicit PlayerCharacter(const wchar_t* name) : Character(name) { m_revealer.IgnoreAllButShipsAndWorld(); }
    PlayerCharacter(const PlayerCharacter& other) : Character(other) { m_revealer.IgnoreAllButShipsAndWorld(); }
    ~PlayerCharacter() override {}

    GameObject* Clone() const override;
    // The character's update, then (unless the world is paused) the uncovering of the
    // hidden island cells the player can see.
    void Update(float dt) override;

    OcclusionRevealer& GetRevealer() { return m_revealer; }

private:
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;

    // Only ship and world fixtures block its sight.
    OcclusionRevealer m_revealer;
};

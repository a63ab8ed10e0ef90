#pragma once
// The character the player controls. The world keeps the live ones in its player list;
// the first is the player.
//
// So far the player is a character with a body and an inventory, built from its object
// file ("objectType" "PlayerCharacter"); movement and the rest come with the characters.

#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/OcclusionRevealer.h"
#include "Game/World/WorldPlayer.h"

#include <cstdint>

class PlayerCharacter : public Character, public WorldPlayer
{
public:
    explicit PlayerCharacter(ScriptTableAccessor& table) : Character(table) { m_revealer.IgnoreAllButShipsAndWorld(); }
    explicit PlayerCharacter(const wchar_t* name) : Character(name) { m_revealer.IgnoreAllButShipsAndWorld(); }
    PlayerCharacter(const PlayerCharacter& other) : Character(other) { m_revealer.IgnoreAllButShipsAndWorld(); }
    ~PlayerCharacter() override {}

    // The player character behind a player of the world; null for null.
    static PlayerCharacter* From(WorldPlayer* player) { return static_cast<PlayerCharacter*>(player); }
    static const PlayerCharacter* From(const WorldPlayer* player)
    {
        return static_cast<const PlayerCharacter*>(player);
    }

    GameObject* Clone() const override;
    // The character's update, then (unless the world is paused) the uncovering of the
    // hidden island cells the player can see.
    void Update(float dt) override;

    OcclusionRevealer& GetRevealer() { return m_revealer; }

    // The world's view of the player.
    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    // Looks at the two hands of the inventory.
    bool IsHoldingRepairTool() const override;
    BlockGridObject* GetControlledShip() const override;
    bool IsStandingOn(GameObjectId id) const override { return IsGrounded() && GetGroundObjectId() == id; }
    GameObjectId GetRiddenShipId() const override { return GetRidingShipId(); }

    // How the player moves (1: in the air, which the transition achievements look for).
    int32_t GetMovementState() const override { return Character::GetMovementState(); }
    // The area the transition achievements remember, and whether they are tracking one.
    bool IsTrackingAchievement() const override { return m_trackingAchievement; }
    void SetTrackingAchievement(bool tracking) override { m_trackingAchievement = tracking; }
    const IntVector2& GetRememberedAreaCoords() const override { return m_rememberedAreaCoords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_rememberedAreaCoords = coords; }

private:
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;

    // Only ship and world fixtures block its sight.
    OcclusionRevealer m_revealer;
    bool m_trackingAchievement = false;
    IntVector2 m_rememberedAreaCoords = IntVector2(-1, -1);
};

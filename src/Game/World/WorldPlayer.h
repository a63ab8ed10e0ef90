#pragma once
// What the world needs of a player: the object the player is, and the few things the
// world's own code asks of it (the blocks it repairs, the ship it steers or rides, the
// area transition achievements). The player character implements it; the world keeps
// every live player in its player list, the first being the one at the controls.
//
//   for (WorldPlayer* player : world->GetPlayers())
//       if (player->IsStandingOn(grid->GetId()))
//           ...

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class BlockGridObject;
class GameObject;

class WorldPlayer
{
public:
    virtual ~WorldPlayer() {}

    // The game object that is the player.
    virtual GameObject* GetPlayerObject() = 0;
    virtual const GameObject* GetPlayerObject() const = 0;
    // Where effects that react to the player look: the centre of its body (the player
    // character's centre segment); by default the object's position.
    virtual Vector3 GetCentrePosition() const;

    // Whether one of the held items repairs blocks.
    virtual bool IsHoldingRepairTool() const = 0;
    // The ship whose controls the player holds; null when none.
    virtual BlockGridObject* GetControlledShip() const = 0;
    // Whether the player stands on the ground and the ground is that object.
    virtual bool IsStandingOn(GameObjectId id) const = 0;
    // The ship the player rides, by id; InvalidGameObjectId for none.
    virtual GameObjectId GetRiddenShipId() const = 0;

    // How the player moves (1: flying up on its own, which the transition achievements
    // look for).
    virtual int32_t GetMovementState() const = 0;
    // The area the transition achievements remember, and whether they are tracking one.
    virtual bool IsTrackingAchievement() const = 0;
    virtual void SetTrackingAchievement(bool tracking) = 0;
    virtual const IntVector2& GetRememberedAreaCoords() const = 0;
    virtual void SetRememberedAreaCoords(const IntVector2& coords) = 0;
};

#pragma once
// What a placeable needs of the power and flight network of the ship or building it stands
// on. The network itself is content (it calls ship parts, characters and airships); the
// world only keeps the link and asks it these questions. Content registers the creator at
// start-up, so that world objects can make a network for a grid they own.
//
//   if (PlaceableCluster* cluster = placeable->GetCluster())
//       cluster->RemovePlaceable(placeable);

#include "Core/Math/Vector2.h"

class BlockGridObject;
class GameObject;
class PlaceableObject;

class PlaceableCluster
{
public:
    using Creator = PlaceableCluster* (*)(BlockGridObject* owner);

    virtual ~PlaceableCluster() {}

    // Operators fall off, every member's link is cleared and the lists are emptied.
    virtual void Clear() = 0;
    // Power, lift and thrust, and the forces on the owner grid.
    virtual void Update(float dt) = 0;
    // Leaves any network it is linked to first, links it here; ship parts join the lists.
    virtual void AddPlaceable(PlaceableObject* placeable) = 0;
    // The placeable leaves the network; its link is cleared.
    virtual void RemovePlaceable(PlaceableObject* placeable) = 0;
    // Only ship parts are listed: other placeables are never contained.
    virtual bool ContainsComponent(const PlaceableObject* placeable) const = 0;
    // Every listed member of the other network moves here, in order.
    virtual void TakeComponentsFrom(PlaceableCluster& other) = 0;
    // The steering direction of the network's controller (zero without one).
    virtual Vector2 GetControllerMoveDirection() const = 0;
    virtual void SetControllerMoveDirection(const Vector2& direction) = 0;
    // The character at the network's controls while it is alive in its world; null
    // otherwise.
    virtual GameObject* GetPilotObject() const = 0;

    // A new network for the grid, owned by the caller; null before a creator is registered
    // or when there is no memory.
    static PlaceableCluster* Create(BlockGridObject* owner) { return s_creator ? s_creator(owner) : nullptr; }
    static void SetCreator(Creator creator) { s_creator = creator; }
    static Creator GetCreator() { return s_creator; }

private:
    static Creator s_creator;
};

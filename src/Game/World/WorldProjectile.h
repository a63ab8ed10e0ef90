#pragma once
// What the world's own objects need of a projectile they launch by object file (islands
// dripping blubber, growing blocks throwing spores): its flight and its attacker. The
// projectile class implements it.
//
//   WorldProjectile* blob = world->CreateObjectOfType<WorldProjectile>(file, &position, angle);
//   if (blob) { blob->SetVelocity(velocity); blob->SetOwnerId(grid.GetId()); world->AddObject(blob); }

#include "Core/Math/Vector3.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/GameObjectId.h"

class WorldProjectile : public GameObject
{
public:
    explicit WorldProjectile(ScriptTableAccessor& table) : GameObject(table) {}
    WorldProjectile(const WorldProjectile& other) : GameObject(other) {}

    virtual const Vector3& GetVelocity() const = 0;
    virtual void SetVelocity(const Vector3& velocity) = 0;
    // The attacker named in every hit.
    virtual GameObjectId GetOwnerId() const = 0;
    virtual void SetOwnerId(GameObjectId id) = 0;

private:
    WorldProjectile& operator=(const WorldProjectile&) = delete;
};

#pragma once
// A mine fixed to a block grid: a placeable that is also a contact explosive. Its sensor
// notices the block grids (airships) that touch it, and the mine then explodes and breaks.
// Broken by damage or dismantled instead, it leaves its explosive object ("explosiveObject",
// for example an explosion file) in its place.
//
// The grid the mine stands on never sets it off (a mine on an airship touches its own
// hull). A mine goes off once: after its explosion, or once its explosive object has been
// left, the sensor notices nothing more, even while a repairable wreck stays on the grid.

#include "Game/GameObject/Explosion/ContactExplosive.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <string>

class StandingExplosive : public PlaceableObject, public ContactExplosive
{
public:
    // The placeable's keys, the contact explosive's, then "explosiveObject" (required).
    explicit StandingExplosive(ScriptTableAccessor& table);
    StandingExplosive(const StandingExplosive& other);
    ~StandingExplosive() override {}

    GameObject* Clone() const override;
    // The placeable's initialisation, then the sensor is activated.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The sensor leaves the physics world.
    void Uninitialize() override;
    // The placeable's update; the sensor follows; a contact since the last update explodes
    // the intact mine.
    void Update(float dt) override;
    // Dismantled or destroyed by damage (not by its own explosion): the explosive object is
    // made at the blast point.
    void OnBroken(int32_t mode) override;

    // ContactExplosive.
    GameObject* GetOwner() const override { return const_cast<StandingExplosive*>(this); }
    // Block grids other than the one the mine stands on.
    bool CanExplodeOn(GameObject* object) const override;
    // Breaks the mine as damage does, unless it is destroyed already.
    void OnAfterExplode() override;
    // Where its cells' bodies are: the position shifted by the grid's collision offset.
    Vector3 GetSensorPosition() const override;

    const std::wstring& GetExplosiveObject() const { return m_explosiveObject; }
    // It exploded or left its explosive object.
    bool IsSpent() const { return m_spent; }

private:
    StandingExplosive& operator=(const StandingExplosive&) = delete;

    void Spend();

    std::wstring m_explosiveObject;
    bool m_spent = false;
};

#pragma once
// The landmark arrow of an airship that is not the player's active ship, pointing at the
// centre of its world box. It may go once it has faded out with the ship gone or made the
// player's active ship.

#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/World/GameObjectId.h"

class Airship;

class OtherShipIndicator : public LandmarkIndicator
{
public:
    explicit OtherShipIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    ~OtherShipIndicator() override {}

    bool GetTargetBounds(AABB& box) override;
    // While visible at all; then while the ship lives and is not the player's.
    bool IsValid() const override;

    const ObjectReference& GetTrackedObject() const { return m_tracked; }
    void SetTrackedObject(const ObjectReference& reference) { m_tracked = reference; }

private:
    // The tracked ship while it lives and is not the player's active ship, else null.
    Airship* GetOtherShip() const;

    ObjectReference m_tracked;
};

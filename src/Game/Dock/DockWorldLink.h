#pragma once
// The docks as the world's area loading sees them: each call goes to the dock manager
// when there is one, and does nothing (no active ship) when there is none. Registered with
// the world by the flow.

#include "Game/World/WorldDocks.h"

class DockWorldLink : public WorldDocks
{
public:
    DockWorldLink() {}
    ~DockWorldLink() override {}

    BlockGridObject* GetActiveShip() override;
    void TakeActiveShip(BlockGridObject* ship) override;
    void LeaveArea(const IntVector2& from, const Vector<GameObject*>& keep) override;
    void ArriveInArea(const IntVector2& coords, const Vector<GameObject*>* keep, bool town) override;
    void ShipDestroyed(BlockGridObject* ship) override;

private:
    DockWorldLink(const DockWorldLink&) = delete;
    DockWorldLink& operator=(const DockWorldLink&) = delete;
};

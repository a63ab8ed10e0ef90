#pragma once
// The landmark arrow of one tracked object (a sky creature), pointing at the centre of its
// bounding box while it lives. It may go once it has faded out with its object gone.

#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/World/GameObjectId.h"

class GameObjectIndicator : public LandmarkIndicator
{
public:
    explicit GameObjectIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    ~GameObjectIndicator() override {}

    bool GetTargetBounds(AABB& box) override;
    // While visible at all; then for as long as the tracked object lives.
    bool IsValid() const override;

    const ObjectReference& GetTrackedObject() const { return m_tracked; }
    void SetTrackedObject(const ObjectReference& reference) { m_tracked = reference; }

private:
    bool IsTrackedAlive() const;

    ObjectReference m_tracked;
};

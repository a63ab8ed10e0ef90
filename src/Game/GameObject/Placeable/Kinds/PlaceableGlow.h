#pragma once
// The glow of a placeable that shows when it can be used (the monument, the teleporter):
// an effect built from the placeable's own table (its "particles", "sounds" and
// "cameraShakes" lists), owned by the placeable, kept at a point offset from it, started
// when the placeable becomes usable and its controllers stopped when it no longer is.
// Without a "particles" table there is no effect and nothing glows.

#include "Core/Math/Vector3.h"
#include "Game/World/GameObjectId.h"

class Frustum;
class GameWorld;
class PositionalGameEffect;
class RenderQueue;
class ScriptTableAccessor;

class PlaceableGlow
{
public:
    PlaceableGlow() {}
    // The effect when the table has "particles"; it stays inactive until Update starts it.
    explicit PlaceableGlow(ScriptTableAccessor& table);
    // A new effect cloned from the other's; the same active flag.
    PlaceableGlow(const PlaceableGlow& other);
    ~PlaceableGlow();

    // The effect joins the world with id -1 at the position and rotation.
    void Initialize(GameWorld* world, const Vector3* position, float rotation);
    // The effect moves to the point and is updated; it is started when active turns true
    // and its controllers stopped when active turns false.
    void Update(const Vector3& point, bool active, float dt);
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);

    PositionalGameEffect* GetEffect() const { return m_effect; }
    bool IsActive() const { return m_active; }

private:
    PlaceableGlow& operator=(const PlaceableGlow&) = delete;

    // Owned; null without a "particles" table.
    PositionalGameEffect* m_effect = nullptr;
    bool m_active = false;
};

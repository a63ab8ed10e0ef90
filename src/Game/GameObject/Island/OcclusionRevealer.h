#pragma once
// Uncovers the hidden insides of islands as a viewer walks and looks into them. Once per
// frame the viewer's owner (the player character) calls Update; within a box around the
// viewer every hidden open island or room cell is revealed when it is right at the viewer,
// or when it borders revealed ground (or the grid's edge) and a ray from the viewer to its
// centre meets no fixture of the blocking categories. Reveals go through the grid's
// SetCellRevealed, so a world area keeps its reveal state in step. Nothing is ever hidden
// again here.
//
//   OcclusionRevealer revealer;
//   revealer.IgnoreAllButShipsAndWorld();
//   ...
//   revealer.Update(player, world);   // each frame

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>

class BlockGridObject;
class Box2DManager;
class GameObject;
class GameWorld;
class PhysicsController;

class OcclusionRevealer
{
public:
    // Half the side of the box around the viewer whose cells are looked at.
    static constexpr float SearchHalfSize = 50.0f;
    // Cells whose centre lies farther than 100 units from the viewer are left alone.
    static constexpr float MaxDistanceSquared = 10000.0f;
    // Cells whose centre lies within 1 unit of the viewer are revealed without a ray.
    static constexpr float ViewerDistanceSquared = 1.0f;
    // Rays stop at the solid cells of block-grid rasters.
    static constexpr uint8_t SightRasterMask = 0x01;

    OcclusionRevealer() {}
    virtual ~OcclusionRevealer() {}

    // Collision category bits whose fixtures do not block the line of sight.
    uint16_t GetIgnoreCategories() const { return m_ignoreCategories; }
    void SetIgnoreCategories(uint16_t categories) { m_ignoreCategories = categories; }
    // Lets only fixtures of the "ship" and "World" categories block sight, as the physics
    // manager's filters spell them (a "ship" category the filter file does not define
    // blocks nothing). Without a physics manager nothing is ignored.
    void IgnoreAllButShipsAndWorld();

    // The world's current area, then every airship of the world that uses revealing.
    void Update(const GameObject* viewer, GameWorld* world);
    // One grid's pass, seen from the viewer's position.
    void UpdateGrid(const GameObject* viewer, BlockGridObject* grid);

    // Whether a cell beside it (right, left, above, below) is outside the grid, or is
    // revealed and not a non-solid construction placeable cell.
    static bool HasRevealedNeighbour(const BlockGridObject& grid, const IntVector2& cell);

    // What the last Update did, over all its grids: rays cast and cells revealed.
    int32_t GetLastRayCount() const { return m_lastRayCount; }
    int32_t GetLastRevealCount() const { return m_lastRevealCount; }

private:
    // Whether a ray from from to to meets no fixture but the viewer's own body (own),
    // sensors and the ignored categories, through the physics manager given (the whole pass
    // looks it up once); without one nothing blocks.
    bool CastSightRay(Box2DManager* physics, PhysicsController* own, const Vector3& from, const Vector3& to) const;

    uint16_t m_ignoreCategories = 0;
    mutable int32_t m_lastRayCount = 0;
    int32_t m_lastRevealCount = 0;
};

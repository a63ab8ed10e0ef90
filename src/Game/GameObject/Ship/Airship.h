#pragma once
// A block grid that flies under power with a crew and possibly a captain. Airships update
// in group 0, before every other object of the frame, so that what rides on a ship
// moves with the ship's new place.
//
// A ship made from its object table starts as a resizable box of "maxBlocksX" x
// "maxBlocksY" empty, revealed cells; its blocks usually come from a blocks file
// afterwards. It draws its blocks through two scene objects of per-type vertex batches
// (built blocks and backgrounds) whose quads are relative to the grid: every update moves
// them to the ship's position, so a moving hull is drawn where it is without rebuilding
// its quads. Batches start at two quads and grow with the census of their types. The ship
// destroys itself when its last block is destroyed.
//
// The ship owns its power and flight network (ConnectedComponentCluster, made from the
// ship's table): the placeables attached to the ship are linked to it, and it runs in the
// ship's update while the world is not paused. A hostile pilot at the controls hands the
// flying to an enemy ship AI.
//
// A ship whose object table has an "islandStamp" table is a painted creature instead: one
// stamp render object draws its art, with its blocks showing through the holes shot or
// mined into it, and stamps its blocks from the stamp's picture when it is first built.
// Such a ship reveals its cells as an area does.
//
// The crew's path-finding grid is rebuilt in the update after a cell changed, and grows
// with the ship's cells.
//
// Every update the area's wind pushes a ship that is slower than the wind, girders that
// hold nothing are taken away one per update, and the hull carries the gas inside it
// along (two per-cell arrays: the gas each cell holds, and the marks of the connectivity
// flood fill). A ship without any non-empty cell left, by a destroyed block, a pruned
// girder or a removed placeable, is destroyed.
//
// Collaborators the ship owns take seven of its jobs: how it draws (AirshipDrawing), its
// archive properties (AirshipArchive), the gas its hull carries (AirshipGas), the girder
// pruning with its connectivity tests (AirshipGirders), its crew and what the crew makes of
// its danger (AirshipCrew, reached through GetCrew), the wait at a dock (AirshipDockWait,
// reached through GetDockWait) and the ship's own lines of its Lua text (AirshipLuaText).

#include "Core/Assert.h"
#include "Core/Containers/DynamicArray2D.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Ship/AirshipArchive.h"
#include "Game/GameObject/Ship/AirshipCrew.h"
#include "Game/GameObject/Ship/AirshipDockWait.h"
#include "Game/GameObject/Ship/AirshipDrawing.h"
#include "Game/GameObject/Ship/AirshipGas.h"
#include "Game/GameObject/Ship/AirshipGirders.h"
#include "Game/GameObject/Ship/AirshipLuaText.h"
#include "Game/World/Faction.h"
#include "Render/VertexTypes.h"

#include <algorithm>

class CaptainAI;
class Character;
class ConnectedComponentCluster;
class EnemyShipAI;
class ObjectSpawner;
class PathFindingGrid;
class SingleStampBlockGridRenderObject;

class Airship : public BlockGridObject
{
public:
    using BlockBatches = AirshipDrawing::BlockBatches;

    // The quads of built blocks and of backgrounds (world units; offsets from the cell
    // centre).
    static const Vector2 ForegroundQuadSize;
    static const Vector2 ForegroundQuadOffset;
    static const Vector2 BackgroundQuadSize;
    static const Vector2 BackgroundQuadOffset;
    // The quads a type's batch holds before it first grows.
    static constexpr int32_t InitialQuadCapacity = 2;

    // From an object table: the grid's body, then "maxBlocksX" and "maxBlocksY" (required
    // ints, 1 when missing) as the size of the empty, revealed box.
    explicit Airship(ScriptTableAccessor& table);
    // A ship without a body, cells or block batches (it draws no blocks), built in code.
    explicit Airship(const wchar_t* name);
    // The copy draws through batch objects of its own when the original draws.
    Airship(const Airship& other);
    // Deletes the batch objects and lets the spawner go (one live object and one reference
    // fewer).
    ~Airship() override;

    bool IsAirship() const override { return true; }

    // The grid's placeables and room occluders, then the background blocks, then the
    // built blocks.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Gives the batch objects a batch for every drawn type that has a material.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The grid's update, then the batches follow the ship.
    void Update(float dt) override;
    // The grid's write, then the batches of the cell's types are made large enough for
    // the census of those types.
    void SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass) override;
    using BlockGridObject::SetBlockInstance;
    // The grid's destruction of the block; a ship left without any non-empty cell is
    // destroyed through its world.
    void DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden) override;
    // The grid's census, then every drawn type's batch is made large enough for it.
    void RecountBlocks() override;

    // Drawn from one stamp: the stamp render object, or null.
    SingleStampBlockGridRenderObject* GetStampRenderObject() const { return m_drawing.GetStampRenderObject(); }
    // True exactly for a ship drawn from one stamp: its cells are revealed as an area's.
    bool UsesRevealing() const override { return m_drawing.GetStampRenderObject() != nullptr; }
    // The grid's resize, then the path-finding grid grows to cover the new cells.
    void Resize(int32_t width, int32_t height) override;
    // The grid's growth, then the path-finding grid's for the coverage of both corners.
    IntVector2 ExpandToInclude(const IntVector2& min, const IntVector2& max) override;
    PathFindingGrid* GetPathFindingGrid() const { return m_pathFindingGrid; }
    // Whether the next update rebuilds the path-finding grid.
    bool IsPathGridDirty() const { return m_pathGridDirty; }

    // An anchored ship's body is static; a free one's is dynamic, with its mass refreshed.
    // Nothing happens when the state does not change; a body that is not a Box2D body
    // reports "m_Actor must be a Box2D controller." and the state stays.
    void SetAnchored(bool anchored);
    bool IsAnchored() const { return m_isAnchored; }

    // Releases an anchored ship (SetAnchored(false)).
    void Unanchor() { SetAnchored(false); }
    // By the network's last update: some horizontal thrust, and more vertical thrust than
    // the weight the lift does not carry.
    bool CanFly() const;

    // The grid's archive properties, then ShipWaitingAtDock (one byte), ShipAnchored (int32,
    // 1 anchored, 0 not; a loaded ship is anchored again), SingleIslandStampRenderObject
    // (int8 has-stamp flag, then the stamp's record), Faction and ShipDockId (int32).
    void RegisterProperties() override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    // The ship's lines (AirshipLuaText), then the grid's text.
    void WriteLua(TextFile& file) override { m_luaText.Write(file); }
    // The ship's keys (AirshipLuaText), then the grid's.
    void ReadFromLua(ScriptTableAccessor& table) override { m_luaText.Read(table); }
    // The grid's post-load, then the ship stands still and takes its loaded faction again
    // (relations inherited, the captain made anew).
    void PostLoad() override;
    // The wait at a dock, run by every update.
    AirshipDockWait& GetDockWait() { return m_dockWait; }
    const AirshipDockWait& GetDockWait() const { return m_dockWait; }

    // Ships go only into full saves: between areas they travel in the docks' ship cache,
    // and an area's cache holding one as well would bring it back twice.
    bool ShouldSerialize(bool fullSave) override { return fullSave; }

    // The world time at which the ship was initialised; the director's second danger value.
    float GetSpawnTime() const override { return m_spawnTime; }
    float GetSecondaryDangerLevel() const override { return m_spawnTime; }
    // The sphere round the centre of the ship's box, as wide as the box's diagonal, against
    // the camera.
    bool IsInView() const override;
    // The carried gas is written into the new area again.
    void OnAreaTransition() override { m_gas.OnAreaTransition(); }
    // Carried into another area, the ship is put down where it arrived (HoldWhereItIs).
    void EndTransition(int32_t transitionKind) override;
    // The ship was put down in another place (carried into another area, brought to a
    // dock): left alone it holds there, not where it was left before.
    void HoldWhereItIs();

    // Girder pruning: at most one girder background is taken away per call, the first (rows
    // from the bottom, left to right) that is mostly exposed, an exposed corner or not needed
    // to hold the ship together. A scan that removed nothing is not repeated until a cell
    // has changed. A ship left empty is destroyed. True when a girder went.
    //
    // The scan answers "needed" for all its girders from one depth-first walk over the
    // ship's block cells (its parts and the cells that join them), with the answer
    // IsCellNeededForConnectivity gives cell by cell.
    bool PruneGirders() { return m_girders.PruneGirders(); }
    // Whether taking the cell away would split the ship: a flood fill from its first ship
    // neighbour (left, right, below, above) must reach every other block cell.
    bool IsCellNeededForConnectivity(const IntVector2& coords) { return m_girders.IsCellNeededForConnectivity(coords); }
    // Cells the connectivity walks have visited, for measurements.
    int64_t GetFloodFillVisits() const { return m_girders.GetFloodFillVisits(); }
    // The gas exchange with the current area's gas grid (nothing without one).
    void ExchangeGas() { m_gas.ExchangeGas(); }
    // The gas each hull cell carries; the scratch marks of the flood fill.
    const DynamicArray2D<float>& GetCellGas() const { return m_cellGas; }
    DynamicArray2D<float>& GetCellGas() { return m_cellGas; }
    const DynamicArray2D<bool>& GetOutsideMask() const { return m_outsideMask; }
    int32_t GetGasClearFrames() const { return m_gas.GetGasClearFrames(); }
    int32_t GetGasRestoreFrames() const { return m_gas.GetGasRestoreFrames(); }
    // The updates in which a new ship clears the area's gas from its hull, and in which the
    // carried gas is written back (after an area transition as well).
    static constexpr int32_t GasFrames = AirshipGas::GasFrames;

    BlockBatches* GetForegroundBatches() const { return m_drawing.GetForegroundBatches(); }
    BlockBatches* GetBackgroundBatches() const { return m_drawing.GetBackgroundBatches(); }

    // Null when the ship has no captain.
    CaptainAI* GetCaptain() const { return m_captain; }
    void ForgetObject(GameObject* object) override;

    // The objects that travel with the ship through area transitions (pickups resting on
    // its deck among them), by id. An id already riding reports and is not added again.
    void AddRider(GameObjectId id) override
    {
        if (std::find(m_riders.begin(), m_riders.end(), id) != m_riders.end())
        {
            ASSERT(false, L"Object: %d is already riding this ship.", id);
            return;
        }
        m_riders.push_back(id);
    }
    // Unordered removal; nothing for an id that does not ride.
    void RemoveRider(GameObjectId id) override
    {
        auto found = std::find(m_riders.begin(), m_riders.end(), id);
        if (found == m_riders.end())
            return;
        *found = m_riders.back();
        m_riders.pop_back();
    }
    const Vector<GameObjectId>& GetRiders() const { return m_riders; }
    Vector<GameObjectId> GetRiderIds() const override { return m_riders; }
    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    void SetObjectSpawner(ObjectSpawner* spawner) override;
    ObjectSpawner* GetObjectSpawner() const { return m_objectSpawner; }
    // The id the docks gave the ship; -1 until it is registered.
    int32_t GetDockId() const override { return m_dockId; }
    void SetDockId(int32_t dockId) { m_dockId = dockId; }
    // Whether the docks hold the ship's record as the player's active ship.
    bool IsPlayerActiveShip() const;
    // A creature's hulk ("isCorpse" in its file): wreckage to mine, not a ship to point at.
    bool IsCorpse() const { return m_corpse; }
    void SetCorpse(bool corpse) { m_corpse = corpse; }
    // The side the ship (and its crew) fights for: every relation is then inherited from
    // the side's presets, and a side hostile to the player brings a captain (the previous
    // captain goes in any case).
    void SetFaction(FactionType faction) override;
    const Faction& GetFaction() const { return m_faction; }
    // The crew members assigned to the ship and the danger they make.
    AirshipCrew& GetCrew() { return m_crew; }
    const AirshipCrew& GetCrew() const { return m_crew; }
    // The crew's danger (AirshipCrew::GetDangerLevel).
    float GetDangerLevel() const override { return m_crew.GetDangerLevel(); }

    // The power and flight network. Null only when there was no memory for it.
    ConnectedComponentCluster* GetCluster() const { return m_cluster; }
    // The placeable joins the network, then the grid; a placeable the grid refuses leaves
    // the network again.
    uint16_t AddPlaceable(PlaceableObject* placeable, int32_t index) override;
    using BlockGridObject::AddPlaceable;
    // The grid lets the placeable go, then it leaves the network. A ship left without any
    // non-empty cell is destroyed (in its next update while the world is deleting objects
    // itself, since the caller still holds the ship).
    void RemovePlaceable(PlaceableObject* placeable) override;
    // Operators fall off the ship's components and their links are cleared first.
    void Uninitialize() override;
    // Called when a character takes the controls: a pilot hostile to the player hands the
    // flying to a new enemy ship AI.
    void UpdatePilotAI(Character* pilot);
    // The controls were released: the enemy ship AI goes.
    void DeleteEnemyShipAI();
    EnemyShipAI* GetEnemyShipAI() const { return m_enemyShipAI; }

private:
    Airship& operator=(const Airship&) = delete;

    // The collaborators the ship owns, each a friend working on the ship's cells and state.
    friend class AirshipArchive;
    friend class AirshipDrawing;
    friend class AirshipGas;
    friend class AirshipGirders;
    friend class AirshipLuaText;

    // An impulse along the area's wind while the ship is slower than the wind.
    void ApplyWind();
    // Destroys the ship through its world when no cell is left; true when it did so. Not
    // while the world deletes objects itself: the next update does it then.
    bool DestroyIfEmpty();
    // Brings both per-cell arrays to the grid's size (their contents are lost when it
    // changed).
    void FitCellArrays();

    PathFindingGrid* m_pathFindingGrid = nullptr;
    bool m_pathGridDirty = true;
    bool m_isAnchored = false;
    CaptainAI* m_captain = nullptr;
    Vector<GameObjectId> m_riders;
    Faction m_faction;
    ObjectSpawner* m_objectSpawner = nullptr;
    int32_t m_dockId = -1;
    bool m_corpse = false;
    // Owned.
    ConnectedComponentCluster* m_cluster = nullptr;
    EnemyShipAI* m_enemyShipAI = nullptr;
    float m_spawnTime = 0.0f;
    DynamicArray2D<float> m_cellGas{0.0f};
    DynamicArray2D<bool> m_outsideMask{false};
    Vector3 m_lastPosition;
    // Set when the ship was found empty while it could not be destroyed at once.
    bool m_destroyWhenEmpty = false;
    // How the ship draws, its archive properties, the gas its hull carries, its girder
    // pruning, its crew, the wait at a dock and its Lua text (after the ship's own state:
    // each works on it).
    AirshipDrawing m_drawing{*this};
    AirshipArchive m_archive{*this};
    AirshipGas m_gas{*this};
    AirshipGirders m_girders{*this};
    AirshipCrew m_crew{*this};
    AirshipDockWait m_dockWait{*this};
    AirshipLuaText m_luaText{*this};
};

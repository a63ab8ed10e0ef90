#pragma once
// A grid of block cells that collides and falls as one body: islands, world areas and
// airships. Cell (x, y) with (0, 0) the bottom-left cell and y growing upward covers the
// unit square whose lower-left corner is the grid's minimum corner plus (x, y), shifted by
// the collision offset wherever the body or a position lookup is concerned; cells are
// stored row by row.
//
// Every write of a cell goes through the virtual SetBlockType / SetBlockInstance, which
// keep in step, at a constant cost per write: the mass and buoyancy sums, the raster byte
// of the body's single raster fixture (and the body's mass), the census of block types,
// the shading of the column below the cell, and the box of occupied cells (kept through
// per-row and per-column counts, so the box after a write is found without scanning the
// grid). Full recomputation (RebuildDerivedState) happens after loading, resizing and
// generation.
//
// Shading (BlockGridShading): a write re-shades the cells below it that the change can
// reach. Cells written past the writers (WriteCellDirectly, the loaders' and generators'
// direct access) leave the shading out of date until the next full pass.
//
// A cell's mass: its foreground record's mass when the foreground is a solid type, intact
// and not a placeable or the first reserved cell (5..12), plus its background record's
// mass when the background is not empty (buoyancy likewise). The full recount and every
// write use this one rule, so the sums never drift.
//
// The grid itself keeps the cells and what runs along with them (the sums, the census,
// the occupied box, whether the shading is current, the revision). Its other jobs are
// done by collaborators it owns, those that work on the grid's cells its friends, calling
// back through the grid's virtual writers: BlockGridDamage (hits, hit points, destruction and drops),
// BlockGridCrumbling (the block processor, crumbling and settling of loose blocks),
// BlockGridPlaceables (the placeable slots and the slot of every cell), BlockGridBody (the
// body's raster and mass data), BlockGridLuaText (the block Lua text), BlockGridArchive
// (the archive properties), BlockGridAnchors (the objects anchored on its cells),
// BlockGridGas (the gas grid), BlockGridOccluders (the covers of its hidden rooms),
// BlockGridMarks (the room and building marks of cells) and BlockGridShading (the shades
// of cells). Callers reach them through the grid's accessors (GetBlockDamage,
// GetCrumbling, GetPlaceableSlots, GetGridBody, GetLuaText, GetGridArchive, GetAnchors,
// GetGas, GetOccluders, GetMarks, GetShading); the grid keeps only the virtual operations
// that subclasses override.

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockGridAnchors.h"
#include "Game/GameObject/Island/BlockGridArchive.h"
#include "Game/GameObject/Island/BlockGridBody.h"
#include "Game/GameObject/Island/BlockGridCrumbling.h"
#include "Game/GameObject/Island/BlockGridDamage.h"
#include "Game/GameObject/Island/BlockGridGas.h"
#include "Game/GameObject/Island/BlockGridLuaText.h"
#include "Game/GameObject/Island/BlockGridMarks.h"
#include "Game/GameObject/Island/BlockGridOccluders.h"
#include "Game/GameObject/Island/BlockGridPlaceables.h"
#include "Game/GameObject/Island/BlockGridShading.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

class b2RasterShape;
class BlockProcessor;
enum class FactionType : int32_t;
class ObjectSpawner;
class ClosestObjectRayCastCallback;
class DamageDesc;
class DamageFalloff;
class PlaceableObject;
class RaycastCollisionObject;
class ScriptTableAccessor;
class TextFile;
struct HitInfo;

class BlockGridObject : public PhysicalObject
{
public:
    // The most placeable slots a grid holds (slots 0..32766).
    static constexpr int32_t MaxPlaceables = 32767;
    // What AddPlaceable returns when it refuses a placeable.
    static constexpr uint16_t NoPlaceableSlot = 0xFFFF;
    static constexpr int ForegroundCountSize = 90;
    static constexpr int BackgroundCountSize = 29;
    // The crumble pass runs this often (seconds) over the view widened by this many cells.
    static constexpr float CrumbleInterval = 0.033333335f;
    static constexpr int32_t CrumbleMargin = 25;
    // An impact of at least this much physical damage shakes the camera.
    static constexpr float CameraShakeDamage = 100.0f;
    // How long the refusal of a protected block is shown (seconds).
    static constexpr float ProtectedMessageSeconds = 4.0f;
    static constexpr const wchar_t* ProtectedMessage =
        L"You don't own this property.  It will be restored when you revisit the area.";
    static constexpr const wchar_t* ImpactCameraShakeFile = L"../Data/GameEffects/ImpactCameraShake.lua";

    // From an object table: the body from its "physics" table, "collisionOffset"
    // (optional). The grid starts with 0 x 0 cells.
    explicit BlockGridObject(ScriptTableAccessor& table);
    // A grid without a body, built in code.
    explicit BlockGridObject(const wchar_t* name);
    BlockGridObject(const BlockGridObject& other);
    ~BlockGridObject() override;

    // Logs "Cloning is not supported for block grid objects" and gives null.
    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    void Update(float dt) override;
    void SetPosition(const Vector3& position) override;
    // Logs "Rotation is not supported on Block Grid Objects": a grid never turns.
    void SetRotation(float rotation) override;
    bool OverlapsAABB(const AABB& box) const override;

    // Deletes every placeable (Uninitialize, then delete) and empties the slot list.
    virtual void ClearContents();
    // Extents and bounds, raster and body mass, shading, occupied box and census, all
    // recomputed from the cells.
    virtual void RebuildDerivedState();
    // Writes the types (0 keeps a type) with fresh hit points, as the class comment says,
    // then SetBlockInstance. setOwner writes the player-built bit.
    virtual void SetBlockType(const IntVector2& coords, uint8_t foreground, uint8_t background, bool updateMass,
                              bool setOwner, bool owner);
    // Stores the cell and keeps the derived state in step. A type without shared
    // information is refused (logged) and stored as empty.
    virtual void SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass);
    void SetBlockInstance(const IntVector2& coords, BlockInstance cell) { SetBlockInstance(coords, cell, true); }
    // Stores a cell without touching the derived state, for generators that rebuild it
    // afterwards (RebuildDerivedState). Types are checked as in SetBlockInstance.
    void WriteCellDirectly(const IntVector2& coords, BlockInstance cell);
    virtual bool UsesRevealing() const { return false; }
    virtual void SetCellRevealed(bool revealed, const IntVector2& coords);
    // For placeable cells (5..12) only: writes the foreground destroyed bit.
    virtual void SetPlaceableBlockDestroyed(const IntVector2& coords, bool destroyed);
    // recompute: first the sums from every cell and placeable. Then the body's mass data
    // become {massSum, (0, 0), no rotational inertia}.
    virtual void UpdateBodyMass(bool recompute);
    // index -1: the first free slot, else a new one; an explicit index (reloading) grows
    // the list to it. The placeable's mass joins the sums. A full list is refused:
    // "Too many placeables placed on block grid." and NoPlaceableSlot.
    virtual uint16_t AddPlaceable(PlaceableObject* placeable, int32_t index);
    virtual void RemovePlaceable(PlaceableObject* placeable);
    virtual void OnAreaTransition() {}

    // Ships. Airships answer these; any other grid is no ship, carries no riders, has no
    // captain, spawner, side or dock id, and ignores what is set.
    virtual bool IsAirship() const { return false; }
    // The objects that travel with the ship through area transitions, by id.
    virtual void AddRider(GameObjectId) {}
    virtual void RemoveRider(GameObjectId) {}
    virtual Vector<GameObjectId> GetRiderIds() const { return Vector<GameObjectId>(); }
    virtual void SetObjectSpawner(ObjectSpawner*) {}
    virtual void SetFaction(FactionType) {}
    // The id the docks gave the ship; -1 when it has none.
    virtual int32_t GetDockId() const { return -1; }
    // The ship's captain drops every order about the object, which leaves the world.
    virtual void ForgetObject(GameObject*) {}
    // New width x height cells, all empty, and indices -1 (placeable slots stay).
    virtual void Resize(int32_t width, int32_t height);
    // Grows the grid (which must be resizable; callers check) to hold the cells from min
    // to max (exclusive), keeping every old cell at its world position. Returns the shift
    // (each part 0 or negative): an old cell (x, y) is now at (x - shift.x, y - shift.y).
    virtual IntVector2 ExpandToInclude(const IntVector2& min, const IntVector2& max);
    virtual void RecountBlocks();
    // Replaces the gas grid with a new one (BlockGridGas::Create); subclasses build what
    // goes with it.
    virtual void CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                               float levelRate);

    // Damage and destruction.

    // Damages one cell: a placeable cell forwards the hit to its placeable, an occupied
    // cell loses hit points and is destroyed (removed, or kept as a crater when it is a
    // constructed block and the attack does not dismantle) when they run out, dropping its
    // item where the rules say so. A strong impact on the grid the player stands on or
    // steers shakes the camera. True when a block or a placeable broke.
    virtual bool DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo& hit);
    // Damages every occupied cell the box overlaps, each with the damage scaled by the
    // fall-off's weight at its body's centre (the cell centre plus the collision offset; 1
    // without a fall-off; cells of weight 0 or less are skipped) and without knockback; a
    // placeable over several cells is damaged once with the average weight of its cells. The
    // knockback pushes the grid at the centroid of the damaged cells.
    virtual void DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                                    const DamageFalloff* falloff);
    // Breaks the cell's foreground (or, without one, its background): kept as destroyed when
    // keepAsDestroyed and the block can be a crater, else removed (the island body shows
    // through, other cells get a girder behind an empty foreground). Unless keepHidden the
    // cell becomes revealed. Hit points are refreshed.
    virtual void DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden);
    // A protected grid (unless skip) rewrites its constructed cells from its blocks file.
    virtual void RestoreProtectedBlocks(bool skip);
    // Inside the grid and neither destroyed bit set.
    bool IsCellIntact(const IntVector2& coords) const;


    // Cells.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsValidCellCoords(const IntVector2& coords) const
    {
        return coords.x >= 0 && coords.y >= 0 && coords.x < m_width && coords.y < m_height;
    }
    // The cell under a world position (rounded down, so the half cell left of or below the
    // grid is cell -1); true when that cell lies in the grid.
    bool GetCellCoords(const Vector3& position, IntVector2& coords) const;
    // The world centre of a cell, without the collision offset.
    Vector3 GetCellCentre(const IntVector2& coords) const;
    // An invalid cell reports "Invalid BlockGrid coords: (%d, %d)" and gives the empty cell.
    BlockInstance GetBlockInstance(const IntVector2& coords) const;
    // The cell half a unit behind a surface hit, against the surface normal: the cell of the
    // block a ray struck. (-1, -1) when that position lies outside the grid.
    IntVector2 GetCellBehindSurface(const Vector2& point, const Vector2& normal) const;
    // The value of the cell GetCellBehindSurface finds for the ray's hit; 0x81 (an empty
    // foreground over background type 1) when the cell lies outside the grid.
    BlockInstance GetCellAtRayHit(const ClosestObjectRayCastCallback& hit) const;
    // The cells under the box grown by margin on both axes: first raised to 0, end (exclusive)
    // lowered to the grid's size. True when the range holds at least one cell.
    bool GetCellRangeForAABB(const AABB& box, int32_t margin, IntVector2& first, IntVector2& end) const;
    // Clamps both cells into 0..width and 0..height; true when the range holds at least one cell.
    bool ClampCellRange(IntVector2& first, IntVector2& end) const;
    // Changes whenever any cell may have been written.
    uint32_t GetCellRevision() const { return m_cellRevision; }
    // The cells, row by row (width x height).
    const BlockInstance* GetCellData() const { return m_cells.data(); }
    // 129 outside the grid.
    BlockInstance GetBlockInstanceOrEmpty(const IntVector2& coords) const;
    // A placeable cell's placeable's hit points while it is not destroyed, else the cell's.
    float GetBlockHitPoints(const IntVector2& coords) const;

    // The collaborators that do the grid's other jobs; callers use them directly.
    BlockGridPlaceables& GetPlaceableSlots() { return m_placeableSlots; }
    const BlockGridPlaceables& GetPlaceableSlots() const { return m_placeableSlots; }
    BlockGridBody& GetGridBody() { return m_body; }
    const BlockGridBody& GetGridBody() const { return m_body; }
    BlockGridDamage& GetBlockDamage() { return m_damage; }
    BlockGridCrumbling& GetCrumbling() { return m_crumbling; }
    const BlockGridCrumbling& GetCrumbling() const { return m_crumbling; }
    BlockGridLuaText& GetLuaText() { return m_luaText; }
    BlockGridArchive& GetGridArchive() { return m_archive; }
    const BlockGridArchive& GetGridArchive() const { return m_archive; }
    BlockGridGas& GetGas() { return m_gas; }
    const BlockGridGas& GetGas() const { return m_gas; }
    BlockGridOccluders& GetOccluders() { return m_occluders; }
    const BlockGridOccluders& GetOccluders() const { return m_occluders; }
    BlockGridMarks& GetMarks() { return m_marks; }
    BlockGridShading& GetShading() { return m_shading; }
    const BlockGridShading& GetShading() const { return m_shading; }

    // The first placeable whose object name is the name (exact case); null without one.
    PlaceableObject* FindPlaceableByName(const std::wstring& name) const;
    // That placeable as a T; a placeable of another class reports "Could not convert object
    // '%s' to desired type" and gives null.
    template <typename T>
    T* FindPlaceableAs(const std::wstring& name) const
    {
        PlaceableObject* placeable = FindPlaceableByName(name);
        if (!placeable)
            return nullptr;
        T* converted = dynamic_cast<T*>(placeable);
        if (!converted)
            ReportPlaceableConversion(placeable);
        return converted;
    }
    static void ReportPlaceableConversion(const PlaceableObject* placeable);

    // The objects resting anchored on the grid's cells.
    BlockGridAnchors& GetAnchors() { return m_anchors; }
    const BlockGridAnchors& GetAnchors() const { return m_anchors; }

    // Queries.
    bool IsEmpty() const;
    bool IsAreaBlocked(const AABB& worldBox) const;
    // The box of the cells that are not empty over empty, relative to the object's
    // position; the square of cell (0, 0) when there is none.
    AABB GetOccupiedBounds() const;
    // The occupied box in the world, where the occupied cells' bodies are (shifted by the
    // collision offset).
    AABB GetWorldAABB() const;
    bool IsOpenAir(const IntVector2& coords) const;
    bool IsCellMostlyExposed(const IntVector2& coords) const;
    bool IsCellExposedCorner(const IntVector2& coords) const;
    void UpdateGridExtents();
    void UpdateBounds();

    // What one cell adds to the mass and buoyancy sums.
    static void GetCellMass(BlockInstance cell, float& mass, float& buoyancy);

    const Vector3& GetCollisionOffset() const { return m_collisionOffset; }
    void SetCollisionOffset(const Vector3& offset) { m_collisionOffset = offset; }
    const Vector3& GetLocalGridCenter() const { return m_localGridCenter; }
    const Vector3& GetHalfExtents() const { return m_halfExtents; }
    const AABB& GetWorldBounds() const { return m_worldBounds; }
    Vector3 GetMinimumCorner() const { return m_worldBounds.min; }
    float GetMassSum() const { return m_massSum; }
    float GetBuoyancySum() const { return m_buoyancySum; }
    int32_t GetBlockCellCount() const { return m_blockCellCount; }
    int32_t GetForegroundCount(uint8_t type) const { return type < ForegroundCountSize ? m_foregroundCounts[type] : 0; }
    int32_t GetBackgroundCount(uint8_t type) const { return type < BackgroundCountSize ? m_backgroundCounts[type] : 0; }
    bool IsResizable() const { return m_resizable; }
    void SetResizable(bool resizable) { m_resizable = resizable; }
    bool IsProtected() const { return m_protected; }
    void SetProtected(bool isProtected) { m_protected = isProtected; }
    const std::wstring& GetBlocksFilePath() const { return m_blocksFilePath; }
    void SetBlocksFilePath(const std::wstring& path) { m_blocksFilePath = path; }

    // The grid's section of the block Lua text (see BlockLuaWriter for the entries).
    virtual void WriteLua(TextFile& file);
    virtual void ReadFromLua(ScriptTableAccessor& table);
    // Rewrites the constructed cells from a block file's globals (breaking the player's
    // placeables in their way), then rebuilds the derived state and restores hit points.
    virtual void ReadBlocksFromLua(ScriptTableAccessor& table);

    // The archive: AreaInfo, Blocks, GasGrid, Placeables, RoomOccluders, then the physical
    // object's properties.
    void RegisterProperties() override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    // Rebuilds the derived state and puts the loaded placeables back on the grid.
    void PostLoad() override;

protected:
    size_t CellIndex(const IntVector2& coords) const
    {
        return static_cast<size_t>(coords.y) * static_cast<size_t>(m_width) + static_cast<size_t>(coords.x);
    }
    // Direct access for loaders and generators that rebuild the derived state afterwards.
    // Handing out the writable store counts as a change of the cells.
    Vector<BlockInstance>& GetCells()
    {
        ++m_cellRevision;
        m_shadingCurrent = false;
        return m_cells;
    }
    const Vector<BlockInstance>& GetCells() const { return m_cells; }

private:
    friend class BlockGridArchive;
    friend class BlockGridBody;
    friend class BlockGridCrumbling;
    friend class BlockGridDamage;
    friend class BlockGridLuaText;
    friend class BlockGridMarks;
    friend class BlockGridPlaceables;
    friend class BlockGridShading;

    BlockGridObject& operator=(const BlockGridObject&) = delete;

    // The stored cell of valid coordinates, for the collaborators; a writer bumps
    // m_cellRevision itself.
    BlockInstance& CellAt(const IntVector2& coords) { return m_cells[CellIndex(coords)]; }
    BlockInstance CellAt(const IntVector2& coords) const { return m_cells[CellIndex(coords)]; }
    // The largest grid a file or an archive may describe: at most 8192 cells on a side and
    // 4096 x 4096 cells in all (a side limit as well, since a grid with no rows still keeps
    // per-column counts).
    static bool IsAcceptableGridSize(int64_t width, int64_t height);
    // The mass and buoyancy sums counted again from every cell and placeable.
    void RecountMassSums();
    void ResetCounts();
    // The census and occupied-box counts of one cell, added (sign 1) or taken (sign -1).
    void UpdateBlockCounts(BlockInstance oldCell, BlockInstance newCell);
    void CountOccupancy(const IntVector2& coords, int sign);
    void RecountOccupancy();
    // Writers past SetBlockInstance call this when a cell's shade, foreground or
    // background type or foreground destroyed bit may have changed.
    void MarkShadingOutOfDate() { m_shadingCurrent = false; }

    int32_t m_width = 0;
    int32_t m_height = 0;
    Vector<BlockInstance> m_cells;
    // Changes with every write of a cell (every write of m_cells bumps it), so that drawers
    // can tell cheaply whether anything may have changed.
    uint32_t m_cellRevision = 0;
    // Whether every cell's shade is the one the full pass would give it: the cell store
    // clears it when cells are written past the writers, BlockGridShading's full pass sets
    // it; a grid of no cells or only empty ones is shaded.
    bool m_shadingCurrent = true;
    bool m_resizable = false;
    bool m_protected = false;
    int32_t m_blockCellCount = 0;
    Vector3 m_collisionOffset;
    Vector3 m_localGridCenter;
    AABB m_worldBounds;
    Vector3 m_halfExtents;
    float m_massSum = 0.0f;
    float m_buoyancySum = 0.0f;
    int32_t m_foregroundCounts[ForegroundCountSize] = {};
    int32_t m_backgroundCounts[BackgroundCountSize] = {};
    std::wstring m_blocksFilePath;
    BlockGridAnchors m_anchors;

    // Occupied cells (not empty over empty) per row and per column, and the box they span;
    // an edge whose row or column emptied is found again on the next query by walking
    // inward.
    Vector<int32_t> m_rowOccupancy;
    Vector<int32_t> m_columnOccupancy;
    int32_t m_occupiedCells = 0;
    mutable IntVector2 m_occupiedMin;
    mutable IntVector2 m_occupiedMax;
    mutable bool m_occupiedEdgesStale = false;

    // The collaborators (see the class comment).
    BlockGridPlaceables m_placeableSlots;
    BlockGridBody m_body;
    BlockGridDamage m_damage;
    BlockGridCrumbling m_crumbling;
    BlockGridLuaText m_luaText;
    BlockGridArchive m_archive;
    BlockGridGas m_gas;
    BlockGridOccluders m_occluders;
    BlockGridMarks m_marks;
    BlockGridShading m_shading;
};

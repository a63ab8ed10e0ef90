#pragma once
// An object put onto a block grid that then occupies cells of it: furniture, doors,
// ladders, lamps, chests, traps and every part of an airship. The grid keeps its
// placeables in a list of slots and adds their mass and buoyancy to its body.
//
// The object owns its sprite sets (floor, left wall, right wall and ceiling, each intact
// and broken), a copy of the record of the item it was made from (SharedPlaceableInfo),
// a placement map saying which cells it covers and what each one becomes, and a health
// state (0 intact, 1 broken, 2 destroyed). It takes damage through its cells, can be
// repaired, breaks into other objects or loot, and characters may use it.
//
// Life: built from its object file (usually a cached prototype, then cloned) ->
// SetSharedInfo from the item -> PlaceOnGrid -> Update and AddToRenderQueue every frame
// -> Break or the grid's own teardown.
//
// The placement itself (turning the map, the fit test, the search under the cursor,
// writing and clearing cells) lives in PlaceablePlacement.cpp; the saved properties and
// the restore after loading in PlaceableState.cpp.

#include "Core/Assert.h"
#include "Core/Containers/StaticArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameObject/InteractiveObject.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/GameObject/SerializeObject.h"

#include <string>

class BlockGridObject;
class PlaceableCluster;
class PositionalGameEffect;
class SpriteCollection;

class PlaceableObject : public SerializeObject, public InteractiveObject
{
public:
    enum HealthState : int32_t
    {
        Intact = 0,
        Broken = 1,
        Destroyed = 2,
    };

    // How Break takes the object apart.
    enum BreakMode : int32_t
    {
        BreakDismantle = 0, // damage that dismantles (dismantleOnDestroy)
        BreakDamage = 1,    // hit points run out
        BreakDisplaced = 2, // another placeable is placed over its cells
        BreakRemove = 3,    // removed outright
    };

    // The cell kinds of a placement map.
    enum CellKind : int32_t
    {
        CellNone = 0,
        CellSolid = 1,
        CellSupport = 2,
        CellFurniture = 3,
        CellReserved = 4,
        CellNonConnectingSolid = 5,
        CellAttachment = 6,
        CellDoor = 7,
        CellConstruction = 8,
        CellNonSolidConstruction = 9,
        CellSeeThroughSolid = 10,
        CellLadder = 11,
        NumCellKinds = 12,
    };

    // The largest placement map side: the size comes from data and sizes an allocation.
    static constexpr int32_t MaxMapSide = 64;
    // Seconds a lethal ordinary hit waits before the object breaks when it leaves an object behind.
    static constexpr float DelayedBreakTime = 0.17f;
    // Seconds after a change for the worse during which hits are ignored.
    static constexpr float DamageImmunityTime = 0.2f;

    // From an object table (see the .cpp for the keys).
    explicit PlaceableObject(ScriptTableAccessor& table);
    // An empty object of that name: a 1 x 1 solid map, no sprites.
    explicit PlaceableObject(const wchar_t* name);
    // A copy that stands on no grid and belongs to no cluster, with copies of the sprite
    // sets and of the damage effect (kept inactive) and an empty picking record.
    PlaceableObject(const PlaceableObject& other);
    ~PlaceableObject() override;

    // GameObject and SerializeObject.
    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    // Whether the object stands in a world that is paused: a kind that does more in its
    // update than this base holds still then too.
    bool IsInPausedWorld() const;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // Whether the state is drawn: always unless destroyed; a destroyed (dark) wreck only
    // for a player holding a repair item, and never without a player.
    bool IsDrawnInState() const;
    // The box of the drawn sprite set; the inverted maximal box without one.
    AABB GetAABB() const override;
    // The display name of the item of the object's name; the object's name without one.
    const wchar_t* GetName() const override;
    // The item hook after loading: ApplyItemSetupInfo.
    void RestoreItemSetup() override { ApplyItemSetupInfo(); }
    // Looks up the item whose name is the object's name and takes its record
    // ("Could not convert the item: '%s' to the proper type" when it places nothing).
    // Kinds with a setup record of their own take that as well.
    virtual void ApplyItemSetupInfo();

    // Saved state (PlaceableState.cpp).
    void PostLoad() override;
    // Saved only while on a grid.
    bool ShouldSerialize(bool fullSave) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    // Virtual operations of placeables, in slot order.
    virtual void Break(int32_t mode);
    // Called last by Break; nothing here.
    virtual void OnBroken(int32_t mode) { (void)mode; }
    // Writes the turned map's cells into the grid with the bottom-left cell at coords and
    // registers in a free slot (PlaceablePlacement.cpp).
    virtual void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                             bool allowResize);
    // True when the damage took the object's last hit points.
    virtual bool ApplyDamage(const DamageDesc& damage, const HitInfo& hit);
    virtual void Repair(float amount);
    // Re-registers on the grid in the saved slot after loading; false (reported) when the
    // saved footprint or slot is refused and the object stays off the grid.
    virtual bool RestoreOnGrid(BlockGridObject* grid);
    // Whether the saved footprint fits the grid as RestoreOnGrid needs it: the extent of
    // the placement map as mounted, and the footprint inside the grid. Logged when not.
    bool FitsGrid(const BlockGridObject& grid) const;
    // The power drawn while intact; 0 otherwise.
    virtual float GetRequiredPower() const;
    virtual void SetHealthState(int32_t state);

    // InteractiveObject.
    // Only while intact and interactive.
    bool CanInteract() const override;
    virtual Vector3 GetInteractionPosition() const { return GetWorldCenter(); }

    // Health, damage and repair.
    // The full hit points of a state: intact the item's, broken its broken hit points,
    // destroyed 1; any other value reports "Invalid health state: %d" and gives 1.
    float GetHealthStateFactor(int32_t state) const;
    float GetHealthStateHitPoints(int32_t state) const { return GetHealthStateFactor(state); }
    // The colour multiplier of a state, highlighted or not; false for an invalid state.
    static bool GetHealthStateColour(int32_t state, bool highlighted, Vector4& colour);
    // The character using the object while it lives, else the pilot of its cluster, else null.
    GameObject* GetResponsibleObject() const;

    // The item's record: marks the object as made from the item, takes the record, fills
    // the hit points of the current state and colours every sprite set.
    void SetSharedInfo(const std::wstring& itemName, const SharedPlaceableInfo& info);
    const SharedPlaceableInfo& GetSharedInfo() const { return m_sharedInfo; }
    // One colour on every sprite of the drawn set.
    void SetSpritesColour(const Vector4& colour);
    // The drawn set's place plus the grid's collision offset; GetWorldCenter without a set.
    Vector3 GetSpriteCentre() const;
    // Makes the object of the file at position + explodeEffectOffset and adds it to the
    // world; nothing for the empty name.
    GameObject* CreateObjectAt(const std::wstring& file, const Vector3& position);

    // Placement (PlaceablePlacement.cpp).
    // The map as mounted for the normal.
    StaticArray2D<int32_t> GetRotatedPlacementMap(const Vector2& normal) const;
    // Whether the object fits on the grid with its map mounted for the normal, at the cell
    // under the position (which carries the grid's collision offset); coords receives that cell.
    static bool CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                            const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                            bool skipReservedCells, bool& needsResize);
    // The search of the place-object item under the cursor.
    bool FindPlacement(const Vector3& pointer, Vector3& outPosition, Vector2& outNormal, IntVector2& outCoords,
                       BlockGridObject*& outGrid, bool& outNeedsResize);
    // Clears the cells the placeable owns and leaves its grid.
    void RemoveFromGrid();
    void SetCellsDestroyed(bool destroyed);
    void SetDoorCellsSolid(bool solid);
    // Whether an object of the world stands in one of the placeable's cells.
    virtual bool IsBlockedByObject() const;
    // The world centre of the footprint's centre cell (the grid's collision offset added);
    // the position off a grid.
    Vector3 GetWorldCenter() const;
    // Picks the sprite sets of the mounting (rotatable objects only).
    void SetMountingNormal(const Vector2& normal);
    void SetupPicking();
    static bool IsSameDirection(const Vector2& a, const Vector2& b);
    // The kind of a map character; -1 for a character outside the table.
    static int32_t CellKindOfCharacter(char character);

    // Fields.
    BlockGridObject* GetGrid() const { return m_grid; }
    void SetGrid(BlockGridObject* grid) { m_grid = grid; }
    int16_t GetBlockgridIndex() const { return m_blockgridIndex; }
    void SetBlockgridIndex(int16_t index) { m_blockgridIndex = index; }
    const Vector2& GetNormal() const { return m_normal; }
    void SetNormal(const Vector2& normal) { m_normal = normal; }
    const IntVector2& GetCoordExtent() const { return m_coordExtent; }
    void SetCoordExtent(const IntVector2& extent) { m_coordExtent = extent; }
    const Vector3& GetOffsetFromGrid() const { return m_offsetFromGrid; }
    void SetOffsetFromGrid(const Vector3& offset) { m_offsetFromGrid = offset; }
    // The grid cell of the placeable's bottom-left corner.
    const IntVector2& GetBottomLeftCoords() const { return m_bottomLeftCoords; }
    void SetBottomLeftCoords(const IntVector2& coords) { m_bottomLeftCoords = coords; }
    const StaticArray2D<int32_t>& GetPlacementMap() const { return m_placementMap; }
    // A map of width x height cell characters, bottom row first ('1' solid, '3' furniture...).
    void SetPlacementMap(const std::string& map, int32_t width, int32_t height);
    int32_t GetNumCellsX() const { return m_placementMap.GetWidth(); }
    int32_t GetNumCellsY() const { return m_placementMap.GetHeight(); }
    int32_t GetRotationIndex() const { return m_rotationIndex; }
    void SetRotationIndex(int32_t index) { m_rotationIndex = index; }
    bool IsRotatable() const { return m_isRotatable; }
    bool IsLadder() const { return m_isLadder; }
    bool IsReplacedByGirders() const { return m_replaceByGirders; }
    const Vector3& GetCursorOffset() const { return m_cursorOffset; }
    float GetPlacementRange() const { return m_placementRange; }
    const PickingInfo& GetPickingRecord() const { return m_pickingRecord; }
    bool IsVisible() const { return m_isVisible; }
    void SetVisible(bool visible) { m_isVisible = visible; }

    bool IsPartOfRuin() const { return m_isPartOfRuin; }
    void SetPartOfRuin(bool partOfRuin) { m_isPartOfRuin = partOfRuin; }
    // Put on its grid by world generation rather than by the player.
    bool IsGenerated() const { return m_generated; }
    void SetGenerated(bool generated) { m_generated = generated; }
    bool IsOwnedByPlayer() const { return m_ownedByPlayer; }
    void SetOwnedByPlayer(bool owned) { m_ownedByPlayer = owned; }
    bool IsRightFacing() const { return m_rightFacing; }
    void SetRightFacing(bool rightFacing) { m_rightFacing = rightFacing; }
    bool IsBuildingObject() const { return m_isBuildingObject; }
    bool IsInteractive() const { return m_interactive; }
    bool IsInvulnerable() const { return m_isInvulnerable; }
    void SetInvulnerable(bool invulnerable) { m_isInvulnerable = invulnerable; }
    bool ConductsElectricity() const { return m_conductsElectricity; }
    bool IsDamagedByElectricity() const { return m_isDamagedByElectricity; }
    bool IsLootSpawned() const { return m_lootSpawned; }
    void SetLootSpawned(bool spawned) { m_lootSpawned = spawned; }
    bool IsBreakPending() const { return m_pendingBreak; }
    float GetDamageImmunityTime() const { return m_damageImmunityTime; }
    void SetDamageImmunityTime(float seconds) { m_damageImmunityTime = seconds; }
    // The network of the ship or building the object stands on (not owned); null off one.
    PlaceableCluster* GetCluster() const { return m_cluster; }
    void SetCluster(PlaceableCluster* cluster) { m_cluster = cluster; }
    const std::wstring& GetOnBrokenCreateObj() const { return m_onBrokenCreateObj; }
    const std::wstring& GetOnDestroyCreateObj() const { return m_onDestroyCreateObj; }
    // The name of the place-object item the placeable was made from; empty when it came
    // from its object file.
    const std::wstring& GetItemName() const { return m_sharedInfo.itemName; }
    void SetItemName(const std::wstring& name) { m_sharedInfo.itemName = name; }

    // Sprite sets: the drawn one and the intact and broken ones of the mounting.
    SpriteCollection* GetCurrentSprites() const { return m_currentSprites; }
    SpriteCollection* GetActiveSprites() const { return m_activeSprites; }
    SpriteCollection* GetActiveBrokenSprites() const { return m_activeBrokenSprites; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    SpriteCollection* GetBrokenSprites() const { return m_brokenSprites; }
    PositionalGameEffect* GetDamageEffect() const { return m_damageEffect; }
    const Vector3& GetSpriteOffset() const { return m_spriteOffset; }
    void SetSpriteOffset(const Vector3& offset) { m_spriteOffset = offset; }
    const Vector3& GetScale() const { return m_scale; }
    void SetScale(const Vector3& scale) { m_scale = scale; }

    float GetMass() const { return m_sharedInfo.mass; }
    float GetBuoyancy() const { return m_sharedInfo.buoyancy; }
    void SetMassAndBuoyancy(float mass, float buoyancy)
    {
        m_sharedInfo.mass = mass;
        m_sharedInfo.buoyancy = buoyancy;
    }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
    int32_t GetHealthState() const { return m_healthState; }
    // Marked by a building tool over the placeable's cells: the highlighted colour.
    bool IsHighlighted() const { return m_isHighlighted; }
    void SetHighlighted(bool highlighted);
    bool IsRepairable() const { return m_isRepairable; }
    void SetRepairable(bool repairable) { m_isRepairable = repairable; }
    float GetMaxHitPoints() const { return m_sharedInfo.hitPoints; }
    void SetMaxHitPoints(float hitPoints) { m_sharedInfo.hitPoints = hitPoints; }
    float GetBrokenHitPoints() const { return m_sharedInfo.brokenHitPoints; }
    void SetBrokenHitPoints(float hitPoints) { m_sharedInfo.brokenHitPoints = hitPoints; }
    const ArmourDesc& GetArmour() const { return m_sharedInfo.armour; }
    void SetArmour(const ArmourDesc& armour) { m_sharedInfo.armour = armour; }
    const DamageGameEffects& GetDamageGameEffects() const { return m_damageFlasher; }
    DamageGameEffects& GetDamageGameEffects() { return m_damageFlasher; }

protected:
    // Colours the drawn set by the health state.
    void ApplyHealthStateColour();
    static constexpr int32_t NumSpriteSets = 8;
    // Every one of the eight sprite sets, null ones included: the four intact sets
    // (floor, left wall, right wall, ceiling), then the four broken ones.
    void GetAllSpriteSets(SpriteCollection* sets[NumSpriteSets]) const;

private:
    PlaceableObject& operator=(const PlaceableObject&) = delete;

    void LoadSpriteSets(ScriptTableAccessor& table, bool autostartAnimations);
    void CreateDamageEffect(const std::wstring& file);
    void DeleteOwned();

    BlockGridObject* m_grid = nullptr;
    Vector3 m_spriteOffset;
    // Owned.
    SpriteCollection* m_sprites = nullptr;
    SpriteCollection* m_leftWallSprites = nullptr;
    SpriteCollection* m_rightWallSprites = nullptr;
    SpriteCollection* m_ceilingSprites = nullptr;
    SpriteCollection* m_brokenSprites = nullptr;
    SpriteCollection* m_leftWallBrokenSprites = nullptr;
    SpriteCollection* m_rightWallBrokenSprites = nullptr;
    SpriteCollection* m_ceilingBrokenSprites = nullptr;
    bool m_lootSpawned = false;
    bool m_isVisible = true;
    SpriteCollection* m_currentSprites = nullptr;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    float m_rotation = 0.0f;
    Vector3 m_position;
    int16_t m_blockgridIndex = -1;
    IntVector2 m_coordExtent;
    Vector3 m_offsetFromGrid;
    IntVector2 m_bottomLeftCoords;
    StaticArray2D<int32_t> m_placementMap;
    bool m_isRotatable = false;
    Vector2 m_normal = Vector2(0.0f, 1.0f);
    bool m_rightFacing = true;
    SpriteCollection* m_activeSprites = nullptr;
    SpriteCollection* m_activeBrokenSprites = nullptr;
    float m_hitPoints = 0.0f;
    int32_t m_healthState = Intact;
    bool m_isHighlighted = false;
    SharedPlaceableInfo m_sharedInfo;
    bool m_isLadder = false;
    bool m_replaceByGirders = false;
    Vector3 m_cursorOffset;
    std::string m_primaryColourParameter = "uPrimaryColor";
    std::string m_secondaryColourParameter = "uSecondaryColor";
    std::string m_colourizeFlagParameter = "uColorize";
    int32_t m_rotationIndex = 0;
    PositionalGameEffect* m_damageEffect = nullptr;
    Vector2 m_damageEffectOffset;
    // The object file of the damage effect, made once the object has a world.
    std::wstring m_damageEffectFile;
    DamageGameEffects m_damageFlasher;
    bool m_isBuildingObject = true;
    PlaceableCluster* m_cluster = nullptr;
    std::wstring m_onBrokenCreateObj;
    std::wstring m_onDestroyCreateObj;
    Vector3 m_explodeEffectOffset;
    bool m_interactive = false;
    bool m_isRepairable = true;
    bool m_ownedByPlayer = false;
    PickingInfo m_pickingRecord;
    float m_placementRange = 16.0f;
    float m_damageImmunityTime = 0.0f;
    bool m_isInvulnerable = false;
    bool m_isPartOfRuin = false;
    bool m_pendingBreak = false;
    float m_pendingBreakTime = 0.0f;
    bool m_conductsElectricity = false;
    bool m_isDamagedByElectricity = false;
    bool m_generated = false;
    // A missing drawn set has been reported (once per object).
    bool m_spritesReported = false;
    // The display name GetName hands out.
    mutable std::wstring m_displayName;
};

#pragma once
// An object placed in the cells of a block grid: doors, switches, traps, turrets,
// containers and the rest. The grid keeps its placeables in a list of slots and adds
// their mass and buoyancy to its body.
//
// So far the class holds what the grid reads of it: its mass and buoyancy, its hit points
// and health state (0 intact, 1 broken, 2 destroyed), the building tools' mark and
// whether it can be repaired, the grid cell of its bottom-left corner, the damage it
// takes, its placement map (floor mounting only), the way it is put on a grid, restored
// there after loading and broken off it, and its saved properties. Sprites and
// interaction come with the placeable kinds.

#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameObject/SerializeObject.h"

class BlockGridObject;

class PlaceableObject : public SerializeObject
{
public:
    enum HealthState : int32_t
    {
        Intact = 0,
        Broken = 1,
        Destroyed = 2,
    };

    // From an object table: "placementMap" (one character per cell, bottom row first),
    // "numCellsX", "numCellsY", "mass", "buoyancy", "hitPoints".
    explicit PlaceableObject(ScriptTableAccessor& table);
    explicit PlaceableObject(const wchar_t* name) : SerializeObject(name) {}
    PlaceableObject(const PlaceableObject& other)
        : SerializeObject(other), m_mass(other.m_mass), m_buoyancy(other.m_buoyancy), m_hitPoints(other.m_hitPoints),
          m_healthState(other.m_healthState), m_repairable(other.m_repairable),
          m_bottomLeftCoords(other.m_bottomLeftCoords), m_maxHitPoints(other.m_maxHitPoints),
          m_brokenHitPoints(other.m_brokenHitPoints), m_armour(other.m_armour),
          m_damageGameEffects(other.m_damageGameEffects), m_placementMap(other.m_placementMap),
          m_numCellsX(other.m_numCellsX), m_numCellsY(other.m_numCellsY), m_generated(other.m_generated),
          m_rightFacing(other.m_rightFacing),
          m_itemName(other.m_itemName)
    {
    }
    ~PlaceableObject() override {}

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float) override {}
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // The cells it covers on its grid; the empty box off a grid.
    AABB GetAABB() const override;

    // Saved only while on a grid.
    bool ShouldSerialize(bool fullSave) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(bool fullSave, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    // Writes the map's cells into the grid at coords (bottom-left), registers in a free
    // slot and takes the position of the cell's centre at depth z.
    virtual void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                             bool allowResize);
    // Whether the object fits on the grid with its map mounted for the normal, at the cell
    // under the position (which carries the grid's collision offset); coords receives that
    // cell. A map reaching past the grid's last-but-one row or column fails, unless the
    // grid is resizable: then needsResize is set and the test goes on. Occupying cells
    // need cells that hold no solid, furniture, ladder or support block; support cells
    // ('2') need a block to rest on (unless ignoreSupport); a map with attachment points
    // needs one of them on such a block; reserved cells ('4') are skipped when
    // skipReservedCells.
    static bool CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                            const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                            bool skipReservedCells, bool& needsResize);
    // Re-registers on the grid in the saved slot after loading; the grid's saved cells
    // and index layer already hold it.
    virtual void RestoreOnGrid(BlockGridObject* grid);
    // Clears the cells the placeable owns and leaves its grid.
    void RemoveFromGrid();
    // Mode 3 (and any other) takes the placeable off its grid and destroys it through the
    // world (or at once without one).
    virtual void Break(int mode);

    BlockGridObject* GetGrid() const { return m_grid; }
    int16_t GetBlockgridIndex() const { return m_blockgridIndex; }
    void SetBlockgridIndex(int16_t index) { m_blockgridIndex = index; }
    const Vector2& GetNormal() const { return m_normal; }
    const IntVector2& GetCoordExtent() const { return m_coordExtent; }
    bool IsPartOfRuin() const { return m_isPartOfRuin; }
    void SetPartOfRuin(bool partOfRuin) { m_isPartOfRuin = partOfRuin; }
    // Put on its grid by world generation rather than by the player.
    bool IsGenerated() const { return m_generated; }
    void SetGenerated(bool generated) { m_generated = generated; }
    bool IsOwnedByPlayer() const { return m_ownedByPlayer; }
    void SetOwnedByPlayer(bool owned) { m_ownedByPlayer = owned; }
    bool IsRightFacing() const { return m_rightFacing; }
    void SetRightFacing(bool rightFacing) { m_rightFacing = rightFacing; }
    // The name of the place-object item the placeable was made from; empty when it came
    // from its object file.
    const std::wstring& GetItemName() const { return m_itemName; }
    void SetItemName(const std::wstring& name) { m_itemName = name; }
    // A map of width x height cell characters, bottom row first ('1' solid, '3' furniture...).
    void SetPlacementMap(const std::string& map, int32_t width, int32_t height);
    int32_t GetNumCellsX() const { return m_numCellsX; }
    int32_t GetNumCellsY() const { return m_numCellsY; }

    float GetMass() const { return m_mass; }
    float GetBuoyancy() const { return m_buoyancy; }
    void SetMassAndBuoyancy(float mass, float buoyancy)
    {
        m_mass = mass;
        m_buoyancy = buoyancy;
    }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
    int32_t GetHealthState() const { return m_healthState; }
    void SetHealthState(int32_t state) { m_healthState = state; }
    // Marked by a building tool over the placeable's cells.
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool IsRepairable() const { return m_repairable; }
    void SetRepairable(bool repairable) { m_repairable = repairable; }
    // The grid cell of the placeable's bottom-left corner.
    const IntVector2& GetBottomLeftCoords() const { return m_bottomLeftCoords; }
    void SetBottomLeftCoords(const IntVector2& coords) { m_bottomLeftCoords = coords; }

    // Damage. The full hit points of the intact and broken states and the armour come from
    // the placeable's shared information.
    float GetMaxHitPoints() const { return m_maxHitPoints; }
    void SetMaxHitPoints(float hitPoints) { m_maxHitPoints = hitPoints; }
    float GetBrokenHitPoints() const { return m_brokenHitPoints; }
    void SetBrokenHitPoints(float hitPoints) { m_brokenHitPoints = hitPoints; }
    const ArmourDesc& GetArmour() const { return m_armour; }
    void SetArmour(const ArmourDesc& armour) { m_armour = armour; }
    const DamageGameEffects& GetDamageGameEffects() const { return m_damageGameEffects; }
    DamageGameEffects& GetDamageGameEffects() { return m_damageGameEffects; }
    // The full hit points of a health state: intact the maximum, broken the broken hit
    // points, destroyed 1; any other value reports "Invalid health state: %d" and gives 1.
    float GetHealthStateHitPoints(int32_t state) const
    {
        switch (state)
        {
        case Intact:
            return m_maxHitPoints;
        case Broken:
            return m_brokenHitPoints;
        case Destroyed:
            return 1.0f;
        default:
            LogError(L"Invalid health state: %d", state);
            return 1.0f;
        }
    }
    // Whether an object of the world stands in one of the placeable's cells (such a
    // placeable cannot be restored). A placeable without cells of its own is never blocked.
    virtual bool IsBlockedByObject() const { return false; }
    // Takes the attack (after the armour, as a placeable) off the hit points; ignored while
    // destroyed and when no damage part is above 0. When the hit points run out the
    // placeable is destroyed and the call reports true.
    virtual bool ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
    {
        (void)hit;
        if (m_healthState == Destroyed)
            return false;
        if (!(damage.physicalDamage > 0.0f || damage.elementalDamage > 0.0f || damage.chemicalDamage > 0.0f ||
              damage.fallingDamage > 0.0f))
            return false;
        m_hitPoints -= CalculateDamage(damage, m_armour, AttackTarget_Placeable);
        if (m_hitPoints > 0.0f)
            return false;
        SetHealthState(Destroyed);
        return true;
    }

private:
    PlaceableObject& operator=(const PlaceableObject&) = delete;

    // The block type a map character writes; 0 for none.
    static uint8_t BlockTypeOfCell(char kind);

    float m_mass = 0.0f;
    float m_buoyancy = 0.0f;
    float m_hitPoints = 0.0f;
    int32_t m_healthState = Intact;
    bool m_highlighted = false;
    bool m_repairable = false;
    IntVector2 m_bottomLeftCoords;
    float m_maxHitPoints = 0.0f;
    float m_brokenHitPoints = 200.0f;
    ArmourDesc m_armour;
    DamageGameEffects m_damageGameEffects;
    std::string m_placementMap = "1";
    int32_t m_numCellsX = 1;
    int32_t m_numCellsY = 1;
    BlockGridObject* m_grid = nullptr;
    int16_t m_blockgridIndex = -1;
    IntVector2 m_coordExtent;
    Vector3 m_offsetFromGrid;
    Vector2 m_normal = Vector2(0.0f, 1.0f);
    Vector3 m_position;
    float m_rotation = 0.0f;
    bool m_isPartOfRuin = false;
    bool m_generated = false;
    bool m_ownedByPlayer = false;
    bool m_rightFacing = true;
    bool m_lootSpawned = false;
    std::wstring m_itemName;
};

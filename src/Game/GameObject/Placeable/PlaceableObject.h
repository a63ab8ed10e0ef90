#pragma once
// An object placed in the cells of a block grid: doors, switches, traps, turrets,
// containers and the rest. The grid keeps its placeables in a list of slots and adds
// their mass and buoyancy to its body.
//
// So far the class holds what the grid reads of it: its mass and buoyancy, its hit points
// and health state (0 intact, 1 broken, 2 destroyed), the building tools' mark and
// whether it can be repaired, the grid cell of its bottom-left corner, its placement map
// (floor mounting only), the way it is put on a grid, restored there after loading and
// broken off it, and its saved properties. Sprites, damage and interaction come with the
// placeable kinds.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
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
          m_bottomLeftCoords(other.m_bottomLeftCoords), m_placementMap(other.m_placementMap),
          m_numCellsX(other.m_numCellsX), m_numCellsY(other.m_numCellsY), m_rightFacing(other.m_rightFacing),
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
    bool m_ownedByPlayer = false;
    bool m_rightFacing = true;
    bool m_lootSpawned = false;
    std::wstring m_itemName;
};

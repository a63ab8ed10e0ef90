#pragma once
// The repair tool: "BuildingTool" in the catalogue. While its use action is held it heals
// the damaged blocks and placeables in a square of cells under the mouse cursor, bringing
// destroyed built blocks back; while it is held the square is marked on every grid it
// covers (built cells and repairable placeables only).
//
//   { objectType = "BuildingTool", name = "RepairTool", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 400, repairWidth = 3 } }
//
// The cursor point is the mouse in the world plus CursorOffset; the tool draws its cursor
// sprite there. Marks live for one update: each update first takes back the previous
// update's marks, and so does putting the tool away or deleting it.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockGridMarks.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/Items/UsableItem.h"

#include <cstdint>

class BlockGridObject;
class ScriptTableAccessor;
class Sprite;

// The values of the repair and dismantling tools ("buildingToolSetupInfo").
struct RepairSetupInfo
{
    float healthPerSec = 10000.0f;
    // The side of the square of cells the tool works on.
    int32_t repairWidth = 3;

    // "healthPerSec", "repairWidth" (expected: a missing one is reported and keeps its
    // default).
    void Load(ScriptTableAccessor& table);
};

class RepairItem : public UsableItem
{
public:
    static constexpr const wchar_t* CursorMaterialFile = L"../Data/Materials/RepairSpriteMaterial.lua";
    // The building tools' cursor sprite: the size of a built block's quad, the cell square
    // in its middle.
    static constexpr float CursorWidth = 4.61f;
    static constexpr float CursorHeight = 2.7f;
    // Added to the mouse's world position to give the tools' cursor point.
    static const Vector3 CursorOffset;

    // A usable item listed under the building filter, with its cursor sprite.
    RepairItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // Takes back its marks and deletes its sprite.
    ~RepairItem() override;

    // Places the cursor, marks the square on every grid under it with a cell to repair and,
    // while in use, repairs those grids by healthPerSec x dt. Nothing without a camera or a
    // world.
    void Update(float dt) override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // Takes back the marks, then puts the tool away.
    void Unequip(Character* character) override;
    void Use(Character* user, GameWorld* world) override;
    void StopUse(Character* user, GameWorld* world) override;
    bool IsRepairItem() const override { return true; }

    // Takes healthPerSec and repairWidth.
    void ApplySetupInfo(const RepairSetupInfo& setup);
    float GetHealthPerSec() const { return m_healthPerSec; }
    int32_t GetRepairWidth() const { return m_repairWidth; }
    // The user between Use and StopUse; null otherwise.
    Character* GetUser() const { return m_user; }
    const Vector<CellMarkRequest>& GetMarkedRects() const { return m_markedRects; }

    // Clears every recorded mark on its grid in the current world and forgets them.
    void UnmarkAll();

    // The square of the tool around the point on the grid: marked and recorded, and while
    // in use every cell in it repaired by healthPerSec x dt (a placeable over several of its
    // cells once).
    void RepairGridAt(const Vector3& point, float dt, BlockGridObject* grid);
    // Heals one cell that is not a placeable cell by amount (at least 1 hit point when the
    // amount is above 0), clearing its destroyed bits, and shows the healing. Cells that
    // are not built, and destroyed blocks with an object in their place, are left alone.
    static void RepairBlock(BlockGridObject* grid, const IntVector2& cell, float amount);
    // Whether the repair tool works on the cell: a built foreground, or a background that
    // is not one of the natural ones.
    static bool IsRepairableCell(BlockInstance cell);

    // What both building tools use. The cursor point: the game view's mouse in the world
    // plus CursorOffset; false without a camera or a mouse.
    static bool GetCursorPoint(Vector3& point);
    // Clears every mark of the list on its grid in the current world and empties it.
    static void UnmarkRects(Vector<CellMarkRequest>& marks);
    // The cursor sprite made for a tool (null when it cannot be made), and placed with its
    // origin at a point.
    static Sprite* CreateCursorSprite(const wchar_t* materialFile);
    static void PlaceCursorSprite(Sprite* sprite, const Vector3& point);

private:
    RepairItem(const RepairItem&) = delete;
    RepairItem& operator=(const RepairItem&) = delete;

    float m_healthPerSec = 10000.0f;
    int32_t m_repairWidth = 3;
    Character* m_user = nullptr;
    Sprite* m_cursorSprite = nullptr;
    Vector<CellMarkRequest> m_markedRects;
};

#pragma once
// The dismantling tool: "DismantleItem" in the catalogue. While held it takes apart the
// block or placeable under the mouse cursor and gives the player the item it was built
// from.
//
//   { objectType = "DismantleItem", name = "DismantleTool", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 100, repairWidth = 1 } }
//
// Away from ships only what the player built can be taken; on a ship everything, unless
// the ship is someone else's (crewed, kept by no dock and not the player's active ship).
// One press takes either placeables or blocks, whichever it took first. The cell that
// could be taken is marked for one update, like the repair tool's square.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockGridMarks.h"
#include "Game/Items/UsableItem.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class Inventory;
class PlaceableObject;
class Sprite;
struct RepairSetupInfo;

class DismantleItem : public UsableItem
{
public:
    static constexpr const wchar_t* CursorMaterialFile = L"../Data/Materials/DismantleSpriteMaterial.lua";

    // What one press is taking.
    enum Mode : int32_t
    {
        ModeNone = 0,
        ModePlaceables = 1,
        ModeBlocks = 2,
    };

    // A usable item listed under the building filter, with its cursor sprite.
    DismantleItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // Takes back its marks and deletes its sprite.
    ~DismantleItem() override;

    // Places the cursor and looks at the cell under it on every grid near it: what could be
    // taken is marked and, while in use, taken. Nothing without a camera or a world.
    void Update(float dt) override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // Takes back the mark, then puts the tool away.
    void Unequip(Character* character) override;
    // The press ends: the next one chooses again; the mark goes.
    void StopUse(Character* user, GameWorld* world) override;
    // True while one press is taking something apart, or something under the cursor could
    // be.
    bool IsDismantling() const override { return m_mode != ModeNone || m_targetFound; }

    // Takes repairWidth as its width.
    void ApplySetupInfo(const RepairSetupInfo& setup);
    int32_t GetWidth() const { return m_width; }
    int32_t GetMode() const { return m_mode; }
    bool IsTargetFound() const { return m_targetFound; }
    // The name of the placeable under the cursor; empty over anything else.
    const std::wstring& GetTargetName() const { return m_targetName; }
    const Vector<CellMarkRequest>& GetMarkedRects() const { return m_markedRects; }

    // Clears every recorded mark on its grid in the current world and forgets them.
    void UnmarkAll();
    // The cell of the grid under the point: its placeable or its block, as the mode allows.
    void DismantleAt(const Vector3& point, BlockGridObject* grid);
    // Takes a placeable (off a ship only one the player built) into the player's inventory
    // and breaks it.
    void DismantlePlaceable(PlaceableObject* placeable, bool onShip);
    // Takes a cell's block (off a ship only one the player built) into the player's
    // inventory and removes it.
    void RemoveBlock(const IntVector2& cell, BlockGridObject* grid, bool onShip);

private:
    DismantleItem(const DismantleItem&) = delete;
    DismantleItem& operator=(const DismantleItem&) = delete;

    // The inventory of the world's first player, which receives what is taken; null when
    // there is none (then nothing is taken).
    static Inventory* GetReceivingInventory(GameWorld* world);
    // One item of that name into the inventory, its pickup line shown at the position.
    static void GiveItem(GameWorld* world, Inventory* inventory, const std::wstring& name, const Vector3& position);

    Sprite* m_cursorSprite = nullptr;
    Vector<CellMarkRequest> m_markedRects;
    int32_t m_mode = ModeNone;
    std::wstring m_targetName;
    bool m_spriteVisible = false;
    bool m_targetFound = false;
    int32_t m_width = 3;
};

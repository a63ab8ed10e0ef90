#pragma once
// The usual placement item: one placeable object, made from the object file of its
// catalogue entry ("PlaceObjectItem" in the catalogue).
//
//   { objectType = "PlaceObjectItem", name = "Lantern", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Lantern.lua", placeableSetupInfo = {...} }
//
// Its preview is a placeable of the item in the world, off any grid; placing hands that
// very object to the grid and makes the next preview.
//
// The grinder's placement item ("PlaceGrinderObjectItem") is an item of this class too
// until the ship component it sets up exists; its create info keeps the component's
// values. The engine's and the propulsion components' items are PlaceSetupInfoItems.

#include "Game/Items/Building/PlaceObjectItem.h"

class PlaceSingleObjectItem : public PlaceObjectItem
{
public:
    PlaceSingleObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                          const std::wstring& objectFile,
                          const SharedPlaceableInfo& placeableInfo = SharedPlaceableInfo());
    // A copy held by nobody and without a preview.
    PlaceSingleObjectItem(const PlaceSingleObjectItem& other);
    // A preview still in the world goes with the item.
    ~PlaceSingleObjectItem() override;

    // CreatePlaceable, hidden until the first update shows it, added to the world.
    void CreatePreview(GameWorld* world) override;
    void DestroyPreview(GameWorld* world) override;
    // Where the evaluation says valid: the preview goes onto the grid at the found cell and
    // normal with its own depth, white again and out of the world's lists (the grid holds
    // it now); the next preview is made and added, one of the stack is spent and the
    // placeable's place sound plays at the cursor.
    bool Place(GameWorld* world) override;
    // Faces the holder's aim side (aim x >= 0 is right), shows the preview of that facing
    // at the aim target plus its cursor offset, coloured by the evaluation, and hides it
    // when out of reach or while the holder may not place.
    void UpdatePreview() override;

    // Whether the holder aims to its right: the aim target not left of its aim point.
    static bool IsFacingRight(const Character& holder);
    // The preview of the facing; the one preview of this item whatever the facing.
    virtual PlaceableObject* GetPreview(bool rightFacing);
    // The preview shown last (null before the first update).
    PlaceableObject* GetShownPreview() const { return m_shown; }
    // The last evaluation's result.
    PlacementResult GetLastResult() const { return m_lastResult; }

protected:
    // The one preview (a kind that keeps candidates of its own keeps them itself).
    PlaceableObject* m_preview = nullptr;
    int32_t m_previewId = -1;
    // The preview last shown; forgotten with the previews.
    PlaceableObject* m_shown = nullptr;

private:
    // Where the aim puts the preview, and what the evaluation gives there.
    PlacementResult Evaluate(PlaceableObject* preview, BlockGridObject*& grid, IntVector2& cell, Vector2& normal,
                             Vector3& cursor, Vector3& placedPosition, bool& needsResize) const;

    PlacementResult m_lastResult = NoGrid;
};

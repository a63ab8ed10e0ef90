#pragma once
// The base of the items that put a placeable object onto a block grid (furniture, doors,
// ship parts, artillery). World generation and area files also use it to make a placeable
// by item name, so that the placeable carries the item's name and record.
//
// While the item is held, a translucent preview of its placeable follows the holder's aim
// (white off any grid, green where it fits, red where it is refused); one press of the use
// button places it, spends one of the stack and plays the placeable's place sound. The
// preview is made on Equip and at the end of an area transition, and destroyed on Unequip
// and at the start of one. The kinds say how the preview is made, shown and placed.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/Items/UsableItem.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class PlaceableObject;

class PlaceObjectItem : public UsableItem
{
public:
    // What evaluating a placement gives.
    enum PlacementResult : int32_t
    {
        OutOfReach = 0,
        NoGrid = 1,
        Invalid = 2,
        Valid = 3,
    };

    // The preview's colours: off any grid, where it fits, where it is refused; a placed
    // object goes back to white.
    static const Vector4 CursorColour;
    static const Vector4 ValidColour;
    static const Vector4 InvalidColour;
    static const Vector4 PlacedColour;

    ~PlaceObjectItem() override {}

    // While held: UpdatePreview.
    void Update(float dt) override;
    // Equips as any item, then makes the preview and remembers the holder.
    void Equip(Character* character) override;
    // Destroys the preview and forgets the holder.
    void Unequip(Character* character) override;
    // One placement per press: nothing while already in use; otherwise in use, and Place
    // while the stack is not used up.
    void Use(Character* user, GameWorld* world) override;
    void OnTransitionBegin() override;
    void OnTransitionEnd() override;

    // The item's placeable: its object file made through the world at the origin with
    // rotation 0 and a new id, named after the item and given the item's record. Not added
    // to the world. Null when the file gives nothing ("Could not create object:  %s") or no
    // placeable ("Could convert object to specified type:  %s"; the object is discarded).
    // The facing flag is not used by this item.
    virtual PlaceableObject* CreatePlaceable(GameWorld* world, bool rightFacing);
    // The preview's life and use; the world is the holder's.
    virtual void CreatePreview(GameWorld* world) = 0;
    virtual void DestroyPreview(GameWorld* world) = 0;
    // True when an object went onto a grid.
    virtual bool Place(GameWorld* world) = 0;
    virtual void UpdatePreview() = 0;

    // Where the preview would go with the cursor at position: out of the holder's reach
    // (the aim point and the position further apart than the preview's placement range in
    // x or y), no grid, refused, or valid with the grid, cell, normal and position found.
    PlacementResult EvaluatePlacement(PlaceableObject* preview, const Vector3& position, BlockGridObject*& grid,
                                      IntVector2& cell, Vector2& normal, Vector3& placedPosition,
                                      bool& needsResize) const;

    // What the player is told when a press places nothing, by the evaluation's result
    // (empty for Valid), and for how long.
    static const wchar_t* GetRefusalMessage(PlacementResult result);
    static constexpr float RefusalMessageSeconds = 3.0f;
    // Shows the refusal's message on the information page.
    static void ShowRefusal(PlacementResult result);

    const std::wstring& GetObjectFile() const { return m_objectFile; }
    const SharedPlaceableInfo& GetPlaceableInfo() const { return m_placeableInfo; }
    Character* GetHolder() const { return m_holder; }

    // The placeable of the item of that name from the world's item factory (the item is
    // made and deleted again). Null when the item is unknown (reported by the factory), is
    // not a place-object item ("Object '%s' cannot be placed through a PlaceObjectItem.")
    // or makes no placeable.
    static PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName, bool rightFacing);
    // The item of that name from the world's item factory, for the caller to delete. Null
    // when there is no factory, the item is unknown or is not a place-object item (reported
    // as above).
    static PlaceObjectItem* CreateItemOfName(GameWorld* world, const std::wstring& itemName);

    // A placeable of the file for the world: made at the origin with rotation 0 and a new
    // id, given the item name and record. Null (reported as CreatePlaceable says) when the
    // file makes no placeable.
    static PlaceableObject* CreatePlaceableFromFile(GameWorld* world, const std::wstring& objectFile,
                                                    const std::wstring& itemName, const SharedPlaceableInfo& info);
    // Takes a preview out of the world and deletes it; nothing for null or for an object
    // the world no longer holds.
    static void RemovePreviewObject(GameWorld* world, PlaceableObject*& preview, int32_t previewId);

protected:
    // A usable item listed under the building filter.
    PlaceObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& objectFile,
                    const SharedPlaceableInfo& placeableInfo);
    // A copy held by nobody and without previews.
    PlaceObjectItem(const PlaceObjectItem& other);

    // The world the item's previews were added to (set while the item is held).
    GameWorld* GetPreviewWorld() const { return m_previewWorld; }
    // Whether the preview of the id is still alive in the preview world. The world may
    // destroy a preview on its own (a script deleting objects by name), so a kept preview
    // is looked at only after this says yes.
    bool IsPreviewAlive(const PlaceableObject* preview, int32_t previewId) const;

private:
    PlaceObjectItem& operator=(const PlaceObjectItem&) = delete;

    std::wstring m_objectFile;
    SharedPlaceableInfo m_placeableInfo;
    Character* m_holder = nullptr;
    GameWorld* m_previewWorld = nullptr;
};

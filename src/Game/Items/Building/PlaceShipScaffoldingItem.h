#pragma once
// The item that starts a new airship from a scaffolding block: "PlaceShipScaffoldingItem"
// in the catalogue.
//
//   { objectType = "PlaceShipScaffoldingItem", name = "ShipScaffolding",
//     inventorySetupInfo = {...}, placeableSetupInfo = {...} }
//
// While held, a preview of the scaffolding follows the aim (hidden out of reach): green
// where nothing is in its way, red where a body or any block of a grid, foreground or
// background, overlaps it. One press where the preview is green makes a ship of one
// scaffolding block there and spends one of the stack. The new ship hangs free where it was
// made: the scaffolding's buoyancy carries it.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/Items/UsableItem.h"

#include <string>

class Airship;
class GameWorld;
class PlaceableObject;

class PlaceShipScaffoldingItem : public UsableItem
{
public:
    static constexpr const wchar_t* ScaffoldingFile = L"../Data/Objects/Placeable/ShipScaffoldingBottom.lua";
    static constexpr const wchar_t* AirshipFile = L"../Data/Objects/Airship.lua";

    // A usable item listed under the building filter; its scaffolding takes the record.
    PlaceShipScaffoldingItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                             const SharedPlaceableInfo& placeableInfo);
    // A copy held by nobody and without a preview.
    PlaceShipScaffoldingItem(const PlaceShipScaffoldingItem& other);
    // A preview still in the world goes with the item.
    ~PlaceShipScaffoldingItem() override;

    // While held: the preview goes to the aim target plus its cursor offset, shown within
    // reach and coloured by the overlap test.
    void Update(float dt) override;
    // Equips as any item, makes the preview ("Could not create object:  %s" or "Could
    // convert object to specified type:  %s" when the file makes no placeable) and
    // remembers the holder.
    void Equip(Character* character) override;
    // Destroys the preview and forgets the holder.
    void Unequip(Character* character) override;
    // One ship per press: nothing while in use; otherwise in use, and with one of the
    // stack left, nothing in the way and the place in reach, a ship is started there and
    // one of the stack is spent.
    void Use(Character* user, GameWorld* world) override;
    void OnTransitionBegin() override;
    void OnTransitionEnd() override;

    // Whether anything is in the box: a physics body that is not a block grid, or a cell
    // of a grid whose foreground or background is not empty.
    static bool IsAreaObstructed(const GameWorld* world, const AABB& box);
    // A new anchored ship from the airship file whose one scaffolding block lies at
    // position, added to the world, with the place sound played there. Null when the file
    // makes no airship or there is no scaffolding; what was made is discarded then.
    Airship* StartAirship(GameWorld* world, const Vector3& position);

    // The files the ship and its scaffolding are made from (the game's by default).
    void SetObjectFiles(const std::wstring& airshipFile, const std::wstring& scaffoldingFile)
    {
        m_airshipFile = airshipFile;
        m_scaffoldingFile = scaffoldingFile;
    }

    const SharedPlaceableInfo& GetPlaceableInfo() const { return m_placeableInfo; }
    Character* GetHolder() const { return m_holder; }
    PlaceableObject* GetPreview() const { return m_preview; }
    // Where the preview stands and whether it is shown and free.
    bool IsPreviewInReach() const { return m_inReach; }
    bool IsPreviewObstructed() const { return m_obstructed; }

private:
    PlaceShipScaffoldingItem& operator=(const PlaceShipScaffoldingItem&) = delete;

    void CreatePreview(GameWorld* world);
    void DestroyPreview();
    // A scaffolding placeable of the item, not in the world; null (reported) when the file
    // makes none.
    PlaceableObject* CreateScaffolding(GameWorld* world) const;
    // Moves, shows and colours the preview for the holder's aim.
    void UpdatePreview();

    SharedPlaceableInfo m_placeableInfo;
    std::wstring m_airshipFile = AirshipFile;
    std::wstring m_scaffoldingFile = ScaffoldingFile;
    Character* m_holder = nullptr;
    GameWorld* m_previewWorld = nullptr;
    PlaceableObject* m_preview = nullptr;
    int32_t m_previewId = -1;
    bool m_inReach = false;
    bool m_obstructed = false;
};

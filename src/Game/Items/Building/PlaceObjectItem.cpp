/*
 * Base behaviour of items that put a placeable into the world: the preview's lifetime, the check
 * of a spot, and the making of the object. Equip records the holder's world and creates the
 * preview there, Update refreshes it while there is a holder, and Unequip removes it. Use triggers
 * placing through Place. Derived items supply their own forms by overriding CreatePlaceable and
 * the preview methods, and share the static helpers that build and remove objects.
 */
#include "Game/Items/Building/PlaceObjectItem.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"

#include <cmath>

const Vector4 PlaceObjectItem::CursorColour(1.0f, 1.0f, 1.0f, 0.8f);
const Vector4 PlaceObjectItem::ValidColour(0.5f, 1.0f, 0.5f, 0.8f);
const Vector4 PlaceObjectItem::InvalidColour(1.0f, 0.5f, 0.5f, 0.8f);
const Vector4 PlaceObjectItem::PlacedColour(1.0f, 1.0f, 1.0f, 1.0f);

PlaceObjectItem::PlaceObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                 const std::wstring& objectFile, const SharedPlaceableInfo& placeableInfo)
    : UsableItem(name, setupInfo, ItemType_Usable), m_objectFile(objectFile), m_placeableInfo(placeableInfo)
{
    SetInventoryFilter(4);
}

PlaceObjectItem::PlaceObjectItem(const PlaceObjectItem& other)
    : UsableItem(other), m_objectFile(other.m_objectFile), m_placeableInfo(other.m_placeableInfo)
{
    // The copied base state may say equipped, but nobody holds the copy; neither the holder nor
    // the preview world is taken from the other item.
    SetEquipped(false);
}

void PlaceObjectItem::Update(float dt)
{
    UsableItem::Update(dt);
    if (m_holder)
        UpdatePreview();
}

void PlaceObjectItem::Equip(Character* character)
{
    UsableItem::Equip(character);
    GameWorld* world = character ? character->GetWorld() : nullptr;
    // Equipped again while held: the old preview goes first.
    if (m_previewWorld)
        DestroyPreview(m_previewWorld);
    // Set before CreatePreview, since IsPreviewAlive reports false without it. A null character
    // leaves world and holder null, so no preview is made and Update skips it.
    m_previewWorld = world;
    if (world)
        CreatePreview(world);
    m_holder = character;
}

void PlaceObjectItem::Unequip(Character* character)
{
    // The preview is removed from the world recorded by Equip, not from the character's present
    // one, which may differ by now.
    if (m_previewWorld)
        DestroyPreview(m_previewWorld);
    m_previewWorld = nullptr;
    m_holder = nullptr;
    UsableItem::Unequip(character);
}

void PlaceObjectItem::Use(Character* user, GameWorld* world)
{
    // Repeated calls during one press stop here, so holding the button does not place again.
    if (IsInUse())
        return;
    UsableItem::Use(user, world);
    // With none left the press still counts as use, but nothing is placed.
    if (GetCount() > 0)
        Place(m_previewWorld ? m_previewWorld : world);
}

void PlaceObjectItem::OnTransitionBegin()
{
    // m_previewWorld is kept on purpose: OnTransitionEnd needs it to build the preview again.
    if (m_previewWorld)
        DestroyPreview(m_previewWorld);
}

void PlaceObjectItem::OnTransitionEnd()
{
    if (!m_previewWorld)
        return;
    // Normally the preview is already gone. Removing it again covers an end without a begin, and
    // RemovePreviewObject accepts a null pointer.
    DestroyPreview(m_previewWorld);
    CreatePreview(m_previewWorld);
}

// Tests reach first and fit second, so a spot that is too far reports OutOfReach whatever lies
// there. In that case grid is null, placedPosition equals position, and cell and normal are not
// written.
PlaceObjectItem::PlacementResult PlaceObjectItem::EvaluatePlacement(PlaceableObject* preview, const Vector3& position,
                                                                    BlockGridObject*& grid, IntVector2& cell,
                                                                    Vector2& normal, Vector3& placedPosition,
                                                                    bool& needsResize) const
{
    grid = nullptr;
    needsResize = false;
    placedPosition = position;
    if (!preview)
        return NoGrid;
    const Vector3 aimPoint = m_holder ? m_holder->GetAimPoint() : position;
    const float range = preview->GetPlacementRange();
    // Each axis is tested alone, so the reach is a square with its edge included. With range 5 and
    // the aim point at (0, 0), position (4, -5) passes and (5.5, 0) does not. Without a holder
    // both differences are 0.
    if (std::fabs(aimPoint.x - position.x) > range || std::fabs(aimPoint.y - position.y) > range)
        return OutOfReach;
    if (preview->FindPlacement(position, placedPosition, normal, cell, grid, needsResize))
        return Valid;
    // FindPlacement can fail and still have set grid; that separates a bad spot on a grid from no
    // grid at all.
    return grid ? Invalid : NoGrid;
}

const wchar_t* PlaceObjectItem::GetRefusalMessage(PlacementResult result)
{
    switch (result)
    {
    case OutOfReach:
        return L"Too far away to place this.";
    case NoGrid:
        return L"Nothing here to place this on.";
    case Invalid:
        return L"It does not fit here: it needs room and something to stand or hang on.";
    // Valid ends here, and ShowRefusal takes the empty text as nothing to show.
    default:
        return L"";
    }
}

void PlaceObjectItem::ShowRefusal(PlacementResult result)
{
    const std::wstring text = GetRefusalMessage(result);
    if (!text.empty())
        PlayerMessages::ShowInformation(text, RefusalMessageSeconds);
}

PlaceableObject* PlaceObjectItem::CreatePlaceable(GameWorld* world, bool rightFacing)
{
    (void)rightFacing;
    // There is one form for both directions; items with a form per side override this method.
    return CreatePlaceableFromFile(world, m_objectFile, GetName(), m_placeableInfo);
}

// Builds the object at the origin and gives it the item's name and shared info. The caller has to
// position it and add it to the world, or discard it.
PlaceableObject* PlaceObjectItem::CreatePlaceableFromFile(GameWorld* world, const std::wstring& objectFile,
                                                          const std::wstring& itemName,
                                                          const SharedPlaceableInfo& info)
{
    if (!world)
        return nullptr;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    PlaceableObject* placeable = world->CreateObjectOfType<PlaceableObject>(objectFile, &origin, 0.0f);
    if (!placeable)
        return nullptr;
    placeable->SetName(itemName);
    placeable->SetSharedInfo(itemName, info);
    return placeable;
}

bool PlaceObjectItem::IsPreviewAlive(const PlaceableObject* preview, int32_t previewId) const
{
    // Id and pointer are checked together, because an address alone may have been reused by a
    // newer object.
    return preview && m_previewWorld && m_previewWorld->IsObjectAlive(previewId, preview);
}

void PlaceObjectItem::RemovePreviewObject(GameWorld* world, PlaceableObject*& preview, int32_t previewId)
{
    PlaceableObject* object = preview;
    // Cleared before any early return, so the caller's pointer is null whatever happens. The id is
    // passed by value and remains for the caller to reset.
    preview = nullptr;
    // An area change may have cleared the world's objects, the preview among them.
    if (!world || !object || !world->IsObjectAlive(previewId, object))
        return;
    world->UnregisterObject(object);
    world->DestroyObject(object);
}

PlaceObjectItem* PlaceObjectItem::CreateItemOfName(GameWorld* world, const std::wstring& itemName)
{
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (!factory)
        return nullptr;
    InventoryItem* item = factory->CreateItem(itemName.c_str(), 1);
    if (!item)
        return nullptr;
    PlaceObjectItem* placeItem = dynamic_cast<PlaceObjectItem*>(item);
    if (!placeItem)
    {
        // An item of another kind is deleted here; one that is returned belongs to the caller.
        delete item;
        LogError(L"Object '%s' cannot be placed through a PlaceObjectItem.", itemName);
        return nullptr;
    }
    return placeItem;
}

PlaceableObject* PlaceObjectItem::CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                       bool rightFacing)
{
    PlaceObjectItem* item = CreateItemOfName(world, itemName);
    if (!item)
        return nullptr;
    // The item is needed just for its virtual CreatePlaceable, and the placeable outlives it.
    // PlaceArtilleryShipItem also records the gun as its candidate, but an item that was never
    // equipped has no preview world, so deleting it leaves the gun alone.
    PlaceableObject* placeable = item->CreatePlaceable(world, rightFacing);
    delete item;
    return placeable;
}

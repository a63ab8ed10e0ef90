/*
 * Makes, keeps and removes the two hidden forms of a ship gun that serve as placement previews.
 * CreatePreview builds both through CreateCandidate and adds them to the world, GetPreview hands
 * out the one for the requested side, and DestroyPreview removes them. Each side is a pointer
 * paired with an object id; the pair must be set and cleared together, because the id is what
 * shows whether the object still exists. CreatePlaceable builds a single form with the weapon
 * setup and leaves adding it to the world to the caller.
 */
#include "Game/Items/Building/PlaceArtilleryShipItem.h"

#include "Core/Assert.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/World/GameWorld.h"

// The base class gets an empty object file because the file is chosen per side from the two stored
// here.
PlaceArtilleryShipItem::PlaceArtilleryShipItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                               const std::wstring& frontConfigFile,
                                               const std::wstring& backConfigFile,
                                               const SharedPlaceableInfo& placeableInfo,
                                               const ArtillerySetupInfo& weaponSetup)
    : PlaceSingleObjectItem(name, setupInfo, std::wstring(), placeableInfo), m_frontConfigFile(frontConfigFile),
      m_backConfigFile(backConfigFile), m_weaponSetup(weaponSetup)
{
}

// Candidates and ids are not copied. They start at null and -1, so two items never remove each
// other's guns.
PlaceArtilleryShipItem::PlaceArtilleryShipItem(const PlaceArtilleryShipItem& other)
    : PlaceSingleObjectItem(other), m_frontConfigFile(other.m_frontConfigFile),
      m_backConfigFile(other.m_backConfigFile), m_weaponSetup(other.m_weaponSetup)
{
}

PlaceArtilleryShipItem::~PlaceArtilleryShipItem()
{
    // Must be called here: once this destructor has finished, a virtual call from a base class no
    // longer reaches this override and the candidates would stay in the world.
    DestroyPreview(GetPreviewWorld());
}

ArtilleryShipComponent* PlaceArtilleryShipItem::CreateCandidate(GameWorld* world, bool rightFacing)
{
    const std::wstring& file = rightFacing ? m_backConfigFile : m_frontConfigFile;
    PlaceableObject* placeable = CreatePlaceableFromFile(world, file, GetName(), GetPlaceableInfo());
    ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(placeable);
    if (!gun)
    {
        // Logged only when the file made an object that is not a gun; a file that made nothing
        // arrives here too.
        if (placeable)
            LogError(L"Could convert object to specified type:  %s", file);
        GameWorld::DiscardObject(placeable);
        return nullptr;
    }
    gun->SetVisible(false);
    return gun;
}

PlaceableObject* PlaceArtilleryShipItem::CreatePlaceable(GameWorld* world, bool rightFacing)
{
    const std::wstring& file = rightFacing ? m_backConfigFile : m_frontConfigFile;
    PlaceableObject* placeable = CreatePlaceableFromFile(world, file, GetName(), GetPlaceableInfo());
    if (!placeable)
        return nullptr;
    placeable->SetVisible(false);
    // Only a gun becomes the side's candidate; whatever else the file makes is still the
    // item's placeable for those who place it in code.
    ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(placeable);
    if (gun)
    {
        gun->SetSetupInfo(GetName(), GetPlaceableInfo(), m_weaponSetup);
        (rightFacing ? m_backCandidate : m_frontCandidate) = gun;
        (rightFacing ? m_backId : m_frontId) = gun->GetId();
    }
    return placeable;
}

void PlaceArtilleryShipItem::CreatePreview(GameWorld* world)
{
    // Called again, this removes the earlier pair first and resets both sides, so a side that
    // fails below stays null with id -1.
    DestroyPreview(world);
    if (!world)
        return;
    for (const bool rightFacing : {false, true})
    {
        ArtilleryShipComponent* gun = CreateCandidate(world, rightFacing);
        // A gun the world refuses still belongs to this function, so it is discarded here and the
        // side counts as failed.
        if (gun && !world->AddObject(gun))
        {
            GameWorld::DiscardObject(gun);
            gun = nullptr;
        }
        if (!gun)
        {
            LogError(rightFacing ? L"Could not properly create back candidate."
                                 : L"Could not properly create front candidate.");
            // One failed side does not stop the other, so the item can still preview in one
            // direction.
            continue;
        }
        (rightFacing ? m_backCandidate : m_frontCandidate) = gun;
        (rightFacing ? m_backId : m_frontId) = gun->GetId();
    }
}

void PlaceArtilleryShipItem::DestroyPreview(GameWorld* world)
{
    // RemovePreviewObject takes a reference to a PlaceableObject pointer, which the gun members
    // cannot bind to. It therefore clears just these local copies, and the members are reset by
    // hand below.
    PlaceableObject* front = m_frontCandidate;
    PlaceableObject* back = m_backCandidate;
    RemovePreviewObject(world, front, m_frontId);
    RemovePreviewObject(world, back, m_backId);
    m_frontCandidate = nullptr;
    m_backCandidate = nullptr;
    m_frontId = -1;
    m_backId = -1;
    RemovePreviewObject(world, m_preview, m_previewId);
    m_shown = nullptr;
}

PlaceableObject* PlaceArtilleryShipItem::GetPreview(bool rightFacing)
{
    ArtilleryShipComponent*& candidate = rightFacing ? m_backCandidate : m_frontCandidate;
    int32_t& id = rightFacing ? m_backId : m_frontId;
    // References to the side's own members let a gun that has left the world be forgotten here, so
    // callers get null and not a stale pointer. Without a preview world, IsPreviewAlive is false
    // and the candidate is dropped as well.
    if (!IsPreviewAlive(candidate, id))
    {
        candidate = nullptr;
        id = -1;
    }
    return candidate;
}

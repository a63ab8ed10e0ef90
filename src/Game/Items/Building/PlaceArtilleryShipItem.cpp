#include "Game/Items/Building/PlaceArtilleryShipItem.h"

PlaceArtilleryShipItem::PlaceArtilleryShipItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                               const std::wstring& frontConfigFile,
                                               const std::wstring& backConfigFile)
    : PlaceSingleObjectItem(name, setupInfo, std::wstring()), m_frontConfigFile(frontConfigFile),
      m_backConfigFile(backConfigFile)
{
}

PlaceableObject* PlaceArtilleryShipItem::CreatePlaceable(GameWorld* world, bool rightFacing)
{
    return CreatePlaceableFromFile(world, rightFacing ? m_backConfigFile : m_frontConfigFile);
}

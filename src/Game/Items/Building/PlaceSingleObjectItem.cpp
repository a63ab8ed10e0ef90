#include "Game/Items/Building/PlaceSingleObjectItem.h"

PlaceSingleObjectItem::PlaceSingleObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                             const std::wstring& objectFile)
    : PlaceObjectItem(name, setupInfo, objectFile)
{
}

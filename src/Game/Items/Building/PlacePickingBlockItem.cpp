#include "Game/Items/Building/PlacePickingBlockItem.h"

PlacePickingBlockItem::PlacePickingBlockItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                             uint8_t blockType, bool isBackground, int32_t numVariations,
                                             const AudioGUID& placeSound)
    : UsableItem(name, setupInfo, ItemType_Usable), m_blockType(blockType), m_isBackground(isBackground),
      m_numVariations(numVariations), m_placeSound(placeSound)
{
    SetInventoryFilter(4);
}

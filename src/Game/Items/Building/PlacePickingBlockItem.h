#pragma once
// The held item that builds with blocks: "PlaceBlockItem" in the catalogue. It places its
// block type, foreground or background, one cell at a time.
//
//   { objectType = "PlaceBlockItem", name = "Wood Plate", inventorySetupInfo = {...},
//     isBackground = false, numVariations = 0, blockType = "WoodBlockType",
//     placeSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PLACE" }
//
// So far the item keeps what it places; the preview and placing come with the block item's
// behaviour.

#include "Game/Audio/AudioGUID.h"
#include "Game/Items/UsableItem.h"

#include <cstdint>

class PlacePickingBlockItem : public UsableItem
{
public:
    // A usable item listed under the building filter. blockType is a background block type
    // when isBackground is set, else a foreground one; a number of variations of 2 or
    // more places one of the types from blockType on.
    PlacePickingBlockItem(const std::wstring& name, const InventorySetupInfo& setupInfo, uint8_t blockType,
                          bool isBackground, int32_t numVariations, const AudioGUID& placeSound);
    ~PlacePickingBlockItem() override {}

    uint8_t GetBlockType() const { return m_blockType; }
    bool IsBackground() const { return m_isBackground; }
    int32_t GetNumVariations() const { return m_numVariations; }
    const AudioGUID& GetPlaceSound() const { return m_placeSound; }

private:
    uint8_t m_blockType;
    bool m_isBackground;
    int32_t m_numVariations;
    AudioGUID m_placeSound;
};

#pragma once
// The catalogue entry of a block to build with (item type "PlaceBlockItem"):
//   { objectType = "PlaceBlockItem", name = "Wood Plate", inventorySetupInfo = {...},
//     isBackground = false, numVariations = 0, blockType = "WoodBlockType",
//     placeSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PLACE" }
// Its items are PlacePickingBlockItems of the block type.

#include "Game/Audio/AudioGUID.h"
#include "Game/Items/ItemCreateInfo.h"

#include <cstdint>

class BlockItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads, all required: "isBackground" (default false), "numVariations" (default 0),
    // "blockType" (a background block type's name when isBackground is set, else a
    // foreground one's; an unknown name is reported and gives the empty type) and
    // "placeSound" (an audio event name; empty for none).
    explicit BlockItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    uint8_t GetBlockType() const { return m_blockType; }
    bool IsBackground() const { return m_isBackground; }
    int32_t GetNumVariations() const { return m_numVariations; }
    const AudioGUID& GetPlaceSound() const { return m_placeSound; }

private:
    bool m_isBackground = false;
    int32_t m_numVariations = 0;
    uint8_t m_blockType = 0;
    AudioGUID m_placeSound;
};

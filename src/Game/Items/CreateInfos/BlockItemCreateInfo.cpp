/*
 * Turns a block's catalogue entry into a one-byte block type with its placement settings, and
 * makes placement items from them.
 */
#include "Game/Items/CreateInfos/BlockItemCreateInfo.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

BlockItemCreateInfo::BlockItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_isBackground = entry.GetBool("isBackground", false, true);
    m_numVariations = entry.GetInt("numVariations", 0, true);
    const std::string blockType = entry.GetString("blockType", std::string(), true);
    // Foreground and background names have separate lookups but share this one field, so
    // isBackground must be read first. With it false, "WoodBlockType" goes to StringToBlockType.
    m_blockType =
        m_isBackground ? StringToBackgroundBlockType(blockType.c_str()) : StringToBlockType(blockType.c_str());
    m_placeSound = GetAudioGUIDField(entry, "placeSound", true);
}

InventoryItem* BlockItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlacePickingBlockItem(GetName(), GetSetupInfo(), m_blockType, m_isBackground, m_numVariations,
                                            m_placeSound);
}

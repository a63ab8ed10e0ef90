/*
 * Opens the crafting screen when an intact tool is used, first giving a Character its station
 * name.
 */
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/World/PlayControl.h"

CraftingTool::CraftingTool(const CraftingTool& other)
    : PlaceableObject(other), m_toolFlag(other.m_toolFlag)
{
}

GameObject* CraftingTool::Clone() const
{
    return ENGINE_NEW CraftingTool(*this);
}

void CraftingTool::StartInteraction(GameObject* interactor)
{
    if (!CanInteract())
        return;
    // Any other interactor, null included, sets no station name, but the screen is still asked
    // for.
    if (Character* character = dynamic_cast<Character*>(interactor))
        character->SetCraftingStationName(GetNameString());
    if (!PlayControl::OpenCraftingScreen())
        LogError(L"Current state must be the main game state to start crafting.");
}

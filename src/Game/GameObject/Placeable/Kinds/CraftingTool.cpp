#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/World/PlayControl.h"

CraftingTool::CraftingTool(const CraftingTool& other)
    : PlaceableObject(other), InteractiveObject(other), m_toolFlag(other.m_toolFlag), m_position(other.m_position),
      m_rotation(other.m_rotation)
{
}

GameObject* CraftingTool::Clone() const
{
    return ENGINE_NEW CraftingTool(*this);
}

void CraftingTool::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    if (position)
        m_position = *position;
    m_rotation = rotation;
}

void CraftingTool::StartInteraction(GameObject* interactor)
{
    if (!CanInteract())
        return;
    if (Character* character = dynamic_cast<Character*>(interactor))
        character->SetCraftingStationName(GetNameString());
    if (!PlayControl::OpenCraftingScreen())
        LogError(L"Current state must be the main game state to start crafting.");
}

#include "Game/GameObject/Ship/Components/EngineShipComponent.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

EngineShipComponent::EngineShipComponent(ScriptTableAccessor& table) : ShipComponent(table, ShipComponent_Engine)
{
    m_setupInfo.Load(table);
    RunAnimation();
}

EngineShipComponent::EngineShipComponent(const wchar_t* name, float availableEnergy)
    : ShipComponent(name, ShipComponent_Engine)
{
    m_setupInfo.availableEnergy = availableEnergy;
}

EngineShipComponent::EngineShipComponent(const EngineShipComponent& other)
    : ShipComponent(other), m_setupInfo(other.m_setupInfo)
{
    RunAnimation();
}

GameObject* EngineShipComponent::Clone() const
{
    return ENGINE_NEW EngineShipComponent(*this);
}

void EngineShipComponent::RunAnimation()
{
    SpriteCollection* sprites = GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    if (MaterialAnimController* animation = first ? first->GetAnimationController() : nullptr)
        animation->SetAnimation(RunningAnimation, false);
}

void EngineShipComponent::ApplyItemSetupInfo()
{
    GameWorld* world = GetWorld();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (!factory)
        return;
    const auto& infos = factory->GetCreateInfos();
    auto found = infos.find(GetNameString());
    const EngineObjectItemCreateInfo* item =
        found != infos.end() ? dynamic_cast<const EngineObjectItemCreateInfo*>(found->second) : nullptr;
    if (!item)
    {
        LogError(L"Could not convert the item: '%s' to the proper type", GetNameString().c_str());
        return;
    }
    SetSharedInfo(GetNameString(), item->GetPlaceableInfo());
    m_setupInfo = item->GetComponentSetup();
}

void EngineShipComponent::SetHealthState(int32_t state)
{
    ShipComponent::SetHealthState(state);
    RunAnimation();
}

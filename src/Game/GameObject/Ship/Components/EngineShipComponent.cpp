/*
 * Sets up an engine's energy, from a script table, from code or from its item, and keeps one
 * animation running on its sprites. The table and copy constructors start the animation, and a
 * change of health state sets it again because another sprite set may then be drawn.
 */
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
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
    const EngineObjectItemCreateInfo* item = FindItemCreateInfo<EngineObjectItemCreateInfo>();
    if (!item)
        return;
    SetSharedInfo(GetNameString(), item->GetPlaceableInfo());
    // Replaces the whole setup, so the energy loaded from the table does not survive this call.
    m_setupInfo = item->GetComponentSetup();
}

void EngineShipComponent::SetHealthState(int32_t state)
{
    // The base goes first: RunAnimation works on the current sprites, which have to be those of
    // the new state by then.
    ShipComponent::SetHealthState(state);
    RunAnimation();
}

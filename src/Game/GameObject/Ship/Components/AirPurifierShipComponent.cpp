/*
 * Takes gas out of the current area's grid under a powered ship component, at a rate scaled by the
 * power it gets. Each update runs the powered base first and then the removal, which depends on
 * the mode that using the component toggles. That mode also picks the animation shown.
 */
#include "Game/GameObject/Ship/Components/AirPurifierShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

AirPurifierShipComponent::AirPurifierShipComponent(ScriptTableAccessor& table)
    : PoweredShipComponent(table, ShipComponent_AirPurifier)
{
    m_gasToRemovePerSec = table.GetFloat("gasToRemovePerSec", m_gasToRemovePerSec, true);
}

// The mode is copied too, so a clone of a switched-off purifier is also off.
AirPurifierShipComponent::AirPurifierShipComponent(const AirPurifierShipComponent& other)
    : PoweredShipComponent(other), m_mode(other.m_mode), m_gasToRemovePerSec(other.m_gasToRemovePerSec)
{
}

GameObject* AirPurifierShipComponent::Clone() const
{
    return ENGINE_NEW AirPurifierShipComponent(*this);
}

void AirPurifierShipComponent::Update(float dt)
{
    PoweredShipComponent::Update(dt);
    // A paused world keeps its gas as it is.
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    RemoveGas(dt);
}

void AirPurifierShipComponent::RemoveGas(float dt)
{
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area || !area->GetGas().IsEnabled() || !area->GetGas().GetGrid())
        return;
    if (!GetGrid() || m_mode == SwitchedOff || GetHealthState() != Intact)
        return;
    // At 0.1 per second, half power and a step of 0.02 seconds, this is 0.1 x 0.5 x 0.02 = 0.001.
    const float amount = m_gasToRemovePerSec * GetPowerFraction() * dt;
    area->GetGas().GetGrid()->RemoveGas(GetAABB(), amount);
}

void AirPurifierShipComponent::AppendExamineText(std::wstring& text) const
{
    PoweredShipComponent::AppendExamineText(text);
    // The cast cuts off the fraction: a power fraction of 0.756 shows as 75%.
    text += FormatWide(L"Gas removal efficiency: %d%%\n", static_cast<int>(GetPowerFraction() * 100.0f));
}

void AirPurifierShipComponent::StartInteraction(GameObject* interactor)
{
    (void)interactor;
    // Unless intact, the component ignores the switch and keeps its mode.
    if (GetHealthState() != Intact)
        return;
    m_mode = m_mode == SwitchedOff ? Running : SwitchedOff;
    SpriteCollection* sprites = GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    // The mode has already changed by now, so a component without sprites or an animation
    // controller still switches, just without a new look.
    if (MaterialAnimController* animation = first ? first->GetAnimationController() : nullptr)
        animation->SetAnimation(m_mode, true);
}

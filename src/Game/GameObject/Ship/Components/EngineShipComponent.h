#pragma once
// A ship's engine: the only source of power on a ship. While intact it makes its available
// energy for the ship's network to share among the powered components; broken or
// destroyed it makes nothing. It draws no power itself. Its running animation (animation 1
// of its first sprite) keeps playing whatever its look.
//
//   objectType = "ShipEngine"
//   availableEnergy = 100      -- required: the power it makes while intact
//
// An engine made from its item takes the item's energy ("engineSetupInfo") instead.

#include "Game/GameObject/Ship/Components/ShipComponent.h"
#include "Game/Items/CreateInfos/EngineObjectItemCreateInfo.h"

class EngineShipComponent : public ShipComponent
{
public:
    // The running animation's index.
    static constexpr int32_t RunningAnimation = 1;

    explicit EngineShipComponent(ScriptTableAccessor& table);
    // An engine without sprites, built in code.
    EngineShipComponent(const wchar_t* name, float availableEnergy);
    EngineShipComponent(const EngineShipComponent& other);
    ~EngineShipComponent() override {}

    GameObject* Clone() const override;
    // Examining opens the examine screen on this component.
    bool CanBeExamined() const override { return true; }
    void Examine(GameObject*) override { RequestExamine(); }
    // The item of the engine's name gives its record and its energy; an item of another
    // kind reports "Could not convert the item: '%s' to the proper type" and changes
    // nothing.
    void ApplyItemSetupInfo() override;
    // The new look keeps the running animation.
    void SetHealthState(int32_t state) override;

    // What the engine makes while intact.
    float GetAvailableEnergy() const { return m_setupInfo.availableEnergy; }
    const EngineSetupInfo& GetSetupInfo() const { return m_setupInfo; }
    void SetSetupInfo(const EngineSetupInfo& setupInfo) { m_setupInfo = setupInfo; }
    // What the engine adds to its ship's power: its energy while intact, else 0.
    float GetProducedPower() const { return GetHealthState() == Intact ? m_setupInfo.availableEnergy : 0.0f; }

private:
    EngineShipComponent& operator=(const EngineShipComponent&) = delete;

    // Animation 1 on the drawn set's first sprite, without starting it over.
    void RunAnimation();

    EngineSetupInfo m_setupInfo;
};

#pragma once
// A gun mounted on a ship that a character mans by standing at it: a heavy gun that lobs
// grenades ("usesGrenades" true) or a fast straight-shooting gun. Each shot takes one
// ammunition item from the gunner: "ArtilleryAmmo" for the grenade gun, "MinigunAmmo"
// otherwise.
//
// So far the gun only takes its gunner; firing, aiming the turret and its power come with
// the ship weapons. Every gun faces the front until then.

#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"

class ArtilleryShipComponent : public InteractiveShipComponent
{
public:
    explicit ArtilleryShipComponent(ScriptTableAccessor& table);
    ArtilleryShipComponent(const ArtilleryShipComponent& other);
    ~ArtilleryShipComponent() override {}

    GameObject* Clone() const override;

    bool CanInteract() const override { return GetLivingInteractor() == nullptr; }
    // Nothing while somebody alive mans it; otherwise a character goes to the gun, and the
    // interaction is recorded.
    void StartInteraction(GameObject* interactor) override;

    bool UsesGrenades() const { return m_usesGrenades; }
    // The gunner's ammunition item.
    const wchar_t* GetAmmunitionName() const { return m_usesGrenades ? L"ArtilleryAmmo" : L"MinigunAmmo"; }
    // Whether the gunner faces the ship's back.
    bool IsRear() const { return false; }

private:
    ArtilleryShipComponent& operator=(const ArtilleryShipComponent&) = delete;

    bool m_usesGrenades = false;
};

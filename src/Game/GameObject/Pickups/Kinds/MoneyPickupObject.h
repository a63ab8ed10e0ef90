#pragma once
// A pickup holding an amount of money; touching money pickups merge, and collecting one
// always takes all of it.

#include "Game/GameObject/Pickups/PickupObject.h"

class MoneyPickupObject : public PickupObject
{
public:
    explicit MoneyPickupObject(ScriptTableAccessor& table) : PickupObject(table) {}
    MoneyPickupObject(const MoneyPickupObject& other) : PickupObject(other), m_amount(other.m_amount) {}
    ~MoneyPickupObject() override {}

    GameObject* Clone() const override;

    // Money, Position, ApplyGravity, Velocity, Basic.
    void RegisterProperties() override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;

    // A dollar sign and the amount.
    std::wstring GetDisplayName() const override;
    bool AbsorbMoney(PickupObject* other) override;
    bool AbsorbItem(PickupObject*) override { return false; }
    bool MergeInto(PickupObject* target) override;
    PickUpResult PickUp(Character* character, bool manual) override;

    int32_t GetAmount() const { return m_amount; }
    void SetAmount(int32_t amount) { m_amount = amount; }

private:
    MoneyPickupObject& operator=(const MoneyPickupObject&) = delete;

    int32_t m_amount = 0;
};

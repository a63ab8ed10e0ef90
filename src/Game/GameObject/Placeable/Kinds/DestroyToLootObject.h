#pragma once
// A container that a character breaks open by using it ("Press 'E' to break"): it breaks
// as under damage (a repairable one stays as a wreck, any other is removed) and drops its
// loot once. Usable while intact and "interactive".

#include "Game/GameObject/Placeable/PlaceableObject.h"

class DestroyToLootObject : public PlaceableObject
{
public:
    explicit DestroyToLootObject(ScriptTableAccessor& table) : PlaceableObject(table) {}
    DestroyToLootObject(const DestroyToLootObject& other) : PlaceableObject(other) {}
    ~DestroyToLootObject() override {}

    GameObject* Clone() const override;
    // Break(BreakDamage); the use's scripts are not run.
    void StartInteraction(GameObject* interactor) override;
    std::wstring GetInteractionText() const override { return L"Press 'E' to break"; }
    Vector3 GetInteractionPosition() const override { return GetPosition(); }

private:
    DestroyToLootObject& operator=(const DestroyToLootObject&) = delete;
};

#pragma once
// The pile of the player's confiscated gear. Using it dismantles the pile, and every
// get-your-gear quest of the quest manager hands the gear it took back to the player.
// Without such a quest the pile just breaks.

#include "Game/GameObject/Placeable/PlaceableObject.h"

class YourGearObject : public PlaceableObject
{
public:
    explicit YourGearObject(ScriptTableAccessor& table) : PlaceableObject(table) {}
    YourGearObject(const YourGearObject& other) : PlaceableObject(other) {}
    ~YourGearObject() override {}

    GameObject* Clone() const override;
    void StartInteraction(GameObject* interactor) override;
    std::wstring GetInteractionText() const override { return L"Press 'E' to collect your gear."; }
    Vector3 GetInteractionPosition() const override { return GetPosition(); }

private:
    YourGearObject& operator=(const YourGearObject&) = delete;
};

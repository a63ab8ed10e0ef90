#pragma once
// A container that a character searches once: the first use drops its loot above it, and
// it stays intact and in place. Whether it has been searched is the placeable's saved
// loot flag, so a searched container also drops nothing more when it is broken, and still
// answers "Already searched." after a save and a load.

#include "Game/GameObject/Placeable/PlaceableObject.h"

class SearchForLootObject : public PlaceableObject
{
public:
    explicit SearchForLootObject(ScriptTableAccessor& table) : PlaceableObject(table) {}
    SearchForLootObject(const SearchForLootObject& other) : PlaceableObject(other) {}
    ~SearchForLootObject() override {}

    GameObject* Clone() const override;
    // Nothing once searched; otherwise the loot of the object's name drops 2 units above
    // its sprite centre.
    void StartInteraction(GameObject* interactor) override;
    // "Already searched." once searched, else "Press 'E' to search.".
    std::wstring GetInteractionText() const override;
    Vector3 GetInteractionPosition() const override { return GetPosition(); }

private:
    SearchForLootObject& operator=(const SearchForLootObject&) = delete;
};

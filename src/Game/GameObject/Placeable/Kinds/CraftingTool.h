#pragma once
// The placeable object that opens the crafting screen when a character uses it: the
// character remembers the tool's name as its crafting station, and the game's flow is
// asked for the crafting screen.

#include "Game/GameObject/Placeable/PlaceableObject.h"

class CraftingTool : public PlaceableObject
{
public:
    explicit CraftingTool(ScriptTableAccessor& table) : PlaceableObject(table) {}
    CraftingTool(const CraftingTool& other);
    ~CraftingTool() override {}

    GameObject* Clone() const override;

    // Usable while the placeable is intact.
    bool CanInteract() const override { return GetHealthState() == Intact; }
    // Only while usable: the character's crafting station becomes this tool's name and
    // the crafting screen is asked for ("Current state must be the main game state to
    // start crafting." when the game cannot show it now). No script runs.
    void StartInteraction(GameObject* interactor) override;

    bool GetToolFlag() const { return m_toolFlag; }

private:
    CraftingTool& operator=(const CraftingTool&) = delete;

    bool m_toolFlag = false;
};

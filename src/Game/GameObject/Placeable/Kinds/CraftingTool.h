#pragma once
// The placeable object that opens the crafting screen when a character uses it: the
// character remembers the tool's name as its crafting station, and the game's flow is
// asked for the crafting screen.
//
// So far the tool keeps its own place in the world; drawing and the grid placement come
// with the placeables.

#include "Game/GameObject/InteractiveObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class CraftingTool : public PlaceableObject, public InteractiveObject
{
public:
    explicit CraftingTool(ScriptTableAccessor& table) : PlaceableObject(table), InteractiveObject(table) {}
    CraftingTool(const CraftingTool& other);
    ~CraftingTool() override {}

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float) override {}
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    AABB GetAABB() const override { return AABB(m_position, m_position); }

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
    Vector3 m_position;
    float m_rotation = 0.0f;
};

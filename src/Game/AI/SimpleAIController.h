#pragma once
// The controller of a character driven by a behaviour: each frame it clears the command
// record, keeps the drop-through request in step with the behaviour's wish, and lets the
// behaviour (a BaseAI, owned) fill the rest. Built from a controller file that names the
// behaviour file:
//
//   objectType = "SimpleAIController"
//   ai = "../Data/Objects/Characters/AI/Wanderer.lua"

#include "Game/GameObject/Character/CharacterController.h"

class BaseAI;
class BlockInstance;
class ScriptTableAccessor;

class SimpleAIController : public CharacterController
{
public:
    // Reads "ai" (required) and builds the behaviour from that file.
    explicit SimpleAIController(ScriptTableAccessor& table);
    // No behaviour: the character stands still.
    SimpleAIController() {}
    // The same commands and wish, with a clone of the behaviour owned by the copy.
    SimpleAIController(const SimpleAIController& other);
    ~SimpleAIController() override;

    CharacterController* Clone(Character* newOwner) const override;
    // The behaviour's drawing.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Nothing while the character's world is paused.
    void Update(float dt) override;
    bool IsAggressive() const override;
    void OnDamaged(const HitInfo& hit) override;

    // Takes ownership (deleting the previous behaviour) and makes this controller its owner.
    void SetAI(BaseAI* ai);
    BaseAI* GetAI() const { return m_ai; }
    // The behaviour wants to drop through the platform under the feet.
    bool GetDropThroughWish() const { return m_dropThroughWish; }
    void SetDropThroughWish(bool wish) { m_dropThroughWish = wish; }

private:
    SimpleAIController& operator=(const SimpleAIController&) = delete;

    bool m_dropThroughWish = false;
    BaseAI* m_ai = nullptr; // owned
};

// Whether a cell is of the kind an aiming mode designates (an AimingMode): a placeable's
// cell, a background with no mineable block in front of it (or a support), a platform, or
// solid ground. Any other mode is
// reported ("Invalid aiming mode: %d") and matches.
bool MatchesAimingMode(BlockInstance cell, int32_t mode);

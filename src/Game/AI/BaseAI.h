#pragma once
// The behaviour behind a character that no player controls. Its controller (a
// SimpleAIController) owns it, runs its Update every frame, answers the character's
// aggression with it and hands it every hit the character takes; the AI writes the
// controller's command record:
//
//   void MyAI::Update(float dt) { GetOwner()->SetMoveInput(Vector2(1.0f, 0.0f)); }
//
// Behaviours are built from their Lua file through the game manager's AI registry.

class Character;
class Frustum;
class RenderQueue;
class SimpleAIController;
struct HitInfo;

class BaseAI
{
public:
    BaseAI() {}
    virtual ~BaseAI() {}

    // A copy of the same kind, not yet owned; null when memory ran out.
    virtual BaseAI* Clone() const = 0;
    // Draws what the behaviour shows in the world; nothing by default.
    virtual void Render(const Frustum& frustum, RenderQueue* queue)
    {
        (void)frustum;
        (void)queue;
    }
    virtual void Update(float dt) = 0;
    virtual bool IsAggressive() const = 0;
    virtual bool IsIdle() const = 0;
    // The owner took damage; an attacker id of -1 means no known attacker.
    virtual void OnDamaged(const HitInfo& hit) = 0;
    virtual void SetOwner(SimpleAIController* owner) { m_owner = owner; }

    SimpleAIController* GetOwner() const { return m_owner; }
    // The owner's character; null without an owner or character.
    Character* GetCharacter() const;

protected:
    // The copy has no owner until it is given one.
    BaseAI(const BaseAI&) {}

private:
    BaseAI& operator=(const BaseAI&) = delete;

    SimpleAIController* m_owner = nullptr; // not owned
};

#pragma once
// Who a creature's AI is after: the player's character, found once and then kept. It is
// held by id and looked up in the creature's world at every use, so a character that has
// left the world (a load, a new area) is never reached through a stale pointer; the next
// acquisition finds the current one.
//
//   m_target.Acquire(creature);              // before the state's handler
//   if (Creature* target = m_target.Get(creature)) ...
//   m_target.Clear();                        // tamed: nobody to hunt

#include "Game/World/GameObjectId.h"

class Creature;
class GameObject;

class TargetAcquisition
{
public:
    // Keeps a live target; otherwise takes the first player character (none without one).
    void Acquire(const GameObject* owner);
    void Clear() { m_targetId = InvalidGameObjectId; }

    // The target while it lives in the owner's world; null otherwise.
    Creature* Get(const GameObject* owner) const;
    bool Is(const GameObject* owner, const GameObject* object) const;
    bool HasTarget() const { return m_targetId != InvalidGameObjectId; }
    GameObjectId GetTargetId() const { return m_targetId; }
    void SetTargetId(GameObjectId id) { m_targetId = id; }

private:
    GameObjectId m_targetId = InvalidGameObjectId;
};

#pragma once
// Two creatures that bumped into each other during a physics step: the normal impulse of
// all their contacts is summed, and after the step each creature is told of the other and
// of the same total.

#include "Box2D/CollisionEvent.h"
#include "Game/GameObject/GameObject.h"

class Creature;
class GameWorld;

class CreatureCollisionEvent : public CollisionEvent
{
public:
    // The first contact's first normal impulse starts the total.
    CreatureCollisionEvent(Creature* creatureA, Creature* creatureB, float impulse);
    ~CreatureCollisionEvent() override {}

    // Adds the contact's first normal impulse (either fixture order).
    void AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped) override;
    // When the total is not 0: A's OnCreatureCollision (B, total), then B's (A, total). A
    // creature that left the world since the step is not called, nor told of.
    void Process() override;

    Creature* GetCreatureA() const { return m_creatureA; }
    Creature* GetCreatureB() const { return m_creatureB; }
    float GetTotalImpulse() const { return m_totalImpulse; }

private:
    CreatureCollisionEvent(const CreatureCollisionEvent&) = delete;
    CreatureCollisionEvent& operator=(const CreatureCollisionEvent&) = delete;

    // Whether the creature may still be called: its world (noted when the event was made;
    // the pointer itself is not followed) still holds it, or it had none.
    static bool IsStillThere(GameWorld* world, Creature* creature, GameObjectId id);

    Creature* m_creatureA;
    Creature* m_creatureB;
    GameWorld* m_worldA;
    GameWorld* m_worldB;
    GameObjectId m_idA;
    GameObjectId m_idB;
    float m_totalImpulse;
};

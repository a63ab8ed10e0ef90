#pragma once
// What a giant squid wants: every frame its AI chooses where the squid swims, where its
// tentacle side points, when it jets and where its tentacles strike. The squid carries that
// out; the AI decides nothing else. Built by class name from the squid file's "AI" table
// (CreatureBehaviourClasses::CreateSquidAI), owned and cloned by its squid, which hands
// itself over at initialisation.
//
//   AI = { objectType = "NormalSquidAI", maxSightRange = 150, ... }

struct ContactReport;
class Creature;
class GiantSquid;
struct HitInfo;

class SquidAI
{
public:
    SquidAI() {}
    virtual ~SquidAI() {}

    virtual SquidAI* Clone() const = 0;
    virtual void SetOwner(GiantSquid* squid) { m_owner = squid; }
    virtual void Update(float dt) = 0;
    // Whether the AI drives its squid by itself (every squid AI does).
    virtual bool IsSelfDriven() const = 0;
    virtual bool IsAttacking() const = 0;
    // Told of a hit before its damage is applied.
    virtual void OnDamaged(const HitInfo& hit) = 0;
    // Contacts of the squid's body fixtures (not of its tentacles).
    virtual void OnContact(const ContactReport& contact) = 0;
    virtual void OnCreatureCollision(Creature* other, float impulse) = 0;
    // Turns the squid's move direction back from the edges of the current area; nothing in
    // an AI that does not steer by the area.
    virtual void KeepInArea() {}

    GiantSquid* GetOwner() const { return m_owner; }

protected:
    SquidAI(const SquidAI&) = default;

    GiantSquid* m_owner = nullptr;

private:
    SquidAI& operator=(const SquidAI&) = delete;
};

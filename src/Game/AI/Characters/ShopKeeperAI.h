#pragma once
// The behaviour of a shopkeeper: it only looks at the player's head, and turns to the player
// once the head is more than a unit away sideways (no turning back and forth while the
// player stands at the counter). Read like an NPCAI, whose keys it accepts.
//
//   objectType = "ShopKeeperAI"

#include "Game/AI/Characters/NPCAI.h"

class ShopKeeperAI : public NPCAI
{
public:
    explicit ShopKeeperAI(ScriptTableAccessor& table) : NPCAI(table) {}
    ShopKeeperAI(const ShopKeeperAI& other) : NPCAI(other) {}
    ~ShopKeeperAI() override {}

    BaseAI* Clone() const override;
    void Update(float dt) override;

    // The least sideways distance at which it turns to the player.
    static constexpr float TurnDistance = 1.0f;

private:
    ShopKeeperAI& operator=(const ShopKeeperAI&) = delete;
    Vector3 m_headPoint;
    bool m_seen = false;
};

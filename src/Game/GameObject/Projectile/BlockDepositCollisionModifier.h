#pragma once
// Leaves a block where the projectile strikes a grid: the empty cell in front of the hit
// surface becomes normalBlockToCreateOnCollision and the projectile stops without damage.
// Where no block can go (the cell is taken or outside the grid, spikes below when not
// allowed, a surface not facing up when only upward surfaces take deposits) the projectile
// hits as usual.
//
//   collisionModifier = { objectType = "BlockDepositCollisionModifier",
//                         normalBlockToCreateOnCollision = "DirtType",
//                         onlyDepositOnUpwardsSurfaces = true, allowDepositOnSpikes = false }

#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"

#include <cstdint>

class ScriptTableAccessor;

class BlockDepositCollisionModifier : public ProjectileCollisionModifier
{
public:
    // "normalBlockToCreateOnCollision", "islandBlockToCreateOnCollision" (block type names,
    // empty by default), "onlyDepositOnUpwardsSurfaces" (false), "allowDepositOnSpikes"
    // (true).
    explicit BlockDepositCollisionModifier(ScriptTableAccessor& table);
    BlockDepositCollisionModifier(const BlockDepositCollisionModifier& other);
    ~BlockDepositCollisionModifier() override {}

    ProjectileCollisionModifier* Clone() const override;
    void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point, const Vector3& normal,
                        bool* continueDefault, bool* stop) override;

    uint8_t GetNormalBlock() const { return m_normalBlock; }
    uint8_t GetIslandBlock() const { return m_islandBlock; }

private:
    uint8_t m_normalBlock;
    // Kept with the settings; deposits use the normal block.
    uint8_t m_islandBlock;
    bool m_onlyUpwards = false;
    bool m_allowOnSpikes = true;
};

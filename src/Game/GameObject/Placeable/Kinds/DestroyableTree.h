#pragma once
// A tree (or anything that falls apart the same way) standing on a block grid. When it
// breaks it plays its destroy sound, and unless it is removed outright every cell it
// covers drops the tree's loot and, by chance, shows the destroy effect of its per-cell
// effects; then it breaks as any placeable does (which may drop its loot once more).
//
// A 2 x 3 tree broken by damage asks for its loot seven times: once a cell, once from the
// placeable's own break. Its loot table is tuned with that in mind.

#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class DestroyableTree : public PlaceableObject
{
public:
    // The placeable's keys, then "perCellDamageEffects" (a table with "hitEffect" and
    // "destroyEffect", optional), "perCellDamageProb" (required, default 0.5) and
    // "destroySound" (an audio event name, required).
    explicit DestroyableTree(ScriptTableAccessor& table);
    DestroyableTree(const DestroyableTree& other);
    ~DestroyableTree() override {}

    GameObject* Clone() const override;
    void Break(int32_t mode) override;

    const DamageGameEffects& GetPerCellDamageEffects() const { return m_perCellDamageEffects; }
    float GetPerCellDamageProb() const { return m_perCellDamageProb; }
    const AudioGUID& GetDestroySound() const { return m_destroySound; }

    // The point of a cell where its loot and effect appear: the cell's centre moved by the
    // grid's collision offset and by the offset the island's pictures are drawn at.
    static Vector3 CellEffectPoint(const BlockGridObject& grid, const IntVector2& cell);

private:
    DestroyableTree& operator=(const DestroyableTree&) = delete;

    // Every cell of the tree's footprint that still holds one of its cells: loot, and by
    // chance the destroy effect.
    void BreakCells();

    DamageGameEffects m_perCellDamageEffects;
    float m_perCellDamageProb = 0.5f;
    AudioGUID m_destroySound;
};

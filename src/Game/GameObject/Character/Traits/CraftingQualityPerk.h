#pragma once
// Lets the character craft up to a quality (1 quality, 2 master-craft); a higher quality
// already granted stays.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

#include <cstdint>

class CraftingQualityPerk : public CharacterPerk
{
public:
    explicit CraftingQualityPerk(int32_t level) : m_level(level) {}
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    int32_t GetLevel() const { return m_level; }

private:
    int32_t m_level;
};

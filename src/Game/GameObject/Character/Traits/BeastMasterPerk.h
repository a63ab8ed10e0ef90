#pragma once
// Lets the character tame beasts up to a size (BeastTamingSize); a higher level already
// granted stays.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

#include <cstdint>

class BeastMasterPerk : public CharacterPerk
{
public:
    explicit BeastMasterPerk(int32_t level) : m_level(level) {}
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    int32_t GetLevel() const { return m_level; }

private:
    int32_t m_level;
};

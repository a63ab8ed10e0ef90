#pragma once
// A quest reward of items: a pickup of the item falls at each player character's centre.
// The amount is capped at the item's stack maximum, never split over several pickups.

#include "Game/Quest/QuestReward.h"

#include <string>

class QuestRewardLoot : public QuestReward
{
public:
    QuestRewardLoot() : QuestReward(QuestRewardType_Loot) {}
    QuestRewardLoot(const std::wstring& itemName, int32_t amount)
        : QuestReward(QuestRewardType_Loot), m_itemName(itemName), m_amount(amount)
    {
    }
    ~QuestRewardLoot() override {}

    // An item the factory does not know gives nothing (the factory reports the name).
    void Give() override;
    // The item name (wide text), then the amount (int32).
    void Serialize(OutputArchive& archive) override;
    void Unserialize(InputArchive& archive) override;

    const std::wstring& GetItemName() const { return m_itemName; }
    int32_t GetAmount() const { return m_amount; }

private:
    std::wstring m_itemName;
    int32_t m_amount = 0;
};

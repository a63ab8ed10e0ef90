#pragma once
// A quest reward of money, added to each player character's inventory.

#include "Game/Quest/QuestReward.h"

class QuestRewardMoney : public QuestReward
{
public:
    QuestRewardMoney() : QuestReward(QuestRewardType_Money) {}
    explicit QuestRewardMoney(int32_t amount) : QuestReward(QuestRewardType_Money), m_amount(amount) {}
    ~QuestRewardMoney() override {}

    void Give() override;
    // The amount (int32).
    void Serialize(OutputArchive& archive) override;
    void Unserialize(InputArchive& archive) override;

    int32_t GetAmount() const { return m_amount; }

private:
    int32_t m_amount = 0;
};

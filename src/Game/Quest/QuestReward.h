#pragma once
// What a quest pays when it is completed. Each reward kind has a type id, which the save
// writes before the reward's own record.

#include <cstdint>

class InputArchive;
class OutputArchive;

enum QuestRewardType : int32_t
{
    QuestRewardType_Loot = 0,
    QuestRewardType_Money = 1
};

class QuestReward
{
public:
    virtual ~QuestReward() {}

    QuestRewardType GetType() const { return m_type; }

    // Pays the reward to every player character of the played world.
    virtual void Give() = 0;
    virtual void Serialize(OutputArchive& archive) { (void)archive; }
    virtual void Unserialize(InputArchive& archive) { (void)archive; }

protected:
    explicit QuestReward(QuestRewardType type) : m_type(type) {}

private:
    QuestReward(const QuestReward&) = delete;
    QuestReward& operator=(const QuestReward&) = delete;

    QuestRewardType m_type;
};

#pragma once
// The quests' chunk of a full save, registered with the world by the flow: the quest
// manager's state, or the empty chunk where there is no manager (tools, tests). The quests
// read are kept aside and replace the manager's only when the whole file was sound.

#include "Game/Quest/QuestManager.h"
#include "Game/World/WorldSaveSection.h"

class QuestSaveSection : public WorldSaveSection
{
public:
    QuestSaveSection() {}
    ~QuestSaveSection() override {}

    SerialProperty GetTag() const override { return SerialProperty::QuestManager; }
    void Save(OutputArchive& archive) override;
    // Without a manager no quest kind is known: only a chunk without quests is taken.
    bool Read(InputArchive& archive) override;
    void Apply() override;
    void Discard() override;

private:
    QuestSaveSection(const QuestSaveSection&) = delete;
    QuestSaveSection& operator=(const QuestSaveSection&) = delete;

    QuestManager::SavedState m_read;
};

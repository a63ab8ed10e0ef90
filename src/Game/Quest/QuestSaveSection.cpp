#include "Game/Quest/QuestSaveSection.h"

void QuestSaveSection::Save(OutputArchive& archive)
{
    if (QuestManager* quests = QuestManager::Find())
        quests->Serialize(archive);
    else
        QuestManager::SerializeEmpty(archive);
}

bool QuestSaveSection::Read(InputArchive& archive)
{
    m_read = QuestManager::SavedState();
    return QuestManager::ReadSavedState(archive, m_read);
}

void QuestSaveSection::Apply()
{
    if (QuestManager* manager = QuestManager::Find())
        manager->ApplySavedState(m_read);
    Discard();
}

void QuestSaveSection::Discard()
{
    m_read = QuestManager::SavedState();
}

/*
 * Carries the quests through a save and a load in two phases: Read only fills m_read, and Apply
 * later hands it to the quest manager, or Discard drops it.
 */
#include "Game/Quest/QuestSaveSection.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Assert.h"

void QuestSaveSection::Save(OutputArchive& archive)
{
    if (QuestManager* quests = QuestManager::Find())
        quests->Serialize(archive);
    else
        QuestManager::SerializeEmpty(archive);
}

bool QuestSaveSection::Read(InputArchive& archive)
{
    m_read.Clear();
    if (QuestManager* manager = QuestManager::Find())
        return manager->ReadSavedState(archive, m_read);
    // These three reads consume the chunk's two names and its quest count, in that order.
    archive.ReadWString(m_read.sectionName);
    archive.ReadWString(m_read.activeQuestName);
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk || count != 0)
    {
        LogError(L"Quest manager: the saved quests cannot be read without the quest manager.");
        return false;
    }
    return true;
}

void QuestSaveSection::Apply()
{
    if (QuestManager* manager = QuestManager::Find())
        manager->ApplySavedState(m_read);
    // Emptied after use, so a second Apply cannot bring back the same quests.
    Discard();
}

void QuestSaveSection::Discard()
{
    m_read.Clear();
    m_read.sectionName.clear();
    m_read.activeQuestName.clear();
}

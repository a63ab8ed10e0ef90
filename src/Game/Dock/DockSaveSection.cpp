#include "Game/Dock/DockSaveSection.h"

void DockSaveSection::Save(OutputArchive& archive)
{
    if (DockManager* docks = DockManager::Find())
    {
        docks->Save(archive);
    }
    else
    {
        DockManager::SaveEmpty(archive);
    }
}

bool DockSaveSection::Read(InputArchive& archive)
{
    m_read = DockManager::SavedState();
    return DockManager::ReadSavedState(archive, m_read);
}

void DockSaveSection::Apply()
{
    if (DockManager* manager = DockManager::Find())
        manager->ApplySavedState(m_read);
    Discard();
}

void DockSaveSection::Discard()
{
    m_read = DockManager::SavedState();
}

/*
 * Loading is split in two: Read parses the chunk into m_read, CheckFiles tests the ship files held
 * there, and Apply alone touches the dock manager, whose live cache is emptied at that point.
 * CheckFiles and Apply therefore need a preceding Read.
 */
#include "Game/Dock/DockSaveSection.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Assert.h"
#include "Game/World/WorldArchive.h"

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
    // Releases the file bytes, also when there was no manager to take them.
    Discard();
}

void DockSaveSection::Discard()
{
    m_read = DockManager::SavedState();
}

bool DockSaveSection::CheckFiles(WorldArchive& archive)
{
    for (const SavedFile& file : m_read.files)
    {
        // A cache file the writer could not read is written empty: its slot stays taken
        // and its ship is never loaded.
        if (file.bytes.empty())
            continue;
        MemoryInputArchive bytes(file.bytes.data(), static_cast<int32_t>(file.bytes.size()));
        ShipCacheHeader header;
        if (!DockManager::ReadHeader(bytes, header) || header.version != DockManager::CacheVersion)
        {
            LogError(L"Dock manager: the saved ship file '%s' has no sound header.", file.name);
            return false;
        }
        int32_t count = 0;
        // Continues in the same archive, just behind the header ReadHeader consumed. A file
        // holding zero or two objects fails, since one slot stands for one airship.
        if (!archive.CheckObjects(bytes, count) || count != 1)
        {
            LogError(L"Dock manager: the saved ship file '%s' is damaged.", file.name);
            return false;
        }
    }
    return true;
}

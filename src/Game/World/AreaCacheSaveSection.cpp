/*
 * Moves the cached area files between the area cache and a full save. Loading is staged: Read only
 * fills m_read, CheckFiles tries out what was read, and Apply hands it to the manager or Discard
 * drops it. CheckFiles has to come before Apply, which leaves m_read empty.
 */
#include "Game/World/AreaCacheSaveSection.h"

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/GameObjectId.h"
#include "Game/World/WorldArchive.h"
#include "Platform/FileSystem.h"

void AreaCacheSaveSection::Save(OutputArchive& archive)
{
    if (AreaCacheManager* cache = AreaCacheManager::Find())
        cache->Serialize(archive);
    else
        AreaCacheManager::SerializeEmpty(archive);
}

bool AreaCacheSaveSection::Read(InputArchive& archive)
{
    m_read.clear();
    return AreaCacheManager::ReadSavedState(archive, m_read);
}

void AreaCacheSaveSection::Apply()
{
    if (AreaCacheManager* manager = AreaCacheManager::Find())
        manager->ApplySavedState(m_read);
    Discard();
}

// Swapping with an empty temporary gives the capacity back at once, where clear() would keep it
// allocated.
void AreaCacheSaveSection::Discard()
{
    // The files' bytes go with the vector's memory.
    Vector<SavedFile>().swap(m_read);
}

bool AreaCacheSaveSection::CheckFiles(WorldArchive& archive)
{
    AreaCacheManager* manager = AreaCacheManager::Find();
    if (!manager || manager->GetCacheFolder().empty())
        return true;
    // One working name serves every file in turn. Failures leave the loop by break, not return, so
    // the removal after it runs for them too.
    const std::wstring working = manager->GetCacheFolder() + L"SavedAreaCheck.tmp";
    bool sound = true;
    for (const SavedFile& file : m_read)
    {
        if (Platform::ReplaceFileAtomically(working, file.bytes.data(), file.bytes.size()) !=
            Platform::FileReplaceResult::Replaced)
        {
            LogError(L"Area cache: could not write '%s'.", working);
            sound = false;
            break;
        }
        CompressedFileInputArchive bytes(working.c_str());
        // Opening may change LastFileError, so the value from before is put back and this trial
        // leaves no trace in it.
        const int32_t pending = LastFileError;
        const bool opened = bytes.Open();
        LastFileError = pending;
        ArchiveHeader header;
        int32_t count = 0;
        // A nextId of MaxArchivedGameObjectId + 1 still passes; one higher, or a negative one,
        // does not.
        if (!opened || !header.Read(bytes) ||
            (header.version != CurrentArchiveVersion && header.version != OldestKnownArchiveVersion) ||
            header.nextId < 0 || header.nextId > MaxArchivedGameObjectId + 1)
        {
            LogError(L"Area cache: the saved file '%s' is not a whole cached area.", file.name);
            sound = false;
            break;
        }
        bytes.SetVersion(header.version);
        if (!archive.CheckObjects(bytes, count))
        {
            LogError(L"Area cache: the saved file '%s' is damaged.", file.name);
            sound = false;
            break;
        }
    }
    Platform::RemoveFile(working);
    return sound;
}

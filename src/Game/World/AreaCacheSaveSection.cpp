#include "Game/World/AreaCacheSaveSection.h"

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

void AreaCacheSaveSection::Discard()
{
    // The files' bytes go with the vector's memory.
    Vector<SavedFile>().swap(m_read);
}

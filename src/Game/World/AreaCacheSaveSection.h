#pragma once
// The area cache's chunk of a full save, registered with the world by the flow: the
// cached area files, or the empty chunk where there is no cache (tools, tests).

#include "Game/World/AreaCacheManager.h"
#include "Game/World/WorldSaveSection.h"

class AreaCacheSaveSection : public WorldSaveSection
{
public:
    AreaCacheSaveSection() {}
    ~AreaCacheSaveSection() override {}

    SerialProperty GetTag() const override { return SerialProperty::AreaCacheManager; }
    void Save(OutputArchive& archive) override;
    bool Read(InputArchive& archive) override;
    void Apply() override;
    void Discard() override;
    // Each cached area read as the world reads it when the area is entered: a whole
    // stream, the archive header, and whole object records (WorldArchive::CheckObjects).
    // The stream is inflated from a working file in the cache folder; without a cache
    // nothing is kept, and nothing is looked at.
    bool CheckFiles(WorldArchive& archive) override;

private:
    AreaCacheSaveSection(const AreaCacheSaveSection&) = delete;
    AreaCacheSaveSection& operator=(const AreaCacheSaveSection&) = delete;

    Vector<SavedFile> m_read;
};

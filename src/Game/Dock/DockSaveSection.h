#pragma once
// The docks' chunk of a full save, registered with the world by the flow: the dock
// manager's state, or the chunk of empty docks where there is no manager (tools, tests).

#include "Game/Dock/DockManager.h"
#include "Game/World/WorldSaveSection.h"

class DockSaveSection : public WorldSaveSection
{
public:
    DockSaveSection() {}
    ~DockSaveSection() override {}

    SerialProperty GetTag() const override { return SerialProperty::DockManager; }
    void Save(OutputArchive& archive) override;
    bool Read(InputArchive& archive) override;
    void Apply() override;
    void Discard() override;
    // Each ship file read: its header, of the cache's version, and then one whole object
    // record (WorldArchive::CheckObjects), as DockManager::LoadShipFromRecord reads it.
    bool CheckFiles(WorldArchive& archive) override;

private:
    DockSaveSection(const DockSaveSection&) = delete;
    DockSaveSection& operator=(const DockSaveSection&) = delete;

    DockManager::SavedState m_read;
};

#pragma once
// An area's archive properties AreaDescriptor, StartupScript, IslandStamps, DockInfo and
// BlockProcessor in front of the grid's own. The area's operations of the same names
// forward here (see WorldArea).

#include "Game/GameObject/SerialProperty.h"

class InputArchive;
class OutputArchive;
class WorldArea;

class WorldAreaArchive
{
public:
    explicit WorldAreaArchive(WorldArea& area) : m_area(area) {}
    WorldAreaArchive(const WorldAreaArchive&) = delete;
    WorldAreaArchive& operator=(const WorldAreaArchive&) = delete;

    void RegisterProperties();
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property);
    void UnserializeProperty(InputArchive& archive, SerialProperty property);

private:
    bool ReadIslandStampsProperty(InputArchive& archive);
    bool ReadBlockProcessorProperty(InputArchive& archive);

    WorldArea& m_area;
};

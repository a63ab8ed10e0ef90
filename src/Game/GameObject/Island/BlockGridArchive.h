#pragma once
// A block grid's properties in an archive (saves and area caches), in the order
// RegisterProperties gives them: AreaInfo (the blocks file and the protected flag), Blocks
// (size, centre, the cells and the placeable slot of every cell as raw words), GasGrid,
// Placeables (each slot's placeable as a serialised object) and RoomOccluders. Each
// record read is checked before it is used: a corrupt one is reported, marks the load
// failed and ends the reading of that archive. After loading, PostLoad rebuilds the
// derived state and puts the placeables back on the grid. The grid's archive overrides
// forward here; callers reach the rest through BlockGridObject::GetGridArchive.

#include "Game/GameObject/SerialProperty.h"

class BlockGridObject;
class InputArchive;
class OutputArchive;

class BlockGridArchive
{
public:
    explicit BlockGridArchive(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridArchive(const BlockGridArchive&) = delete;
    BlockGridArchive& operator=(const BlockGridArchive&) = delete;

    // Appends the grid's own property tags (the physical object's follow them).
    void RegisterProperties();
    // False when the property is not one of the grid's own.
    bool SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property);
    bool UnserializeProperty(InputArchive& archive, SerialProperty property);
    void PostLoad();
    // Set when a record of this grid was found corrupt while loading; the rest of that
    // archive was not read.
    bool HasLoadFailed() const { return m_loadFailed; }
    // Set while the gas grid property is read (the grid's CreateGasGrid then leaves the
    // cells unfilled).
    bool IsReadingGasGrid() const { return m_readingGasGrid; }
    // Marks the load failed and stops reading the archive: the rest of a corrupt record
    // cannot be trusted. Also for a subclass's archive readers.
    void FailLoad(InputArchive& archive);

private:
    // Each reports and gives false on a corrupt record.
    bool ReadBlocksProperty(InputArchive& archive);
    bool ReadPlaceablesProperty(InputArchive& archive);
    bool ReadRoomOccludersProperty(InputArchive& archive);
    bool ReadGasGridProperty(InputArchive& archive);

    BlockGridObject& m_grid;
    bool m_loadFailed = false;
    bool m_readingGasGrid = false;
};

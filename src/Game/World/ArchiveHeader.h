#pragma once
// The 16 bytes that open every world archive (a save game or a cached area), written and
// read as one block: the format version, the world's next object id and the world map's
// current area when the file was written.

#include <cstdint>

class InputArchive;
class OutputArchive;

// The format written now. Version 44 added the world map's gas depth at the end of its
// chunk; version 43 files are read as well.
constexpr int32_t CurrentArchiveVersion = 44;
constexpr int32_t OldestKnownArchiveVersion = 43;
constexpr int32_t FirstArchiveVersionWithGasDepth = 44;

struct ArchiveHeader
{
    static constexpr int32_t Size = 16;

    int32_t version = CurrentArchiveVersion;
    int32_t nextId = 0;
    int32_t areaX = 0;
    int32_t areaY = 0;

    void Write(OutputArchive& archive) const;
    // Reads the block over the fields; false (fields unchanged) when the archive holds
    // fewer than 16 bytes from its position.
    bool Read(InputArchive& archive);
    // The fields from the block as it stands in a file.
    void ReadBytes(const unsigned char bytes[Size]);
};

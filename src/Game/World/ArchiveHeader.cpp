/*
 * Converts the world archive header between its four fields and a fixed 16-byte block. Write and
 * Read move that block through an archive in one piece, and Read shares ReadBytes with callers
 * that already hold the bytes.
 */
#include "Game/World/ArchiveHeader.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"

namespace
{
constexpr int32_t HeaderSize = ArchiveHeader::Size;

void PutInt32(unsigned char* bytes, int32_t value)
{
    // Shifting an unsigned value fixes the order as lowest byte first on every machine: 44 becomes
    // 2C 00 00 00.
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

int32_t GetInt32(const unsigned char* bytes)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}
} // namespace

void ArchiveHeader::Write(OutputArchive& archive) const
{
    unsigned char bytes[HeaderSize];
    PutInt32(bytes, version);
    PutInt32(bytes + 4, nextId);
    PutInt32(bytes + 8, areaX);
    PutInt32(bytes + 12, areaY);
    archive.Write(bytes, HeaderSize);
}

bool ArchiveHeader::Read(InputArchive& archive)
{
    int32_t position = archive.Tell();
    int32_t size = archive.Size();
    // The fields are assigned only after this check and the status check below, so a failed Read
    // leaves them alone.
    if (archive.GetStatus() != ArchiveOk || size - position < HeaderSize)
        return false;
    unsigned char bytes[HeaderSize];
    archive.Read(bytes, HeaderSize);
    if (archive.GetStatus() != ArchiveOk)
        return false;
    ReadBytes(bytes);
    return true;
}

void ArchiveHeader::ReadBytes(const unsigned char bytes[Size])
{
    version = GetInt32(bytes);
    nextId = GetInt32(bytes + 4);
    areaX = GetInt32(bytes + 8);
    areaY = GetInt32(bytes + 12);
}

#pragma once
// World archives in tests: byte tables written from the format, files inflated back to
// their archive bytes, and a world whose objects save a position and a rotation.

#include "GameObjectTestSupport.h"

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/WorldMap.h"

#include <cstring>
#include <string>

// Little-endian bytes as the archives write them.
struct ByteTable
{
    std::string bytes;

    ByteTable& I32(int32_t value)
    {
        uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    ByteTable& U8(uint8_t value)
    {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    ByteTable& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return I32(static_cast<int32_t>(bits));
    }
    // An ASCII text as a wide string: count, then UTF-16 units.
    ByteTable& W(const std::string& ascii)
    {
        I32(static_cast<int32_t>(ascii.size()));
        for (char c : ascii)
        {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        return *this;
    }
    ByteTable& Raw(const std::string& more)
    {
        bytes += more;
        return *this;
    }
};

// The chunks of a full save made without any map, quest, dock or cache content. A map
// generated without a configuration file has no current area (-1, -1).
inline ByteTable& EmptySections(ByteTable& t, int32_t gasDepth = 0, int32_t current = 0, int32_t seed = 0)
{
    // World map: seed, no landmarks, 0 x 0, no special areas, no special current area,
    // the current coordinates, no start assigned, the gas depth.
    t.I32(49).I32(seed).I32(0).I32(0).I32(0).I32(0).W("").I32(current).I32(current).U8(0).I32(gasDepth);
    // Quests: no section, no active quest, no quests.
    t.I32(48).W("").W("").I32(0);
    // Docks: slot hint, dock id, no exchange, parked area (-1, -1), position, dock id -1, no files.
    t.I32(54).I32(0).I32(0).U8(0).I32(-1).I32(-1).F32(0.0f).F32(0.0f).F32(0.0f).I32(-1).I32(0);
    // Area cache: no files.
    t.I32(55).I32(0);
    return t;
}

// The archive bytes of a compressed file; empty when it does not inflate whole.
inline std::string InflateFile(const std::string& path)
{
    CompressedFileInputArchive archive(NarrowToWide(path).c_str());
    if (!archive.Open())
        return std::string();
    LastFileError = 0;
    std::string bytes(static_cast<size_t>(archive.Size()), '\0');
    if (!bytes.empty())
        archive.Read(&bytes[0], static_cast<int32_t>(bytes.size()));
    return bytes;
}

inline bool DeflateToFile(const std::string& path, const std::string& bytes)
{
    return CompressBufferToFile(NarrowToWide(path).c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Saves its position under Position and its rotation under Rotation.
class SavedThing : public TestObject
{
public:
    explicit SavedThing(ScriptTableAccessor& table) : TestObject(table) {}
    SavedThing(const SavedThing& other) : TestObject(other) {}

    GameObject* Clone() const override { return ENGINE_NEW SavedThing(*this); }
    void PostLoad() override { ++postLoads; }

    void RegisterProperties() override
    {
        AddProperty(SerialProperty::Position);
        AddProperty(SerialProperty::Rotation);
        SerializeObject::RegisterProperties();
    }
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override
    {
        if (property == SerialProperty::Position)
            archive.WriteVector3(GetPosition());
        else if (property == SerialProperty::Rotation)
            archive.WriteFloat(GetRotation());
        else
            SerializeObject::SerializeProperty(saveKind, archive, property);
    }
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override
    {
        if (property == SerialProperty::Position)
        {
            Vector3 position;
            archive.ReadVector3(position);
            SetPosition(position);
        }
        else if (property == SerialProperty::Rotation)
        {
            SetRotation(archive.ReadFloat());
        }
        else
        {
            SerializeObject::UnserializeProperty(archive, property);
        }
    }

    int postLoads = 0;
};

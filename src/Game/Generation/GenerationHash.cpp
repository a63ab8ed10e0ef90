#include "Game/Generation/GenerationHash.h"

#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace
{
void AppendBits(std::string& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    out.append(reinterpret_cast<const char*>(&bits), sizeof(bits));
}
} // namespace

uint64_t GenerationHash::AddBytes(uint64_t hash, const void* bytes, size_t count)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t GenerationHash::HashCells(const WorldArea& area)
{
    uint64_t hash = Start;
    const int32_t size[2] = {area.GetWidth(), area.GetHeight()};
    hash = AddBytes(hash, size, sizeof(size));
    for (int32_t y = 0; y < size[1]; ++y)
    {
        for (int32_t x = 0; x < size[0]; ++x)
        {
            const uint32_t value = area.GetBlockInstance(IntVector2(x, y)).GetValue();
            hash = AddBytes(hash, &value, sizeof(value));
        }
    }
    return hash;
}

std::string GenerationHash::DescribeObject(const GameObject& object)
{
    std::string record = typeid(object).name();
    record.push_back('\0');
    for (wchar_t c : object.GetObjectFile())
    {
        const uint32_t unit = static_cast<uint32_t>(c);
        record.append(reinterpret_cast<const char*>(&unit), sizeof(unit));
    }
    record.push_back('\0');
    const Vector3 position = object.GetPosition();
    AppendBits(record, position.x);
    AppendBits(record, position.y);
    AppendBits(record, position.z);
    AppendBits(record, object.GetRotation());
    return record;
}

uint64_t GenerationHash::HashObjects(const GameWorld& world, const WorldArea& area)
{
    uint64_t hash = Start;
    for (const IslandStamp* stamp : area.GetIslandStamps())
    {
        const std::string record = DescribeObject(*stamp);
        hash = AddBytes(hash, record.data(), record.size());
    }
    // The world's lists are ordered by id or by arrival; sorting the records leaves the
    // ids out.
    Vector<std::string> records;
    for (const auto& entry : world.GetObjects())
        if (entry.second && entry.second != &area && !entry.second->IsDestroyed())
            records.push_back(DescribeObject(*entry.second));
    for (const GameObject* scenery : world.GetScenery())
        if (scenery)
            records.push_back(DescribeObject(*scenery));
    std::sort(records.begin(), records.end());
    for (const std::string& record : records)
        hash = AddBytes(hash, record.data(), record.size());
    return hash;
}

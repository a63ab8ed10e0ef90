/*
 * Turns a generated area into two hashes. The cell hash feeds the size and cell values straight
 * into the running hash, while the object hash first builds a byte record for each object and
 * placeable, sorts those records and then feeds them in. The records are binary strings with zero
 * bytes inside, so they must be handled by size and not as C strings. Changing the fields, their
 * order or their encoding changes the hashes.
 */
#include "Game/Generation/GenerationHash.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace
{
// Copies the exact bits, so no rounding hides a difference; 0.0 and -0.0 give different records.
void AppendBits(std::string& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    out.append(reinterpret_cast<const char*>(&bits), sizeof(bits));
}

void AppendInteger(std::string& out, int32_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void AppendWide(std::string& out, const std::wstring& text)
{
    for (wchar_t c : text)
    {
        // Widening each unit to 32 bits makes the record independent of whether wchar_t takes two
        // or four bytes, except for characters that need a surrogate pair.
        const uint32_t unit = static_cast<uint32_t>(c);
        out.append(reinterpret_cast<const char*>(&unit), sizeof(unit));
    }
    out.push_back('\0');
}

// The records of the placeables a grid holds, each led by a mark that keeps them apart from
// the objects' records.
void AppendPlaceableRecords(const BlockGridObject& grid, Vector<std::string>& records)
{
    // Empty slots are skipped and slot order does not matter, as the caller sorts the records. The
    // zero is appended as a character of its own, which a longer literal would lose when converted
    // to a string.
    for (const PlaceableObject* placeable : grid.GetPlaceableSlots().GetSlots())
        if (placeable)
            records.push_back(std::string("placeable") + '\0' + GenerationHash::DescribePlaceable(*placeable));
}
} // namespace

// Takes the hash so far and returns the new one, so calls can be chained: adding "a" and then "b"
// equals adding "ab". The multiplication wraps modulo 2 to the 64th, which unsigned arithmetic
// defines.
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
    // The size goes in first, so a 2 by 3 area and a 3 by 2 area with the same run of cells still
    // feed different bytes.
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
    // The name follows the compiler's own spelling, so records from different compilers need not
    // match.
    std::string record = typeid(object).name();
    record.push_back('\0');
    AppendWide(record, object.GetObjectFile());
    const Vector3 position = object.GetPosition();
    AppendBits(record, position.x);
    AppendBits(record, position.y);
    AppendBits(record, position.z);
    AppendBits(record, object.GetRotation());
    return record;
}

std::string GenerationHash::DescribePlaceable(const PlaceableObject& placeable)
{
    std::string record = typeid(placeable).name();
    record.push_back('\0');
    AppendWide(record, placeable.GetObjectFile());
    AppendWide(record, placeable.GetItemName());
    AppendInteger(record, placeable.GetBottomLeftCoords().x);
    AppendInteger(record, placeable.GetBottomLeftCoords().y);
    AppendInteger(record, placeable.GetNumCellsX());
    AppendInteger(record, placeable.GetNumCellsY());
    AppendInteger(record, placeable.GetRotationIndex());
    AppendBits(record, placeable.GetNormal().x);
    AppendBits(record, placeable.GetNormal().y);
    AppendInteger(record, placeable.GetHealthState());
    AppendBits(record, placeable.GetHitPoints());
    // Each flag becomes one character in a fixed place, so flags cannot be mistaken for one
    // another; a new one belongs at a chosen spot and changes every placeable's record.
    const bool flags[] = {placeable.IsRightFacing(), placeable.IsGenerated(), placeable.IsPartOfRuin(),
                          placeable.IsLootSpawned(), placeable.IsDestroyed()};
    for (bool flag : flags)
        record.push_back(flag ? '1' : '0');
    return record;
}

uint64_t GenerationHash::HashObjects(const GameWorld& world, const WorldArea& area)
{
    uint64_t hash = Start;
    // Stamps enter unsorted and before everything else, so swapping two differing stamps changes
    // the hash.
    for (const IslandStamp* stamp : area.GetIslandStamps())
    {
        const std::string record = DescribeObject(*stamp);
        hash = AddBytes(hash, record.data(), record.size());
    }
    // The world's lists are ordered by id or by arrival; sorting the records leaves the
    // ids out.
    Vector<std::string> records;
    // The area's placeables are gathered here because the loop below skips the area itself.
    AppendPlaceableRecords(area, records);
    // Null entries and destroyed objects are left out, while a destroyed placeable stays in with
    // its flag set.
    for (const auto& entry : world.GetObjects())
        if (entry.second && entry.second != &area && !entry.second->IsDestroyed())
        {
            records.push_back(DescribeObject(*entry.second));
            // A grid among them (a ship, another island) brings its placeables.
            if (const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(entry.second))
                AppendPlaceableRecords(*grid, records);
        }
    for (const GameObject* scenery : world.GetScenery())
        if (scenery)
            records.push_back(DescribeObject(*scenery));
    // Equal records end up side by side and are all kept, so two identical objects hash
    // differently from one.
    std::sort(records.begin(), records.end());
    for (const std::string& record : records)
        hash = AddBytes(hash, record.data(), record.size());
    return hash;
}

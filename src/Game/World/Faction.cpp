/*
 * Stores one relation per faction and resolves inherited ones by walking from the record to the
 * manager's preset of its faction, then to that preset's own parent. GetRelation returns the first
 * relation set on the way, while IsHostileTo and IsFriendlyTo go through Walk, which also compares
 * the asked faction with each parent. Copying resolves inheritance, but saving writes the stored
 * values as they are, so an inherited relation is still inherited after loading.
 */
#include "Game/World/Faction.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/World/FactionManager.h"

namespace
{
// The position of a name is its FactionType value, so the order must follow the enum.
const char* const FactionNames[] = {"Neutral", "Player",     "Cultist", "Whalers",    "SkyWhales",
                                    "Shaug",   "Aggressive", "Invalid", "NumFactions"};
// One more than FactionCount: "NumFactions" can be converted both ways, although IsFaction rejects
// its value 8.
constexpr int32_t FactionNameCount = 9;

bool IsFaction(int32_t faction)
{
    return faction >= 0 && faction < FactionCount;
}

// The manager's record of the faction; null without a manager (the presets are then
// taken as all neutral).
const Faction* PresetOf(int32_t faction)
{
    FactionManager* manager = FactionManager::Find();
    return manager ? &manager->GetFaction(faction) : nullptr;
}
} // namespace

std::string FactionTypeToName(int32_t type)
{
    if (type < 0 || type >= FactionNameCount)
    {
        ASSERT(false, L"Invalid mode: %d", type);
        return std::string();
    }
    return FactionNames[type];
}

FactionType FactionTypeFromName(const std::wstring& name)
{
    for (int32_t i = 0; i < FactionNameCount; ++i)
    {
        // The names are plain ASCII, so widening them character by character is exact.
        std::string narrow = FactionNames[i];
        if (name == std::wstring(narrow.begin(), narrow.end()))
            return static_cast<FactionType>(i);
    }
    ASSERT(false, L"Type not found for: %s", name);
    return FactionType::Neutral;
}

Faction::Faction()
{
    for (int32_t& relation : m_relations)
        relation = RelationNeutral;
}

// For a Cultist record with cleared relations, GetRelation(1) finds hostile in the Cultist preset,
// and the copy stores that 3 instead of the 0 it was copied from.
Faction::Faction(const Faction& other) : m_factionId(other.m_factionId)
{
    for (int32_t i = 0; i < FactionCount; ++i)
        m_relations[i] = other.GetRelation(i);
}

Faction& Faction::operator=(const Faction& other)
{
    if (this != &other)
    {
        // Everything is resolved before this record changes, because the other record's chain may
        // lead through this one.
        int32_t relations[FactionCount];
        for (int32_t i = 0; i < FactionCount; ++i)
            relations[i] = other.GetRelation(i);
        m_factionId = other.m_factionId;
        for (int32_t i = 0; i < FactionCount; ++i)
            m_relations[i] = relations[i];
    }
    return *this;
}

int32_t Faction::GetOwnRelation(int32_t faction) const
{
    return IsFaction(faction) ? m_relations[faction] : RelationInherit;
}

void Faction::SetRelation(int32_t faction, int32_t relation)
{
    if (IsFaction(faction))
        m_relations[faction] = relation;
}

void Faction::ClearRelations()
{
    for (int32_t& relation : m_relations)
        relation = RelationInherit;
}

int32_t Faction::GetRelation(int32_t faction) const
{
    if (!IsFaction(faction))
        return RelationNeutral;
    const Faction* record = this;
    // The chain is at most this record, its faction's preset and "Neutral"'s; the bound
    // only guards against a chain that would not end.
    for (int32_t step = 0; step <= FactionCount + 1 && record; ++step)
    {
        // The nearest record wins: a relation set on the object itself hides the preset's.
        if (record->m_relations[faction] != RelationInherit)
            return record->m_relations[faction];
        record = PresetOf(static_cast<int32_t>(record->m_factionId));
    }
    return RelationNeutral;
}

// Asked about Player, a Cultist record that inherits everything finds parent 2 and no relation of
// its own, moves to the Cultist preset with parent 0, and compares the hostile relation there with
// wanted.
bool Faction::Walk(int32_t faction, bool sameAnswer, int32_t wanted) const
{
    if (!IsFaction(faction))
        return false;
    const Faction* record = this;
    int32_t parent = static_cast<int32_t>(m_factionId);
    for (int32_t step = 0; step <= FactionCount + 1 && record; ++step)
    {
        // This test comes before the stored relation, so a record is friendly and not hostile to
        // its own faction whatever was set. GetRelation has no such test and can answer
        // differently.
        if (parent == faction)
            return sameAnswer;
        if (record->m_relations[faction] != RelationInherit)
            return record->m_relations[faction] == wanted;
        record = PresetOf(parent);
        parent = record ? static_cast<int32_t>(record->m_factionId) : 0;
    }
    // Without a manager an inherited relation is neutral.
    return false;
}

bool Faction::IsHostileTo(int32_t faction) const
{
    return Walk(faction, false, RelationHostile);
}

bool Faction::IsFriendlyTo(int32_t faction) const
{
    return Walk(faction, true, RelationFriendly);
}

// Layout: the faction id, the number of pairs, then an index and a relation for each pair, 4 bytes
// per value. With 8 factions that makes 8 + 8 * 8 = 72 bytes.
void Faction::Serialize(OutputArchive& archive) const
{
    archive.WriteInt32(static_cast<int32_t>(m_factionId));
    archive.WriteUInt32(static_cast<uint32_t>(FactionCount));
    for (int32_t i = 0; i < FactionCount; ++i)
    {
        archive.WriteUInt32(static_cast<uint32_t>(i));
        archive.WriteInt32(m_relations[i]);
    }
}

bool Faction::Unserialize(InputArchive& archive)
{
    int32_t factionId = archive.ReadInt32();
    uint32_t count = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Faction: the saved record ends early.");
        return false;
    }
    if (!IsFaction(factionId))
    {
        LogError(L"Faction: the saved faction %d does not exist.", factionId);
        return false;
    }
    int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    // Each pair takes 8 bytes. The product is formed in 64 bits, so a huge count cannot wrap round
    // and pass the test.
    if (static_cast<int64_t>(count) * 8 > left)
    {
        LogError(L"Faction: %u saved relations do not fit in the %d bytes left.", count,
                 static_cast<int32_t>(left < 0 ? 0 : left));
        return false;
    }
    if (count != static_cast<uint32_t>(FactionCount))
        ASSERT(false, L"Previously saved number of factions does not match current number of factions. The faction "
                      L"indices will likely not match anymore.");

    // Pairs are gathered in a copy, so a read that fails halfway leaves the record unchanged.
    // Relations the save does not mention keep their present values.
    int32_t relations[FactionCount];
    for (int32_t i = 0; i < FactionCount; ++i)
        relations[i] = m_relations[i];
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t index = archive.ReadUInt32();
        int32_t relation = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        // Pairs for factions beyond the present count are read, to keep the position right, and
        // then dropped.
        if (index < static_cast<uint32_t>(FactionCount))
            relations[index] = relation;
    }
    m_factionId = static_cast<FactionType>(factionId);
    for (int32_t i = 0; i < FactionCount; ++i)
        m_relations[i] = relations[i];
    return true;
}

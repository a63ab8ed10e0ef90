#pragma once
// The side an object fights for, and its relation towards every side. A relation may be
// left to be inherited: it is then taken from the faction manager's preset record of the
// object's faction, whose own parent is "Neutral".
//
//   Faction crew;                      // "Neutral", every relation neutral
//   crew.SetFactionId(FactionType::Cultist);
//   crew.ClearRelations();             // inherit everything from the presets
//   if (crew.IsHostileTo(FactionType::Player)) ...

#include <cstdint>
#include <string>

class InputArchive;
class OutputArchive;

enum class FactionType : int32_t
{
    Neutral = 0,
    Player = 1,
    Cultist = 2,
    Whalers = 3,
    SkyWhales = 4,
    Shaug = 5,
    Aggressive = 6,
    Invalid = 7,
    NumFactions = 8,
};

constexpr int32_t FactionCount = static_cast<int32_t>(FactionType::NumFactions);

enum FactionRelation : int32_t
{
    RelationInherit = 0,
    RelationNeutral = 1,
    RelationFriendly = 2,
    RelationHostile = 3,
};

// "Neutral" .. "NumFactions"; any other value reports "Invalid mode: %d" and gives "".
std::string FactionTypeToName(int32_t type);
// Exact names; an unknown one reports "Type not found for: %s" and gives Neutral.
FactionType FactionTypeFromName(const std::wstring& name);

class Faction
{
public:
    Faction();
    // A relation the other record inherits is resolved here, so the copy inherits nothing.
    Faction(const Faction& other);
    Faction& operator=(const Faction& other);
    virtual ~Faction() {}

    FactionType GetFactionId() const { return m_factionId; }
    void SetFactionId(FactionType id) { m_factionId = id; }
    // The relation stored on this record (possibly RelationInherit); 0 outside 0..7.
    int32_t GetOwnRelation(int32_t faction) const;
    void SetRelation(int32_t faction, int32_t relation);
    // Every relation becomes RelationInherit.
    void ClearRelations();

    // The first set relation along the chain of records; RelationNeutral outside 0..7.
    int32_t GetRelation(int32_t faction) const;
    bool IsHostileTo(FactionType faction) const { return IsHostileTo(static_cast<int32_t>(faction)); }
    bool IsHostileTo(int32_t faction) const;
    // A faction is friendly to itself and to its parents.
    bool IsFriendlyTo(FactionType faction) const { return IsFriendlyTo(static_cast<int32_t>(faction)); }
    bool IsFriendlyTo(int32_t faction) const;

    void Serialize(OutputArchive& archive) const;
    // Reads a saved record. A faction outside 0..7, a count of pairs larger than the data
    // left, or a cut record is logged and leaves this record as it was; false then.
    bool Unserialize(InputArchive& archive);

private:
    // The walk shared by the two questions.
    bool Walk(int32_t faction, bool sameAnswer, int32_t wanted) const;

    FactionType m_factionId = FactionType::Neutral;
    int32_t m_relations[FactionCount];
};

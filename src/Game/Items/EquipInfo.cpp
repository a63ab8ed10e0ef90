/*
 * Loads and answers questions about how an item is worn: colours and traits in EquipSetupInfo,
 * weapon type, locations and segments in EquipInfo. Colours are kept as a type plus a custom value
 * and turned into RGBA only when asked, since skin and hair depend on the wearer. The segment
 * getters share FindSegment, so a bad index is reported there and they return an empty string or
 * false. The weapon type functions map between enum values and names through one table, offset by
 * one.
 */
#include "Game/Items/EquipInfo.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipColours.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// One colour of the setup: the type by name, and its own colour when the type is Custom.
void LoadColour(ScriptTableAccessor& table, const char* nameKey, const char* colourKey, int32_t& type,
                Vector4& colour)
{
    // A missing name counts as Custom, so the colour key is read next and, if that is missing too,
    // gives (0, 0, 0, 0). For other types the colour field is left as it was.
    type = EquipColourFromName(table.GetString(nameKey, "Custom", true));
    if (type == EquipColourCustom)
        colour = table.GetVector4(colourKey, GetCustomEquipColour(), false);
}
} // namespace

// These types hold only until Load: an entry without colour names ends up Custom, not Skin and
// White.
EquipSetupInfo::EquipSetupInfo() : primaryColourType(EquipColourSkin), secondaryColourType(EquipColourWhite)
{
}

void EquipSetupInfo::Load(ScriptTableAccessor& table)
{
    LoadColour(table, "primaryColorName", "primaryColor", primaryColourType, primaryColour);
    LoadColour(table, "secondaryColorName", "secondaryColor", secondaryColourType, secondaryColour);
    ScriptTableAccessor traitsTable;
    // The traits go first because the air rate below falls back on the value they leave.
    if (table.GetTable("characterTraits", traitsTable))
        CharacterStats::LoadFromLua(traitsTable, traits);
    else
        LogError(L"characterTraits table not found.");
    // The rate multiplies the wearer's rate of losing air, so an item that does not give
    // one must leave it alone (1), never stop it (0). A rate the traits gave stands.
    traits.airSupplyDecreaseRate = table.GetFloat("airSupplyDecreaseRate", traits.airSupplyDecreaseRate, true);
}

EquipInfo::EquipInfo()
{
    for (bool& location : m_locations)
        location = false;
    m_locations[6] = true; // the primary hand
}

void EquipInfo::Load(ScriptTableAccessor& table)
{
    // The present type goes through its name and back as the fallback, so a missing key changes
    // nothing.
    m_weaponType = WeaponTypeFromName(table.GetString("weaponType", WeaponTypeToName(m_weaponType), false));

    // This clears the constructor's primary hand too, so an item without a locations table fits
    // nowhere until SetLocation allows a place.
    for (bool& location : m_locations)
        location = false;
    ScriptTableAccessor locations;
    if (table.GetTable("locations", locations))
    {
        ScriptTableIterator entry(locations);
        while (entry.Next())
        {
            // Unknown names are reported by the conversion.
            const int32_t location = EquipLocationFromName(entry.GetString(std::string(), true).c_str());
            // Keeps a failed conversion from indexing outside the array; a repeated name just sets
            // its flag again.
            if (location >= 0 && location < NumLocations)
                m_locations[location] = true;
        }
    }

    // These record whether some segment loads textures or animations, which decides below if the
    // base directories are expected.
    bool anyTextures = false;
    bool anyAnimations = false;
    ScriptTableAccessor segments;
    if (table.GetTable("segments", segments))
    {
        segments.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                EquipSegment segment;
                segment.name = entry.GetWString("name", std::wstring(), true);
                segment.loadTextures = entry.GetBool("loadTextures", false, true);
                segment.loadAnimations = entry.GetBool("loadAnimations", false, true);
                // Expected only when the flag read above is set: with loadTextures false, a
                // segment may omit "textures" and gets an empty string.
                segment.texture = entry.GetWString("textures", std::wstring(), segment.loadTextures);
                segment.animation = entry.GetWString("animations", std::wstring(), segment.loadAnimations);
                anyTextures = anyTextures || segment.loadTextures;
                anyAnimations = anyAnimations || segment.loadAnimations;
                m_segments.push_back(segment);
            },
            [] {});
    }
    m_textureBaseDir = table.GetWString("textureBaseDir", std::wstring(), anyTextures);
    m_animationBaseDir = table.GetWString("animationBaseDir", std::wstring(), anyAnimations);
}

bool EquipInfo::UsesLocation(int32_t location) const
{
    if (location < 0 || location >= NumLocations)
    {
        LogError(L"Unknown equipment location %d", location);
        return false;
    }
    return m_locations[location];
}

void EquipInfo::SetLocation(int32_t location, bool allowed)
{
    // An index out of range is ignored without a message, unlike in UsesLocation.
    if (location >= 0 && location < NumLocations)
        m_locations[location] = allowed;
}

Vector4 EquipInfo::GetPrimaryColour(const CharacterModel* wearer) const
{
    return GetEquipColourValue(m_setup.primaryColourType, m_setup.primaryColour, wearer);
}

Vector4 EquipInfo::GetSecondaryColour(const CharacterModel* wearer) const
{
    return GetEquipColourValue(m_setup.secondaryColourType, m_setup.secondaryColour, wearer);
}

void EquipInfo::SetColours(const Vector4& primary, const Vector4& secondary)
{
    // The types must become Custom as well, since a palette type would ignore the colours stored
    // here.
    m_setup.primaryColourType = EquipColourCustom;
    m_setup.primaryColour = primary;
    m_setup.secondaryColourType = EquipColourCustom;
    m_setup.secondaryColour = secondary;
}

const EquipSegment* EquipInfo::FindSegment(int32_t index) const
{
    if (!CHECK(index >= 0 && index < GetSegmentCount(), L"Segment index out of bounds (%d)", index))
        return nullptr;
    // Points into m_segments, so it is good only until the list changes; the getters copy out what
    // they need at once.
    return &m_segments[static_cast<size_t>(index)];
}

std::wstring EquipInfo::GetSegmentName(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->name : std::wstring();
}

std::wstring EquipInfo::GetSegmentTexture(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->texture : std::wstring();
}

std::wstring EquipInfo::GetSegmentAnimation(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->animation : std::wstring();
}

bool EquipInfo::SegmentLoadsTextures(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment && segment->loadTextures;
}

bool EquipInfo::SegmentLoadsAnimations(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment && segment->loadAnimations;
}

namespace
{
// The order follows WeaponType from -1 up, so a new type needs its name at the matching place.
const char* const WeaponTypeNames[] = {"Invalid", "None", "MeleePunch", "MeleeWeapon", "Pistol", "Rifle", "Heavy",
                                       "Grenade"};
constexpr int32_t WeaponTypeNameCount = static_cast<int32_t>(sizeof(WeaponTypeNames) / sizeof(WeaponTypeNames[0]));
} // namespace

WeaponType WeaponTypeFromName(const std::string& name)
{
    // Index 0 stands for -1, so "Pistol" at index 4 gives 3. Names must match exactly, including
    // case.
    for (int32_t index = 0; index < WeaponTypeNameCount; ++index)
        if (name == WeaponTypeNames[index])
            return static_cast<WeaponType>(index - 1);
    LogError(L"Weapon type not found for: %S", name.c_str());
    return WeaponType_Invalid;
}

const char* WeaponTypeToName(int32_t type)
{
    // Grenade is taken as the last type: one added after it gets an empty name unless this bound
    // is raised.
    if (type < WeaponType_Invalid || type > WeaponType_Grenade)
        return "";
    return WeaponTypeNames[type + 1];
}

#pragma once
// How an item shows on a character: the equipment locations it may occupy, the segments of
// the character's model it re-textures or re-animates, the folders their art comes from,
// and the two colours it is tinted with.
//
// Read from an item's "equipInfo" table:
//   equipInfo = {
//       weaponType = "Pistol",                 -- the holder's animation set
//       locations = {"Shirt"},
//       segments = {
//           {name = "Torso", loadTextures = true, loadAnimations = false, textures = "Shirt"},
//       },
//       textureBaseDir = "../Data/Animations/Avatar",
//   }
// and the colours and stats from a clothing catalogue entry's "equipSetupInfo" table:
//   equipSetupInfo = {primaryColorName = "Custom", primaryColor = {0.8, 0.1, 0.1, 1},
//                     secondaryColorName = "Skin", characterTraits = {armour = 2},
//                     airSupplyDecreaseRate = 1}

#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"

#include <cstdint>
#include <string>

class CharacterModel;
class ScriptTableAccessor;

// The animation set a character uses while it holds or wears an item.
enum WeaponType : int32_t
{
    WeaponType_Invalid = -1,
    WeaponType_None = 0,
    WeaponType_MeleePunch = 1,
    WeaponType_MeleeWeapon = 2,
    WeaponType_Pistol = 3,
    WeaponType_Rifle = 4,
    WeaponType_Heavy = 5,
    WeaponType_Grenade = 6,
};

// Exact names; any other logs "Weapon type not found for: %S" and gives -1.
WeaponType WeaponTypeFromName(const std::string& name);
// "" outside the table.
const char* WeaponTypeToName(int32_t type);

struct EquipSegment
{
    std::wstring name;      // the model segment
    std::wstring texture;   // folder of its images, under the texture folder
    std::wstring animation; // folder of its animations, under the animation folder
    bool loadTextures = false;
    bool loadAnimations = false;
};

// The colours of a worn item: each an equipment colour type (a palette colour, Custom for
// the colour given here, or the wearer's Skin or Hair) and its own colour.
struct EquipSetupInfo
{
    EquipSetupInfo();
    // "primaryColorName" (expected, default "Custom"), "primaryColor" when Custom (default
    // the custom colour), and the same for the secondary colour; then the "characterTraits"
    // table into traits ("characterTraits table not found." without it) and
    // "airSupplyDecreaseRate" (expected; without it the traits' rate, 1 unless they gave one).
    void Load(ScriptTableAccessor& table);

    int32_t primaryColourType;
    Vector4 primaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t secondaryColourType;
    Vector4 secondaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    // What the item adds to its wearer's stats.
    CharacterStats traits;
};

class EquipInfo
{
public:
    static const int32_t NumLocations = 18;

    // Allowed only in the primary hand, no segments.
    EquipInfo();
    virtual ~EquipInfo() {}

    // Reads an "equipInfo" table: the weapon type (optional, default the current one), the
    // locations (all cleared first: a table without "locations" allows none), the segments
    // and the base folders. The colours and traits keep what they are.
    void Load(ScriptTableAccessor& table);

    // Whether the item may be put at the location; anything outside 0..17 logs "Unknown
    // equipment location %d" and answers false.
    bool UsesLocation(int32_t location) const;
    void SetLocation(int32_t location, bool allowed);
    // The animation set of the holder; WeaponType_Invalid gives none.
    WeaponType GetWeaponType() const { return m_weaponType; }
    void SetWeaponType(WeaponType type) { m_weaponType = type; }

    void AddSegment(const EquipSegment& segment) { m_segments.push_back(segment); }
    int32_t GetSegmentCount() const { return static_cast<int32_t>(m_segments.size()); }
    // Each reports "Segment index out of bounds (%d)" for an index outside the segments
    // and answers empty or false.
    std::wstring GetSegmentName(int32_t index) const;
    std::wstring GetSegmentTexture(int32_t index) const;
    std::wstring GetSegmentAnimation(int32_t index) const;
    bool SegmentLoadsTextures(int32_t index) const;
    bool SegmentLoadsAnimations(int32_t index) const;

    const std::wstring& GetTextureBaseDir() const { return m_textureBaseDir; }
    const std::wstring& GetAnimationBaseDir() const { return m_animationBaseDir; }
    void SetBaseDirs(const std::wstring& textures, const std::wstring& animations)
    {
        m_textureBaseDir = textures;
        m_animationBaseDir = animations;
    }

    // The colours for a wearer (null: an item nobody wears, for which Skin and Hair are
    // reported and give the setup's own colour); see GetEquipColourValue.
    Vector4 GetPrimaryColour(const CharacterModel* wearer = nullptr) const;
    Vector4 GetSecondaryColour(const CharacterModel* wearer = nullptr) const;
    // Both colours as given (Custom).
    void SetColours(const Vector4& primary, const Vector4& secondary);
    const EquipSetupInfo& GetSetup() const { return m_setup; }
    void SetSetup(const EquipSetupInfo& setup) { m_setup = setup; }

private:
    const EquipSegment* FindSegment(int32_t index) const;

    bool m_locations[NumLocations];
    WeaponType m_weaponType = WeaponType_Invalid;
    std::wstring m_textureBaseDir;
    std::wstring m_animationBaseDir;
    Vector<EquipSegment> m_segments;
    EquipSetupInfo m_setup;
};

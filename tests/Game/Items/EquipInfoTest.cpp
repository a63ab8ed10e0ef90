// How an item shows on a character: the "equipInfo" table (weapon type, locations, segments,
// folders), the location and segment checks, the copy, the weapon type names, and the
// catalogue's "equipSetupInfo" record (colours, traits, air rate).

#include "GameFilesFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <climits>
#include <memory>
#include <string>

namespace
{
class EquipInfoTest : public GameFilesTest
{
protected:
    // Runs the chunk and hands its global table "name" to use.
    template <typename Use>
    static void WithTable(const std::string& chunk, const char* name, Use use)
    {
        ScriptSpace space;
        ASSERT_EQ(0, space.RunString(chunk.c_str())) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable(name, table)) << chunk;
        use(table);
    }

    // An EquipInfo read from the table "equipInfo" of the chunk, over the given one.
    static EquipInfo Load(const std::string& chunk, EquipInfo info = EquipInfo())
    {
        WithTable(chunk, "equipInfo", [&](ScriptTableAccessor& table) { info.Load(table); });
        return info;
    }

    // An equip setup read from the table "equipSetupInfo" of the chunk.
    static EquipSetupInfo LoadSetup(const std::string& chunk)
    {
        EquipSetupInfo setup;
        WithTable(chunk, "equipSetupInfo", [&](ScriptTableAccessor& table) { setup.Load(table); });
        return setup;
    }

    static void ExpectColour(const Vector4& expected, const Vector4& actual, const std::string& what)
    {
        EXPECT_FLOAT_EQ(expected.x, actual.x) << what;
        EXPECT_FLOAT_EQ(expected.y, actual.y) << what;
        EXPECT_FLOAT_EQ(expected.z, actual.z) << what;
        EXPECT_FLOAT_EQ(expected.w, actual.w) << what;
    }
};
} // namespace

TEST_F(EquipInfoTest, LocationsComeFromTheTableAndOnlyTheEighteenAreAnswered)
{
    // Without a table only the primary hand; a table without locations allows none.
    EquipInfo held;
    EquipInfo bare = Load("equipInfo = {}");
    for (int32_t location = 0; location < EquipInfo::NumLocations; ++location)
    {
        EXPECT_EQ(location == EquipLocation_PrimaryItem, held.UsesLocation(location)) << location;
        EXPECT_FALSE(bare.UsesLocation(location)) << location;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Unknown names are reported by the conversion and passed over, as is the count.
    EquipInfo boots = Load("equipInfo = { locations = {'Feet', 'Pants', 'Tail', 'NumLocations', 'Pocket10'} }");
    for (int32_t location = 0; location < EquipInfo::NumLocations; ++location)
    {
        const bool allowed = location == EquipLocation_Feet || location == EquipLocation_Pants ||
                             location == EquipLocation_Pocket10;
        EXPECT_EQ(allowed, boots.UsesLocation(location)) << location;
    }
    EXPECT_EQ(1, ErrorLogCount("EquipLocation type not found for: Tail"));
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();

    // Anything outside 0..17 is reported and refused, below as well as above; setting one
    // changes nothing.
    for (int32_t location : {-1, -7, INT_MIN, EquipInfo::NumLocations, 1000, INT_MAX})
    {
        ClearErrorLog();
        boots.SetLocation(location, true);
        EXPECT_FALSE(boots.UsesLocation(location)) << location;
        EXPECT_EQ(1, ErrorLogCount("Unknown equipment location " + std::to_string(location))) << ReadErrorLog();
        EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    }
}

TEST_F(EquipInfoTest, SegmentsNeedOnlyTheArtTheyLoadAndTheCopyIsItsOwn)
{
    std::unique_ptr<EquipInfo> boots(new EquipInfo(
        Load("equipInfo = { locations = {'Feet'},\n"
             "  segments = { {name = 'L_lower_boot', loadTextures = true, loadAnimations = false,\n"
             "                textures = 'Boots'},\n"
             "               'not a segment',\n"
             "               {name = 'Hip', loadTextures = false, loadAnimations = true, animations = 'Sway'},\n"
             "               {name = 'Plain', loadTextures = false, loadAnimations = false} },\n"
             "  textureBaseDir = 'Tex', animationBaseDir = 'Anim' }")));
    // A segment that loads no textures needs no "textures" key, and none for animations.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(3, boots->GetSegmentCount());
    const struct
    {
        const wchar_t* name;
        const wchar_t* texture;
        const wchar_t* animation;
        bool loadsTextures;
        bool loadsAnimations;
    } segments[] = {
        {L"L_lower_boot", L"Boots", L"", true, false},
        {L"Hip", L"", L"Sway", false, true},
        {L"Plain", L"", L"", false, false},
    };
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(segments[i].name, boots->GetSegmentName(i)) << i;
        EXPECT_EQ(segments[i].texture, boots->GetSegmentTexture(i)) << i;
        EXPECT_EQ(segments[i].animation, boots->GetSegmentAnimation(i)) << i;
        EXPECT_EQ(segments[i].loadsTextures, boots->SegmentLoadsTextures(i)) << i;
        EXPECT_EQ(segments[i].loadsAnimations, boots->SegmentLoadsAnimations(i)) << i;
    }
    EXPECT_EQ(L"Tex", boots->GetTextureBaseDir());
    EXPECT_EQ(L"Anim", boots->GetAnimationBaseDir());

    // A folder is expected only when some segment loads from it; a segment's flags are.
    ClearErrorLog();
    EquipInfo flagless = Load("equipInfo = { segments = { {name = 'Hip', textures = 'Hat'} } }");
    ASSERT_EQ(1, flagless.GetSegmentCount());
    EXPECT_FALSE(flagless.SegmentLoadsTextures(0));
    EXPECT_EQ(2, ErrorLogCount("Error getting bool")) << ReadErrorLog();
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();
    ClearErrorLog();
    Load("equipInfo = { segments = { {name = 'Hip', loadTextures = true, loadAnimations = true} } }");
    EXPECT_EQ(4, ErrorLogCount("Error getting string")) << "both names and both folders: " << ReadErrorLog();

    // Indices outside the segments are reported and answer empty or false.
    ClearErrorLog();
    for (int32_t index : {-1, 3, INT_MIN})
    {
        EXPECT_EQ(L"", boots->GetSegmentName(index));
        EXPECT_EQ(L"", boots->GetSegmentTexture(index));
        EXPECT_EQ(L"", boots->GetSegmentAnimation(index));
        EXPECT_FALSE(boots->SegmentLoadsTextures(index));
        EXPECT_FALSE(boots->SegmentLoadsAnimations(index));
        EXPECT_EQ(5, ErrorLogCount("Segment index out of bounds (" + std::to_string(index) + ")")) << index;
    }

    // The copy keeps everything and outlives its original; changing it leaves the original.
    EquipInfo copy(*boots);
    boots.reset();
    EXPECT_EQ(L"Sway", copy.GetSegmentAnimation(1));
    EXPECT_TRUE(copy.UsesLocation(EquipLocation_Feet));
    EquipInfo original(copy);
    EquipSegment hat;
    hat.name = L"Hair";
    copy.AddSegment(hat);
    copy.SetLocation(EquipLocation_Head, true);
    EXPECT_EQ(3, original.GetSegmentCount());
    EXPECT_FALSE(original.UsesLocation(EquipLocation_Head));
}

TEST_F(EquipInfoTest, TheWeaponTypeIsReadByNameAndKeptWhenTheTableGivesNone)
{
    // Every name and its value, both ways.
    const char* const names[] = {"Invalid", "None", "MeleePunch", "MeleeWeapon", "Pistol", "Rifle", "Heavy",
                                 "Grenade"};
    for (int32_t type = WeaponType_Invalid; type <= WeaponType_Grenade; ++type)
    {
        EXPECT_EQ(type, WeaponTypeFromName(names[type + 1])) << names[type + 1];
        EXPECT_STREQ(names[type + 1], WeaponTypeToName(type)) << type;
    }
    EXPECT_STREQ("", WeaponTypeToName(-2));
    EXPECT_STREQ("", WeaponTypeToName(7));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    for (const char* name : {"pistol", "Sword", ""})
    {
        ClearErrorLog();
        EXPECT_EQ(WeaponType_Invalid, WeaponTypeFromName(name)) << name;
        EXPECT_EQ(1, ErrorLogCount(std::string("Weapon type not found for: ") + name)) << ReadErrorLog();
    }

    // The table's weapon type, read first; without one the current type stays, quietly.
    ClearErrorLog();
    EquipInfo pistol = Load("equipInfo = { weaponType = 'Pistol', locations = {'PrimaryItem'} }");
    EXPECT_EQ(WeaponType_Pistol, pistol.GetWeaponType());
    EXPECT_EQ(WeaponType_Invalid, Load("equipInfo = {}").GetWeaponType());
    EXPECT_EQ(WeaponType_Pistol, Load("equipInfo = { locations = {'Shirt'} }", pistol).GetWeaponType());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(WeaponType_Invalid, Load("equipInfo = { weaponType = 'Bow' }", pistol).GetWeaponType());
    EXPECT_EQ(1, ErrorLogCount("Weapon type not found for: Bow"));
}

TEST_F(EquipInfoTest, TheSetupReadsColoursTraitsAndAnAirRateThatDefaultsToOne)
{
    // The record's own defaults: the skin and white, both colours white, stats that add
    // nothing and an air rate that changes nothing.
    const EquipSetupInfo fresh;
    EXPECT_EQ(EquipColourSkin, fresh.primaryColourType);
    EXPECT_EQ(EquipColourWhite, fresh.secondaryColourType);
    ExpectColour(Vector4(1.0f, 1.0f, 1.0f, 1.0f), fresh.primaryColour, "primary");
    ExpectColour(Vector4(1.0f, 1.0f, 1.0f, 1.0f), fresh.secondaryColour, "secondary");
    EXPECT_EQ(0.0f, fresh.traits.armour);
    EXPECT_EQ(1.0f, fresh.traits.airSupplyDecreaseRate);

    const char* const traits = "characterTraits = { armour = 2, packCapacity = 50 }, airSupplyDecreaseRate = 1";
    const struct
    {
        std::string table;
        int32_t primaryType;
        Vector4 primary;
        int32_t secondaryType;
        Vector4 secondary;
        float armour;
        float airRate;
        std::string message; // the one message expected, if any
    } cases[] = {
        // "Custom" without its colour takes the custom colour, (0, 0, 0, 0).
        {std::string("primaryColorName = 'Custom', secondaryColorName = 'Custom', "
                     "secondaryColor = {0.5, 0.25, 0, 1}, ") + traits,
         EquipColourCustom, Vector4(0, 0, 0, 0), EquipColourCustom, Vector4(0.5f, 0.25f, 0, 1), 2, 1, ""},
        // A named colour keeps the record's own colour, which it does not use.
        {std::string("primaryColorName = 'White', primaryColor = {0, 1, 0, 1}, secondaryColorName = 'Hair', ") +
             traits,
         EquipColourWhite, Vector4(1, 1, 1, 1), EquipColourHair, Vector4(1, 1, 1, 1), 2, 1, ""},
        // No names: Custom after the report of each.
        {traits, EquipColourCustom, Vector4(0, 0, 0, 0), EquipColourCustom, Vector4(0, 0, 0, 0), 2, 1,
         "Error getting string"},
        {"primaryColorName = 'white', secondaryColorName = 'Skin', airSupplyDecreaseRate = 0.5, "
         "characterTraits = {}",
         EquipColourInvalid, Vector4(1, 1, 1, 1), EquipColourSkin, Vector4(1, 1, 1, 1), 0, 0.5f,
         "Equip Colour type not found for: white"},
        {"primaryColorName = 'Skin', secondaryColorName = 'Skin', airSupplyDecreaseRate = 1",
         EquipColourSkin, Vector4(1, 1, 1, 1), EquipColourSkin, Vector4(1, 1, 1, 1), 0, 1,
         "characterTraits table not found."},
        // An item without the air rate leaves its wearer's alone: 1, never 0.
        {"primaryColorName = 'Skin', secondaryColorName = 'Skin', characterTraits = { armour = 3 }",
         EquipColourSkin, Vector4(1, 1, 1, 1), EquipColourSkin, Vector4(1, 1, 1, 1), 3, 1, "Error getting float"},
        // ... or the rate its traits give; the key of its own comes last and wins.
        {"primaryColorName = 'Skin', secondaryColorName = 'Skin', characterTraits = { airSupplyDecreaseRate = 0.25 }",
         EquipColourSkin, Vector4(1, 1, 1, 1), EquipColourSkin, Vector4(1, 1, 1, 1), 0, 0.25f,
         "Error getting float"},
        {"primaryColorName = 'Skin', secondaryColorName = 'Skin', characterTraits = { airSupplyDecreaseRate = 0.25 },"
         " airSupplyDecreaseRate = 2",
         EquipColourSkin, Vector4(1, 1, 1, 1), EquipColourSkin, Vector4(1, 1, 1, 1), 0, 2, ""},
    };
    for (const auto& c : cases)
    {
        ClearErrorLog();
        const EquipSetupInfo setup = LoadSetup("equipSetupInfo = { " + c.table + " }");
        EXPECT_EQ(c.primaryType, setup.primaryColourType) << c.table;
        ExpectColour(c.primary, setup.primaryColour, c.table);
        EXPECT_EQ(c.secondaryType, setup.secondaryColourType) << c.table;
        ExpectColour(c.secondary, setup.secondaryColour, c.table);
        EXPECT_EQ(c.armour, setup.traits.armour) << c.table;
        EXPECT_EQ(c.airRate, setup.traits.airSupplyDecreaseRate) << c.table;
        if (c.message.empty())
        {
            EXPECT_TRUE(ErrorLogMessages().empty()) << c.table << ": " << ReadErrorLog();
        }
        else
        {
            EXPECT_LE(1, ErrorLogCount(c.message)) << c.table << ": " << ReadErrorLog();
            EXPECT_EQ(static_cast<size_t>(ErrorLogCount(c.message)), ErrorLogMessages().size())
                << c.table << ": " << ReadErrorLog();
        }
    }
    const EquipSetupInfo loaded = LoadSetup(std::string("equipSetupInfo = { primaryColorName = 'Custom', ") + traits +
                                            " }");
    EXPECT_EQ(50.0f, loaded.traits.packCapacity);
}

TEST_F(EquipInfoTest, AnItemsColoursComeFromItsSetupAndItsWearer)
{
    EquipSetupInfo setup;
    setup.primaryColourType = EquipColourCustom;
    setup.primaryColour = Vector4(0.5f, 0.25f, 0.125f, 1.0f);
    setup.secondaryColourType = EquipColourSkin;
    setup.secondaryColour = Vector4(0.75f, 0.75f, 0.75f, 1.0f);
    EquipInfo shirt;
    shirt.SetSetup(setup);

    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("characterType = 'FemaleAvatar'\ntorsoConfig = ''\nlegsConfig = ''\n"
                                 "characterModelOffset = {0, 0, 0}\ncharacterDefaultAimOffset = 0\n"
                                 "skinColour = {1, 0.8, 0.6, 1}\nhairColour = {0.3, 0.2, 0.1, 1}\n"));
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    std::unique_ptr<CharacterModel> wearer(new CharacterModel(table, nullptr));
    ClearErrorLog();

    ExpectColour(setup.primaryColour, shirt.GetPrimaryColour(wearer.get()), "own colour");
    ExpectColour(Vector4(1.0f, 0.8f, 0.6f, 1.0f), shirt.GetSecondaryColour(wearer.get()), "the wearer's skin");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Nobody wears it: reported, and the setup's own colour.
    ExpectColour(setup.secondaryColour, shirt.GetSecondaryColour(), "unworn");
    EXPECT_EQ(1, ErrorLogCount("Cannot request to use the skin colour on an item that has no character"));

    // Colours set in code are both the item's own.
    shirt.SetColours(Vector4(0.1f, 0.2f, 0.3f, 0.4f), Vector4(0.5f, 0.6f, 0.7f, 0.8f));
    ExpectColour(Vector4(0.5f, 0.6f, 0.7f, 0.8f), shirt.GetSecondaryColour(wearer.get()), "set");
}

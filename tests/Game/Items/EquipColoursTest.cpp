// The equipment colours: the name table, the palette file, the colour of each kind of
// type (palette, the item's own, the wearer's skin and hair) and the tint of a sprite of
// an item nobody wears.

#include "GameFilesFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipColours.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"

#include <memory>
#include <string>

namespace
{
class EquipColoursTest : public GameFilesTest
{
protected:
    void TearDown() override
    {
        // The palette is global: leave it empty for the tests that follow.
        LoadEquipColourDefinitions(L"../Data/Scripts/NoColours.lua");
        GameFilesTest::TearDown();
    }

    // A palette file giving every named fixed colour but the one left out, each a colour of
    // its own: red is the slot's value / 128.
    void WritePalette(const std::string& leftOut)
    {
        std::string text;
        for (int32_t colour = 0; colour < NumFixedEquipColours; ++colour)
        {
            const std::string name = EquipColourName(colour);
            if (!name.empty() && name != leftOut)
                text += name + " = { " + std::to_string(colour) + " / 128, 0.5, 0.25, 1 }\n";
        }
        WriteRootFile("Data/Scripts/ColourDefinitions.lua", text);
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

TEST_F(EquipColoursTest, EveryNameGivesItsValueAndBack)
{
    // Values from either end of each run of the table.
    const struct
    {
        const char* name;
        int32_t value;
    } names[] = {
        {"Bronze", 0},     {"Moonstone", 8},  {"GreenCloth", 9},       {"Beige", 28},   {"White", 29},
        {"Yellow", 34},    {"IconWood1", 35}, {"IconYellow2", 104},    {"Custom", 107}, {"Skin", 108},
        {"Hair", 109},     {"Invalid", -1},   {"NumFixedColours", 106},
    };
    for (const auto& entry : names)
    {
        EXPECT_EQ(entry.value, EquipColourFromName(entry.name)) << entry.name;
        EXPECT_EQ(entry.name, EquipColourName(entry.value)) << entry.value;
    }
    // Each of the 110 names converts back to its own value; the unnamed palette slot 105 and
    // values outside -1..109 have the empty name.
    int32_t named = 0;
    for (int32_t value = -3; value <= 111; ++value)
    {
        const std::string name = EquipColourName(value);
        if (value < -1 || value == 105 || value > 109)
        {
            EXPECT_EQ("", name) << value;
            continue;
        }
        ASSERT_FALSE(name.empty()) << value;
        EXPECT_EQ(value, EquipColourFromName(name)) << name;
        ++named;
    }
    EXPECT_EQ(110, named);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The compare is exact: another case, a blank or the empty name is reported.
    for (const char* name : {"white", "White ", ""})
    {
        ClearErrorLog();
        EXPECT_EQ(EquipColourInvalid, EquipColourFromName(name)) << name;
        EXPECT_EQ(1, ErrorLogCount("Equip Colour type not found for: " + std::string(name))) << ReadErrorLog();
    }
}

TEST_F(EquipColoursTest, ThePaletteTakesEachNamedColourAndReportsTheOnesItLacks)
{
    WritePalette("Beige");
    LoadEquipColourDefinitions(L"../Data/Scripts/ColourDefinitions.lua");
    // The one missing entry is reported and its slot keeps the custom colour, (0, 0, 0, 0).
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting Vector4"));
    const Vector4 mine(0.1f, 0.2f, 0.3f, 0.4f);
    ExpectColour(Vector4(0.0f, 0.0f, 0.0f, 0.0f), GetEquipColourValue(EquipColourFromName("Beige"), mine), "Beige");
    for (int32_t colour : {0, 27, 29, 104})
        ExpectColour(Vector4(colour / 128.0f, 0.5f, 0.25f, 1.0f), GetEquipColourValue(colour, mine),
                     EquipColourName(colour));
    ExpectColour(GetCustomEquipColour(), GetEquipColourValue(105, mine), "the unnamed slot");
    ExpectColour(Vector4(0.0f, 0.0f, 0.0f, 0.0f), GetCustomEquipColour(), "the custom colour");

    // A file that does not run still has every named slot read: each is reported and set
    // back to the custom colour.
    WriteRootFile("Data/Scripts/Broken.lua", "White = { 1, 1, 1, 1 \n");
    ClearErrorLog();
    LoadEquipColourDefinitions(L"../Data/Scripts/Broken.lua");
    EXPECT_EQ(105, ErrorLogCountStartingWith("Error getting Vector4"));
    EXPECT_EQ(106u, ErrorLogMessages().size()) << "and the script error itself";
    ExpectColour(Vector4(0.0f, 0.0f, 0.0f, 0.0f), GetEquipColourValue(EquipColourWhite, mine), "White");
}

TEST_F(EquipColoursTest, EachKindOfTypeGivesItsColourAndTheRestGiveTheCustomOne)
{
    WritePalette("");
    LoadEquipColourDefinitions(L"../Data/Scripts/ColourDefinitions.lua");
    // A wearer with its own skin and hair (its body's art is not needed here).
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("characterType = 'MaleAvatar'\ntorsoConfig = ''\nlegsConfig = ''\n"
                                 "characterModelOffset = {0, 0, 0}\ncharacterDefaultAimOffset = 0\n"
                                 "skinColour = {1, 0.8, 0.6, 1}\nhairColour = {0.3, 0.2, 0.1, 1}\n"));
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    std::unique_ptr<CharacterModel> wearer(new CharacterModel(table, nullptr));
    ClearErrorLog();

    const Vector4 mine(0.1f, 0.2f, 0.3f, 0.4f);
    const Vector4 skin(1.0f, 0.8f, 0.6f, 1.0f);
    const Vector4 hair(0.3f, 0.2f, 0.1f, 1.0f);
    const Vector4 white(29 / 128.0f, 0.5f, 0.25f, 1.0f);
    const struct
    {
        int32_t type;
        bool withWearer;
        Vector4 expected;
        const char* message;
    } cases[] = {
        {EquipColourWhite, false, white, nullptr},
        {EquipColourWhite, true, white, nullptr},
        {EquipColourCustom, true, mine, nullptr},
        {EquipColourSkin, true, skin, nullptr},
        {EquipColourHair, true, hair, nullptr},
        {EquipColourSkin, false, mine, "Cannot request to use the skin colour on an item that has no character"},
        {EquipColourHair, false, mine, "Cannot request to use the hair colour on an item that has no character"},
        // The count of fixed colours names no colour.
        {NumFixedEquipColours, true, mine, "Unknown colour type [106]"},
        {EquipColourInvalid, true, mine, "Unknown colour type [-1]"},
        {110, false, mine, "Unknown colour type [110]"},
    };
    for (const auto& c : cases)
    {
        ClearErrorLog();
        const std::string what = EquipColourName(c.type) + (c.withWearer ? " worn" : " unworn");
        ExpectColour(c.expected, GetEquipColourValue(c.type, mine, c.withWearer ? wearer.get() : nullptr), what);
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message)) << what << ": " << ReadErrorLog();
            EXPECT_EQ(1u, ErrorLogMessages().size()) << what << ": " << ReadErrorLog();
        }
        else
        {
            EXPECT_TRUE(ErrorLogMessages().empty()) << what << ": " << ReadErrorLog();
        }
    }
}

TEST_F(EquipColoursTest, AnUnwornSpriteTakesBothColoursWhereItsMaterialHasThem)
{
    WritePalette("");
    LoadEquipColourDefinitions(L"../Data/Scripts/ColourDefinitions.lua");
    // The material managers without a window: the parameters exist, nothing is drawn.
    bringUp.Start(GameBringUp::Rendering()
                      .Without(GameBringUp::Entry::WindowMessenger)
                      .CreatedOnly(GameBringUp::Entry::Renderer));
    const std::string parameter = "{ objectType = 'vec4', name = '%s', const = false, value = { 9, 9, 9, 9 } }";
    auto material = [&](const std::string& parameters) {
        return "effects = { { objectType = 'normal', vertexShader = '', fragmentShader = '',\n"
               "  parameters = { " +
               parameters + " } } }\n";
    };
    auto vec4 = [&](const char* name) {
        std::string text = parameter;
        text.replace(text.find("%s"), 2, name);
        return text;
    };
    WriteRootFile("Data/Materials/Both.lua", material(vec4("uPrimaryColor") + ", " + vec4("uSecondaryColor")));
    WriteRootFile("Data/Materials/SecondaryOnly.lua", material(vec4("uSecondaryColor")));

    std::unique_ptr<Sprite> both(ENGINE_NEW Sprite(L"../Data/Materials/Both.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    std::unique_ptr<Sprite> secondaryOnly(
        ENGINE_NEW Sprite(L"../Data/Materials/SecondaryOnly.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_NE(nullptr, both->GetParameter<Vec4Parameter>("uPrimaryColor", true)) << ReadErrorLog();
    ClearErrorLog();

    // A palette colour and Custom, which gives the custom colour.
    ApplyEquipColours(EquipColourWhite, both.get(), EquipColourCustom);
    ExpectColour(Vector4(29 / 128.0f, 0.5f, 0.25f, 1.0f),
                 both->GetParameter<Vec4Parameter>("uPrimaryColor")->GetValue(), "primary");
    ExpectColour(GetCustomEquipColour(), both->GetParameter<Vec4Parameter>("uSecondaryColor")->GetValue(),
                 "secondary");
    // A material without the primary colour takes the secondary one alone, quietly.
    ApplyEquipColours(EquipColourWhite, secondaryOnly.get(), 0);
    ExpectColour(Vector4(0.0f, 0.5f, 0.25f, 1.0f),
                 secondaryOnly->GetParameter<Vec4Parameter>("uSecondaryColor")->GetValue(), "secondary alone");
    ApplyEquipColours(EquipColourWhite, nullptr, EquipColourWhite);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Nobody wears the sprite: the skin is reported and the custom colour used.
    ApplyEquipColours(EquipColourSkin, both.get(), EquipColourWhite);
    EXPECT_EQ(1, ErrorLogCount("Cannot request to use the skin colour on an item that has no character"));
    ExpectColour(GetCustomEquipColour(), both->GetParameter<Vec4Parameter>("uPrimaryColor")->GetValue(), "skin");
    both.reset();
    secondaryOnly.reset();
}

// The identifier table: its rows, parsing, lookups by name and by data-file field, and the
// error texts and 3D attributes of the sound layer.

#include "AudioTestSupport.h"

#include "Core/Math/Matrix44.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioSystem.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <set>
#include <string>

// Fixture for the table's lookups. The script configuration is created after the base singletons
// and destroyed before them, so it exists for the whole of each test, including the one that runs
// a script.
class GUIDTableTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
    }
    void TearDown() override
    {
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }
};

TEST_F(GUIDTableTest, RowsComeInThreeRunsWithUniqueNamesAndIdentifiersThatAllParse)
{
    // The named variables get their values here from the rows' texts, so this has to come before
    // any lookup or comparison with them.
    ParseAudioGUIDs();
    const AudioGUIDRow* rows = GetAudioGUIDRows();
    // Sets drop duplicates, so a repeated name or text shows up below as a size under 228.
    std::set<std::wstring> names;
    std::set<std::string> texts;
    for (int32_t i = 0; i < AudioGUIDRowCount; ++i)
    {
        const std::wstring name = rows[i].name;
        // Rows 0 to 16 are music, 17 to 221 sounds and 222 to 227 strips: 17 + 205 + 6 = 228. A
        // row added to the table moves these borders and the totals below.
        const wchar_t* prefix = i < 17 ? L"AUDIO_EVENT_MUSIC_" : (i < 222 ? L"AUDIO_EVENT_SOUND_" : L"AUDIO_MIXER_");
        EXPECT_EQ(0u, name.find(prefix)) << i;
        names.insert(name);
        texts.insert(rows[i].text);
        // 32 hex digits, four dashes and two braces make 38 characters.
        EXPECT_EQ(38u, std::string(rows[i].text).size());
        EXPECT_FALSE(IsNullGUID(*rows[i].id)) << i;
        // The named variable is the row's identifier, and a lookup finds the same.
        EXPECT_TRUE(*rows[i].id == GetAudioGUID(name)) << i;
    }
    EXPECT_EQ(228u, names.size());
    EXPECT_EQ(228u, texts.size());
    EXPECT_TRUE(GetAudioGUID(L"AUDIO_MIXER_REVERB") == AUDIO_MIXER_REVERB);
    // The text's words: {Data1-Data2-Data3-Data4[0..1]-Data4[2..7]}.
    AudioGUID parsed;
    // Small and capital hex digits are both accepted. The words are compared as numbers, while the
    // fourth part is read byte by byte: "0123" starts with 0x01 and the last "EF" is byte 7.
    ASSERT_EQ(AUDIO_OK, AudioSystem::ParseID("{01234567-89ab-cdef-0123-456789ABCDEF}", parsed));
    EXPECT_EQ(0x01234567u, parsed.Data1());
    EXPECT_EQ(0x89abu, parsed.Data2());
    EXPECT_EQ(0xcdefu, parsed.Data3());
    EXPECT_EQ(0x01, parsed.Data4()[0]);
    EXPECT_EQ(0xef, parsed.Data4()[7]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GUIDTableTest, BadIdentifierTextsAreRefused)
{
    // One fault each: nothing at all, a digit too few, a digit too many, no braces though the
    // length is still 38, a wrong separator, a letter beyond f, and a space where a digit belongs.
    const char* const texts[] = {"",
                                 "{01234567-89ab-cdef-0123-456789abcde}",
                                 "{01234567-89ab-cdef-0123-456789abcdefa}",
                                 "01234567-89ab-cdef-0123-456789abcdef00",
                                 "{01234567-89ab-cdef-0123+456789abcdef}",
                                 "{0123456g-89ab-cdef-0123-456789abcdef}",
                                 "{ 1234567-89ab-cdef-0123-456789abcdef}"};
    for (const char* text : texts)
    {
        AudioGUID id;
        // The mark shows that a refused text leaves the caller's identifier as it was; a null
        // result would have overwritten the 7.
        id.bytes[0] = 7;
        EXPECT_EQ(AUDIO_ERR_INVALID_ID, AudioSystem::ParseID(text, id)) << text;
        EXPECT_EQ(7, id.bytes[0]) << text;
    }
    AudioGUID id;
    EXPECT_EQ(AUDIO_ERR_INVALID_ID, AudioSystem::ParseID(nullptr, id));
}

TEST_F(GUIDTableTest, UnknownNamesAreReportedOnceAndEmptyNamesNever)
{
    ParseAudioGUIDs();
    // Case and length must match.
    EXPECT_TRUE(IsNullGUID(GetAudioGUID(L"audio_mixer_reverb")));
    // The trailing space makes this a different name with its own report, while the next line
    // repeats the first name and must add none. With the empty name silent, the log ends at two
    // messages.
    EXPECT_TRUE(IsNullGUID(GetAudioGUID(L"AUDIO_MIXER_REVERB ")));
    EXPECT_TRUE(IsNullGUID(GetAudioGUID(L"audio_mixer_reverb")));
    EXPECT_TRUE(IsNullGUID(GetAudioGUID(L"")));
    EXPECT_EQ(1, ErrorLogCount("Audio GUID not found for: 'audio_mixer_reverb'"));
    EXPECT_EQ(1, ErrorLogCount("Audio GUID not found for: 'AUDIO_MIXER_REVERB '"));
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();
}

TEST_F(GUIDTableTest, FieldsNameTheirSoundsByTheTablesNames)
{
    ParseAudioGUIDs();
    ScriptSpace space;
    // Three cases in one script: a known name, an empty one and an unknown one. The unknown field
    // is read last, after the log has been checked as still empty.
    ASSERT_EQ(0, space.RunString("painSound = 'AUDIO_EVENT_SOUND_CHARACTER_MALE_PAIN' deathSound = '' "
                                "ambientSound = 'AUDIO_EVENT_SOUND_NO_SUCH_FIELD_SOUND'"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    EXPECT_TRUE(GetAudioGUIDField(globals, "painSound", true) == AUDIO_EVENT_SOUND_CHARACTER_MALE_PAIN);
    EXPECT_TRUE(IsNullGUID(GetAudioGUIDField(globals, "deathSound", true)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_TRUE(IsNullGUID(GetAudioGUIDField(globals, "ambientSound", true)));
    EXPECT_EQ(1, ErrorLogCount("Audio GUID not found for: 'AUDIO_EVENT_SOUND_NO_SUCH_FIELD_SOUND'"));
    // A missing key: the accessor reports it when it is required, nothing else does.
    EXPECT_TRUE(IsNullGUID(GetAudioGUIDField(globals, "missingSound", false)));
    EXPECT_EQ(1u, ErrorLogMessages().size());
    EXPECT_TRUE(IsNullGUID(GetAudioGUIDField(globals, "missingSound", true)));
    EXPECT_EQ(2u, ErrorLogMessages().size());
}

namespace
{
::testing::AssertionResult Same(const Vector3& expected, const Vector3& actual)
{
    // Exact comparison is enough, as the tests use small whole numbers that are copied and not
    // computed. Negative zero also equals zero here.
    if (expected.x == actual.x && expected.y == actual.y && expected.z == actual.z)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}
} // namespace

TEST(AudioLayerTest, ErrorTextsAndAttributesFromATransform)
{
    EXPECT_STREQ("No errors.", AudioErrorString(AUDIO_OK));
    // The count is one past the last code, so it is the first value that must get the fallback
    // text. The loop below checks that each real code has a text of its own.
    EXPECT_STREQ("Unknown error.", AudioErrorString(AUDIO_RESULT_COUNT));
    EXPECT_STREQ("Unknown error.", AudioErrorString(107));
    EXPECT_STREQ("Unknown error.", AudioErrorString(-1));
    for (int32_t code = 1; code < AUDIO_RESULT_COUNT; ++code)
        EXPECT_STRNE("Unknown error.", AudioErrorString(code)) << code;

    // A default matrix is the identity, so the position is the origin, forward is +z and up is +y.
    // The velocity passes through unchanged.
    Audio3DAttributes identity = MakeAudio3DAttributes(Matrix44(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Same(Vector3(0.0f, 0.0f, 0.0f), identity.position));
    EXPECT_TRUE(Same(Vector3(1.0f, 2.0f, 3.0f), identity.velocity));
    EXPECT_TRUE(Same(Vector3(0.0f, 0.0f, 1.0f), identity.forward));
    EXPECT_TRUE(Same(Vector3(0.0f, 1.0f, 0.0f), identity.up));
    // A quarter turn about y with a translation. Forward comes from elements 8 to 10, up from 4 to
    // 6 and the position from 12 to 14. Reading columns in place of rows would give a forward of
    // (-1, 0, 0), so the test tells the two layouts apart.
    float elements[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1};
    Audio3DAttributes turned = MakeAudio3DAttributes(Matrix44(elements), Vector3());
    EXPECT_TRUE(Same(Vector3(5.0f, 6.0f, 7.0f), turned.position));
    EXPECT_TRUE(Same(Vector3(1.0f, 0.0f, 0.0f), turned.forward));
    EXPECT_TRUE(Same(Vector3(0.0f, 1.0f, 0.0f), turned.up));
}

// Sound banks: the text format's reader, banks refused as a whole, and the shipped banks
// agreeing with the identifier table and naming sounds that exist.

#include "AudioTestSupport.h"

#include "Platform/TextEncoding.h"
#include "Game/Audio/AudioBankReader.h"

#include <set>
#include <string>

using namespace AudioTestSupport;

namespace
{
// The two identifiers differ only in their last digit, so a strip and an event in one text do not
// clash as a double definition.
const char* const Strip = "{00000000-0000-0000-0000-00000000000a}";
const char* const Event = "{00000000-0000-0000-0000-00000000000b}";

// The reader gets a pointer and a length, so an empty text reaches it as zero bytes and not as a
// missing argument.
bool Read(const std::string& text, AudioBankData& data, std::string& error)
{
    return ReadAudioBank(text.data(), text.size(), data, error);
}
} // namespace

TEST(AudioBankReaderTest, ReadsRecordsWithTheirDefaults)
{
    // The text also tries the loose parts of the format: a comment and an empty line before the
    // header, both kinds of line end, a tab between fields, and two files joined by a bar.
    const std::string text = std::string("# a comment\r\n\nbank 1\r\n") + "strip " + Strip + " MASTER -\n" +
                             "event " + Event + " AUDIO_EVENT_X files=a.wav|sub/b.ogg strip=" + Strip +
                             "\n" + "event {00000000-0000-0000-0000-00000000000c} Y files=c.wav strip=" + Strip +
                             "\tloop=1 stream=1 3d=1 volume=0.5 min=200 max=900 fadeout=1.5 priority=7\n" +
                             "string " + Event + " event:/x\n";
    AudioBankData data;
    std::string error;
    ASSERT_TRUE(Read(text, data, error)) << error;
    ASSERT_EQ(1u, data.strips.size());
    EXPECT_EQ("MASTER", data.strips[0].name);
    // A dash in the parent field reads as the null identifier, which marks a strip at the top of
    // the tree.
    EXPECT_TRUE(IsNullGUID(data.strips[0].parent));
    ASSERT_EQ(2u, data.events.size());
    const AudioEventDef& plain = data.events[0];
    EXPECT_EQ("AUDIO_EVENT_X", plain.name);
    EXPECT_EQ((Vector<std::string>{"a.wav", "sub/b.ogg"}), plain.files);
    EXPECT_TRUE(plain.strip == data.strips[0].guid);
    // This event gives only its files and strip, so the values checked from here on are the
    // defaults: no flags, full volume, no fade-out, priority 128.
    EXPECT_FALSE(plain.loop || plain.stream || plain.is3D);
    EXPECT_EQ(1.0f, plain.volume);
    EXPECT_EQ(0.0f, plain.fadeOutTime);
    EXPECT_EQ(128, plain.priority);
    const AudioEventDef& full = data.events[1];
    EXPECT_TRUE(full.loop && full.stream && full.is3D);
    // The fractions used, 0.5 and 1.5, have exact float values, so a plain equality check holds
    // for them.
    EXPECT_EQ(0.5f, full.volume);
    EXPECT_EQ(200.0f, full.minDistance);
    EXPECT_EQ(900.0f, full.maxDistance);
    EXPECT_EQ(1.5f, full.fadeOutTime);
    EXPECT_EQ(7, full.priority);
    ASSERT_EQ(1u, data.strings.size());
    EXPECT_EQ("event:/x", data.strings[0].path);
}

TEST(AudioBankReaderTest, RefusesBadBanksWithTheLineAtFault)
{
    const std::string strip = std::string("strip ") + Strip + " MASTER -\n";
    const std::string event = std::string("event ") + Event + " E strip=" + Strip + " files=";
    struct Case
    {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the bank is empty"},
        {"# only a comment\n", "a bank begins with \"bank 1\""},
        {"bank 2\n", "line 1: a bank begins with \"bank 1\""},
        {"bank 1\nsound " + std::string(Event) + " x\n", "line 2: the record kind is unknown"},
        {"bank 1\nstrip {00000000-0000-0000-0000-000000000000} M -\n",
         "line 2: a record is a kind, an identifier and its fields"},
        {"bank 1\nstrip {0000000-0000-0000-0000-00000000000a} M -\n",
         "line 2: a record is a kind, an identifier and its fields"},
        {"bank 1\n" + strip + strip, "line 3: the identifier is defined twice"},
        {"bank 1\nstrip " + std::string(Strip) + " BAD-NAME -\n",
         "line 2: a strip record is an identifier, a name and a parent"},
        {"bank 1\n" + strip + event + "../x.wav\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "/etc/x.wav\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a//b.wav\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav volume=nan\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav volume=11\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav priority=1.5\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav loop=yes\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav colour=1\n", "line 3: an event key is unknown or its value unusable"},
        {"bank 1\n" + strip + event + "a.wav min=50 max=10\n",
         "line 3: an event's farthest distance is below its full-gain distance"},
        {"bank 1\n" + strip + "event " + Event + " E files=a.wav\n", "line 3: an event needs its files and its strip"},
        {"bank 1\n" + strip + "event " + Event + " E strip=" + Strip + "\n",
         "line 3: an event needs its files and its strip"},
        {"bank 1\n" + strip + "# \x01\n", "line 3: the line holds a character that is not printable ASCII"},
        {"bank 1\n" + std::string(5000, ' ') + "\n", "line 2: the line is too long"},
        {"bank 1\nstring " + std::string(Event) + " a b c d e f g h i j k l m n o p q\n",
         "line 2: the line has too many fields"},
    };
    for (const Case& c : cases)
    {
        AudioBankData data;
        std::string error;
        EXPECT_FALSE(Read(c.text, data, error)) << c.text;
        // The expected text is a C string and the error a std::string, so this compares the
        // characters and not the addresses.
        EXPECT_EQ(c.error, error) << c.text;
    }
    // One byte above the limit. The text is also a single overlong line, so an error without a
    // line number shows that the size is checked before any line is read.
    std::string huge(MaxAudioBankBytes + 1, '#');
    AudioBankData data;
    std::string error;
    EXPECT_FALSE(Read(huge, data, error));
    EXPECT_EQ("the bank is too large", error);
}

TEST_F(AudioTest, ARefusedBankIsReportedAndLeavesTheLoadedOnesAsTheyWere)
{
    // The sound file that event E names does exist, which leaves the undefined strip as the only
    // reason for the refusal.
    Write("tone.wav", ToneWav(0.2f, 0.5f));
    LoadTestBank("Base.bank", PlayerStrips());
    ASSERT_EQ(1u, audio->GetBanks().size());
    // Clearing here lets the messages below be checked by position: first the reason with the
    // bank's path, then the general result.
    ClearErrorLog();
    // An event on a strip nobody defined, after a strip that would be new: neither stays.
    const std::string text = std::string("strip {00000000-0000-0000-0000-0000000000aa} EXTRA ") +
                             RowText(L"AUDIO_MIXER_MASTER") + "\nevent " + Event +
                             " E files=tone.wav strip={00000000-0000-0000-0000-0000000000bb}\n";
    const std::string path = LoadTestBank("Broken.bank", text);
    EXPECT_EQ(1u, audio->GetBanks().size());
    const std::vector<std::string> messages = ErrorLogMessages();
    ASSERT_EQ(2u, messages.size()) << ReadErrorLog();
    EXPECT_EQ("Sound bank " + path + " refused: event E names a strip that is not loaded.", messages[0]);
    EXPECT_EQ("Audio error! (7) The file is not a valid sound bank.", messages[1]);
    AudioGUID extra;
    // The parse is asserted first, so that the failed lookup below can only mean the strip is
    // absent and not that its identifier was misread.
    ASSERT_EQ(AUDIO_OK, AudioSystem::ParseID("{00000000-0000-0000-0000-0000000000aa}", extra));
    AudioMixerStrip handle = 0;
    EXPECT_EQ(AUDIO_ERR_STRIP_NOT_FOUND, audio->GetSystem().GetMixerStrip(extra, handle));

    // A missing file, a bank loaded twice, and a strip defined again in a second bank.
    ClearErrorLog();
    // Three different failures follow: a path without a file gives error 6, the path of a loaded
    // bank gives error 8, and a new path with the same strips is refused at MASTER. The count of
    // banks stays at 1 throughout.
    audio->LoadBank(TempRoot() + "/Missing.bank", false);
    LoadTestBank("Base.bank", PlayerStrips());
    LoadTestBank("Again.bank", PlayerStrips());
    EXPECT_EQ(1, ErrorLogCount("Audio error! (6) The file could not be opened."));
    EXPECT_EQ(1, ErrorLogCount("Audio error! (8) The bank is already loaded."));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Sound bank " + TempRoot() + "/Again.bank refused: strip MASTER"));
    EXPECT_EQ(1u, audio->GetBanks().size());
}

TEST_F(AudioTest, ShippedBanksHoldEveryRowOfTheTableAndTheirSoundsExist)
{
    // The paths are relative, so the test must run from a directory beside Data. The master bank
    // goes first because a bank whose event names a strip not yet loaded is refused.
    audio->LoadBank("../Data/Audio/Master Bank.bank", true);
    audio->LoadBank("../Data/Audio/Master Bank.bank.strings", false);
    audio->LoadBank("../Data/Audio/Streaming.bank", false);
    audio->WaitForBanksLoaded();
    EXPECT_EQ(3u, audio->GetBanks().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    AudioSystem& system = audio->GetSystem();
    const AudioGUIDRow* rows = GetAudioGUIDRows();
    for (int32_t i = 0; i < AudioGUIDRowCount; ++i)
    {
        const std::wstring name = rows[i].name;
        // A result of 0 means the name starts with the prefix. Strips have no event description,
        // so they are looked up as strips and skip the playing steps.
        if (name.find(L"AUDIO_MIXER_") == 0)
        {
            AudioMixerStrip strip = 0;
            EXPECT_EQ(AUDIO_OK, system.GetMixerStrip(*rows[i].id, strip)) << Platform::WideToUtf8(name);
            continue;
        }
        AudioEventDescription description = 0;
        // This asserts because the calls below need the description; a missing strip above only
        // fails its own row and lets the loop go on.
        ASSERT_EQ(AUDIO_OK, system.GetEvent(*rows[i].id, description)) << Platform::WideToUtf8(name);
        // Every event starts: its sound file is there and decodes.
        AudioEventInstance instance = 0;
        ASSERT_EQ(AUDIO_OK, system.CreateInstance(description, instance));
        EXPECT_EQ(AUDIO_OK, system.Start(instance)) << Platform::WideToUtf8(name);
        // Each instance is stopped and released within its own round, since a looping event would
        // not end by itself. The sounds therefore do not pile up against the voice limit, and the
        // live count after the loop can be 0.
        system.Stop(instance, AUDIO_STOP_IMMEDIATE);
        system.ReleaseInstance(instance);
    }
    EXPECT_EQ(0, system.GetLiveInstanceCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AudioTest, TheDrillsStrikesAreShortOneShotsThatEndByThemselves)
{
    audio->LoadBank("../Data/Audio/Master Bank.bank", true);
    audio->WaitForBanksLoaded();
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    AudioSystem& system = audio->GetSystem();
    // A drill held for a second and a half: a strike every 0.15 s, each a one-shot.
    for (int i = 0; i < 10; ++i)
    {
        // After the third frame the strikes are 0.45, 0.30 and 0.15 s old, so a limit of two means
        // the oldest must have gone by then. A looping event would raise the count with every
        // strike, up to ten.
        audio->PlayOneShotAtPosition(Vector3(), Vector3(), 1.0f, AUDIO_EVENT_SOUND_WEAPONSANDITEMS_JACKHAMMER);
        Frame(0.15f);
        EXPECT_LE(system.GetLiveInstanceCount(), 2) << "strike " << i;
    }
    // Another half second without new strikes, cut into short frames so that the last one, 0.15 s
    // old at the start, can end and then be cleared by a later update.
    for (int i = 0; i < 10; ++i)
        Frame(0.05f);
    EXPECT_EQ(0, system.GetLiveInstanceCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

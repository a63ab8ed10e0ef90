// The settings file: how its lines read, and what saving writes (a window needs a
// display: the tests run under a virtual one).

#include "TestSupport.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformWindow.h"
#include "Render/Renderer/Renderer.h"

#include <cerrno>
#include <cmath>
#include <string>
#include <sys/stat.h>

namespace
{
// Tests the settings through real files: a test writes raw bytes, then Load replaces the manager
// singleton, whose Init reads them, and the getters turn the stored text into values or fall back
// to the caller's default. Refused values show up in the error log and file failures in
// LastFileError, so tests check both the result and what was reported. The saving tests further
// down add live audio, renderer and window objects and compare the written file byte for byte. A
// manager reads its file in Init, so a changed file needs another Load.
class ConfigManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // A global that outlives a test, so it is cleared on both sides: a failure left by one
        // test must not show up in the next.
        LastFileError = 0;
    }
    void TearDown() override
    {
        // The manager goes before the base fixture is torn down. Find guards the call for a test
        // that ended before making one.
        if (ConfigManager::Find())
            ConfigManager::Destroy();
        LastFileError = 0;
        SingletonTest::TearDown();
    }

    std::string ConfigFolder() const { return AppFolder() + "Config/"; }
    std::string ConfigPath() const { return ConfigFolder() + "config.txt"; }

    void WriteConfig(const std::string& bytes) const
    {
        // A test may write its file before any manager has made the folder. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(ConfigFolder())));
        TestSupport::WriteFileBytes(ConfigPath(), bytes);
    }

    // A fresh manager that has read the file as it is now.
    ConfigManager& Load()
    {
        // Settings of an earlier file must not survive into this read. Destroying the manager also
        // ends any reference that an earlier Load returned.
        if (ConfigManager::Find())
            ConfigManager::Destroy();
        ConfigManager::Create();
        ConfigManager* config = ConfigManager::GetInstance();
        config->Init();
        return *config;
    }
};

TEST_F(ConfigManagerTest, LinesReadAsTheirKeyAndValue)
{
    struct Case
    {
        std::string file;
        const wchar_t* key;
        const wchar_t* expected; // null: the key is not stored
    };
    // The first equals sign splits the line, so later ones belong to the value. The shortest line
    // that counts has four characters with its line feed: "a=1\n" and "ab=\n" are stored, while
    // "a=\n" and "a=1" have three and are not.
    const Case cases[] = {
        {"Fullscreen = false\n", L"Fullscreen", L"false"},
        {"Fullscreen=false\n", L"Fullscreen", L"false"},
        {"Fullscreen   =     false\n", L"Fullscreen", L"false"},
        // Only leading blanks leave a value.
        {"Fullscreen = false  \n", L"Fullscreen", L"false  "},
        {"Key = a = b\n", L"Key", L"a = b"},
        // Blanks before a key stay part of it.
        {"  Fullscreen = false\n", L"  Fullscreen", L"false"},
        {"  Fullscreen = false\n", L"Fullscreen", nullptr},
        {"=false\n", L"", nullptr},
        {"Fullscreen false\n", L"Fullscreen false", nullptr},
        {"//Fullscreen = false\n", L"//Fullscreen", nullptr},
        {"ab=\n", L"ab", L""},
        // Too short to hold a setting, line feed included.
        {"a=\n", L"a", nullptr},
        {"a=1", L"a", nullptr},
        {"a=1\n", L"a", L"1"},
        // A later line replaces an earlier one.
        {"Fullscreen = true\nFullscreen = false\n", L"Fullscreen", L"false"},
        // Line ends of other systems, and a last line without its line feed.
        {"\r\nWindowWidth = 800\r\nFullscreen = false\r\n", L"Fullscreen", L"false"},
        {"WindowWidth = 800\r\nFullscreen = false\r", L"Fullscreen", L"false"},
        {"WindowWidth = 800\nFullscreen = false", L"Fullscreen", L"false"},
        // A line longer than the reader's piece is no setting, not even its tail.
        {std::string(TextFile::MaxLinePiece, 'x') + "Fullscreen = false\nWindowWidth = 800\n", L"Fullscreen", nullptr},
        {std::string(TextFile::MaxLinePiece, 'x') + "Fullscreen = false\nWindowWidth = 800\n", L"WindowWidth", L"800"},
        {std::string(3 * TextFile::MaxLinePiece, 'x') + "\nWindowWidth = 800\n", L"WindowWidth", L"800"},
    };
    for (const Case& c : cases)
    {
        WriteConfig(c.file);
        ConfigManager& config = Load();
        // The marker is also the default passed to GetString, so one comparison covers both
        // outcomes and still tells an empty stored value (the "ab=" row) from an absent key.
        const std::wstring expected = c.expected ? c.expected : L"<absent>";
        EXPECT_EQ(expected, config.GetString(c.key, L"<absent>", false)) << c.file.substr(0, 60);
    }
    // Lines that hold no setting are skipped silently.
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ConfigManagerTest, FullscreenIsFalseOnlyForTheExactTextFalse)
{
    struct Case
    {
        const char* file;
        bool fullscreen;
    };
    // The comparison is exact, so a capital letter or a trailing blank makes the value true; a
    // carriage return is cut off with the line end and does no harm. The default passed below is
    // true as well, so a true row does not tell an odd text from an absent key.
    const Case cases[] = {
        {"Fullscreen = false\n", false},
        {"Fullscreen=false\n", false},
        {"Fullscreen =    false\n", false},
        {"Fullscreen = false\r\n", false},
        {"Fullscreen = False\n", true},
        {"Fullscreen = false \n", true},
        {"Fullscreen = 0\n", true},
        {"Fullscreen = true\n", true},
        {"Fullscreen =\n", true},
        {"// Fullscreen = false\n", true},
        {"", true},
    };
    for (const Case& c : cases)
    {
        WriteConfig(c.file);
        EXPECT_EQ(c.fullscreen, Load().GetBool(L"Fullscreen", true)) << c.file;
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ConfigManagerTest, NumbersReadTheirLeadingDigitsAndRefuseTheRest)
{
    struct Case
    {
        const char* value;
        uint32_t width;
        bool refused;
    };
    // 16384 is the largest width taken; 16385 is refused, not cut down to it. A minus sign is
    // enough for refusal, even in "-0", and a number too long for the type gives the default
    // instead of wrapping round.
    const Case widths[] = {
        {"1024", 1024, false},
        {"1024   ", 1024, false},
        {"1024px", 1024, false},
        {"+800", 800, false},
        {"0", 0, false},
        {"16384", 16384, false},
        {"16385", 1366, true},
        {"99999999999999999999", 1366, true},
        {"-5", 1366, true},
        {"-0", 1366, true},
        {"px1024", 1366, true},
        {"", 1366, true},
    };
    for (const Case& c : widths)
    {
        // Each row counts its own messages, so those of the row before must be gone.
        ClearErrorLog();
        WriteConfig(std::string("WindowWidth = ") + c.value + "\n");
        EXPECT_EQ(c.width, Load().GetInt(L"WindowWidth", 1366)) << c.value;
        const std::string message = std::string("Config value WindowWidth = '") + c.value +
                                    "' is not usable; the default is kept.";
        EXPECT_EQ(c.refused ? 1 : 0, ErrorLogCount(message)) << c.value;
        // Together with the count above: the refusal is reported once, and nothing else is.
        EXPECT_EQ(c.refused ? 1u : 0u, ErrorLogMessages().size()) << c.value;
    }

    struct FloatCase
    {
        const char* value;
        float number;
        float volume;
        bool refused;
    };
    // GetFloat returns the number as read, while GetVolume limits it to 0 to 1: 2.5 becomes 1,
    // -0.5 becomes 0 and infinity becomes 1. A nan has no place in that order and is refused by
    // both. In "5e-1x" the exponent counts as part of the number, giving 0.5.
    const FloatCase volumes[] = {
        {"0.25", 0.25f, 0.25f, false},
        {"0.25   ", 0.25f, 0.25f, false},
        {"5e-1x", 0.5f, 0.5f, false},
        {"1", 1.0f, 1.0f, false},
        {"2.5", 2.5f, 1.0f, false},
        {"-0.5", -0.5f, 0.0f, false},
        {"inf", INFINITY, 1.0f, false},
        {"nan", 0.75f, 0.75f, true},
        {"loud", 0.75f, 0.75f, true},
        {"", 0.75f, 0.75f, true},
    };
    for (const FloatCase& c : volumes)
    {
        ClearErrorLog();
        WriteConfig(std::string("MusicVolume = ") + c.value + "\n");
        ConfigManager& config = Load();
        // Exact comparison works because each number in the table has an exact binary form.
        EXPECT_EQ(c.number, config.GetFloat(L"MusicVolume", 0.75f)) << c.value;
        EXPECT_EQ(c.volume, config.GetVolume(L"MusicVolume", 0.75f)) << c.value;
        const std::string message = std::string("Config value MusicVolume = '") + c.value +
                                    "' is not usable; the default is kept.";
        // Two, because both reads above refuse the value and each reports it.
        EXPECT_EQ(c.refused ? 2 : 0, ErrorLogCount(message)) << c.value;
        EXPECT_EQ(c.refused ? 2u : 0u, ErrorLogMessages().size()) << c.value;
    }
}

TEST_F(ConfigManagerTest, MissingFileAndMissingKeysGiveTheDefaults)
{
    // No file has been written here; that is a normal start and must leave neither a message nor a
    // file error.
    ConfigManager& config = Load();
    // The folder is made for the file that saving will write.
    struct stat st;
    EXPECT_EQ(0, stat(ConfigFolder().c_str(), &st));
    EXPECT_EQ(NarrowToWide(TempRoot()) + L"\\Torvellan\\Config\\config.txt", config.GetFilePath());

    EXPECT_EQ(1366u, config.GetInt(L"WindowWidth", 1366));
    EXPECT_EQ(0.5f, config.GetFloat(L"MasterVolume", 0.5f));
    EXPECT_EQ(0.5f, config.GetVolume(L"MasterVolume", 0.5f));
    EXPECT_TRUE(config.GetBool(L"Fullscreen", true));
    EXPECT_EQ(L"dflt", config.GetString(L"Name", L"dflt", false));
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_EQ(0, LastFileError);

    // Only a string read that asks for it reports the absent key.
    EXPECT_EQ(L"dflt", config.GetString(L"Name", L"dflt", true));
    EXPECT_EQ(std::vector<std::string>{"No config value found for: Name"}, ErrorLogMessages());
    WriteConfig("Name = value\n");
    EXPECT_EQ(L"value", Load().GetString(L"Name", L"dflt", true));
    // Still the one message from before: the log was not cleared, and reading a key that exists
    // adds nothing.
    EXPECT_EQ(1u, ErrorLogMessages().size());
}

// Adds the live objects that Save writes from. Each test makes just those it needs, since a
// missing one leaves its block out of the file, and TearDown asks for each singleton before
// destroying it. The messenger is made before the window and goes after both the window and the
// renderer.
class ConfigSaveTest : public ConfigManagerTest
{
protected:
    void TearDown() override
    {
        if (m_window)
            m_window->RemoveReference();
        if (Renderer::Find())
            Renderer::Destroy();
        if (AudioManager::Find())
            AudioManager::Destroy();
        if (WindowMessenger::Find())
            WindowMessenger::Destroy();
        ConfigManagerTest::TearDown();
    }

    void CreateAudio(float master, float music, float effects)
    {
        AudioManager::Create();
        AudioManager* audio = AudioManager::GetInstance();
        audio->SetMixerStripVolume(master, MixerStrip::Master);
        audio->SetMixerStripVolume(music, MixerStrip::Music);
        audio->SetMixerStripVolume(effects, MixerStrip::SoundEffects);
    }
    // The renderer without a context: only its window is read.
    void CreateRenderer() { Renderer::Create(); }
    // The renderer must exist already, as the window is handed to it. The messenger is made once
    // and reused by later windows. The returned pointer carries no reference of its own: m_window
    // holds it, so release that before calling again.
    Window* CreateWindow(int32_t width, int32_t height, bool fullScreen)
    {
        if (!WindowMessenger::Find())
            WindowMessenger::Create();
        m_window = ENGINE_NEW Window(L"Torvellan", width, height, fullScreen);
        Renderer::GetInstance()->SetWindow(m_window);
        return m_window;
    }

    // The reference from creation; null when there is nothing left to release.
    Window* m_window = nullptr;
};

TEST_F(ConfigSaveTest, SavedSettingsReadBackAsTheLiveState)
{
    // The file's 1024 differs from the window's 800 below, so the saved width shows which of the
    // two was used.
    WriteConfig("Custom = kept?\nWindowWidth = 1024\n");
    ConfigManager& config = Load();
    // The third volume has more digits than the file keeps: six significant ones, 0.123457.
    CreateAudio(0.25f, 0.5f, 0.123456789f);
    CreateRenderer();
    CreateWindow(800, 600, false);

    ASSERT_TRUE(config.Save());
    // The settings read are not written back: only the live state is.
    EXPECT_EQ("\n//Audio settings:\n\nMasterVolume = 0.25\nMusicVolume = 0.5\nEffectsVolume = 0.123457\n"
              "\n//Window settings:\n\nWindowWidth = 800\nWindowHeight = 600\nFullscreen = false\n",
              TestSupport::ReadFileBytes(ConfigPath()));
    // Saving goes through a temporary file beside the real one, and a finished save leaves none
    // behind.
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(ConfigPath() + ".tmp")));

    // From here on config refers to a destroyed manager; only again may be used.
    ConfigManager& again = Load();
    EXPECT_EQ(0.25f, again.GetVolume(L"MasterVolume", 1.0f));
    EXPECT_EQ(0.5f, again.GetVolume(L"MusicVolume", 1.0f));
    // Compared with the rounded text: the original volume is about 2e-7 away, outside this
    // tolerance.
    EXPECT_NEAR(0.123457f, again.GetVolume(L"EffectsVolume", 1.0f), 1e-7f);
    EXPECT_EQ(800u, again.GetInt(L"WindowWidth", 1366));
    EXPECT_EQ(600u, again.GetInt(L"WindowHeight", 768));
    EXPECT_FALSE(again.GetBool(L"Fullscreen", true));
    EXPECT_EQ(L"<absent>", again.GetString(L"Custom", L"<absent>", false));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ConfigSaveTest, EachBlockIsWrittenOnlyWhenItsStateExists)
{
    const std::string audioBlock = "\n//Audio settings:\n\nMasterVolume = 1\nMusicVolume = 0\nEffectsVolume = 0.5\n";
    struct Case
    {
        bool audio;
        bool renderer;
        bool window;
        bool fullScreen;
    };
    // The last row has no state at all: Save still succeeds and writes an empty file.
    const Case cases[] = {
        {true, false, false, false},
        {true, true, false, false}, // a renderer without a window
        {false, true, true, false},
        {false, true, true, true},
        {false, false, false, false},
    };
    for (const Case& c : cases)
    {
        ConfigManager& config = Load();
        if (c.audio)
            CreateAudio(1.0f, 0.0f, 0.5f);
        if (c.renderer)
            CreateRenderer();
        // Full screen needs a mode the display offers: its own size.
        int32_t width = 640, height = 480;
        if (c.fullScreen)
        {
            ASSERT_TRUE(Platform::GetPrimaryScreenSize(width, height));
        }
        Window* window = c.window ? CreateWindow(width, height, c.fullScreen) : nullptr;

        std::string expected = c.audio ? audioBlock : "";
        // The size is taken from the window and not from the request, so a size changed on
        // creation does not fail the test.
        if (window)
            expected += "\n//Window settings:\n\nWindowWidth = " + std::to_string(window->GetWidth()) +
                        "\nWindowHeight = " + std::to_string(window->GetHeight()) +
                        "\nFullscreen = " + (window->IsFullScreen() ? "true" : "false") + "\n";
        EXPECT_TRUE(config.Save());
        EXPECT_EQ(expected, TestSupport::ReadFileBytes(ConfigPath()));
        if (window)
        {
            // The expected text follows the window's own mode, so the mode asked for has to be
            // checked separately.
            EXPECT_EQ(c.fullScreen, window->IsFullScreen());
            EXPECT_EQ(c.fullScreen, Load().GetBool(L"Fullscreen", true));
        }

        // The next row must start without these objects. Clearing the pointer also keeps TearDown
        // from releasing the window a second time.
        if (m_window)
        {
            m_window->RemoveReference();
            m_window = nullptr;
        }
        if (Renderer::Find())
            Renderer::Destroy();
        if (AudioManager::Find())
            AudioManager::Destroy();
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ConfigSaveTest, AFailedSaveLeavesTheOldFileAndReportsTheOpenFailure)
{
    WriteConfig("WindowWidth = 1024\n");
    ConfigManager& config = Load();
    CreateAudio(0.5f, 0.5f, 0.5f);
    // The temporary file cannot be made: a folder has its name.
    ASSERT_EQ(0, mkdir((ConfigPath() + ".tmp").c_str(), 0755));

    // The save stops at opening the temporary file, before the real one is touched, so the old
    // bytes must still be there.
    EXPECT_FALSE(config.Save());
    EXPECT_EQ("WindowWidth = 1024\n", TestSupport::ReadFileBytes(ConfigPath()));
    // The system's error for opening a folder to write.
    EXPECT_EQ(EISDIR, LastFileError);
    EXPECT_EQ(std::vector<std::string>{"Error opening file: " + WideToUtf8(config.GetFilePath()) + ".tmp"},
              ErrorLogMessages());
    EXPECT_EQ(1024u, Load().GetInt(L"WindowWidth", 1366));
}
} // namespace

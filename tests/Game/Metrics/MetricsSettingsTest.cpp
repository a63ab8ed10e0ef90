/*
 * Checks how ReadMetricsSettings turns a settings file into an enabled flag and a folder name. The
 * function reports nothing to its caller: it always leaves usable settings and logs a message when
 * something in the file was refused. The tests therefore write a file, clear the error log, read,
 * and then compare both values and the number of messages.
 */
#include "Game/Metrics/MetricsSettings.h"

#include "TempFolderFixture.h"

#include <sys/stat.h>

class MetricsSettingsTest : public TempFolderTest
{
protected:
    std::wstring SettingsPath() const { return ToWide(m_folder + "/Metrics.json"); }

};

TEST_F(MetricsSettingsTest, GoodAndDamagedFilesGiveTheirValuesOrTheDefaults)
{
    // One file content with the settings expected after reading it.
    struct Case
    {
        const char* content; // null: no file
        bool enabled;
        const wchar_t* folder;
        const char* logged; // start of the one logged message, or null
    };
    // Text that is not one whole JSON object gives the defaults for both settings. A single bad
    // member falls back alone: enabled 0 is refused while Stats beside it is kept. The folder must
    // be one plain name, so separators, "..", an empty name and accented letters are refused. A
    // misspelt member name is logged too.
    const Case cases[] = {
        {nullptr, true, L"Metrics", nullptr},
        {"{}", true, L"Metrics", nullptr},
        {"{\"enabled\": false}", false, L"Metrics", nullptr},
        {"{\"enabled\": true, \"folder\": \"Stats_2.local-x\"}", true, L"Stats_2.local-x", nullptr},
        {"", true, L"Metrics", "Metrics settings "},
        {"{\"enabled\": false, \"folder\": \"Stats\"", true, L"Metrics", "Metrics settings "},
        {"\xff\xfe{}", true, L"Metrics", "Metrics settings "},
        {"[false]", true, L"Metrics", "Metrics settings "},
        {"{\"enabled\": \"no\"}", true, L"Metrics", "Metrics settings "},
        {"{\"enabled\": 0, \"folder\": \"Stats\"}", true, L"Stats", "Metrics settings "},
        {"{\"folder\": \"../Elsewhere\", \"enabled\": false}", false, L"Metrics", "Metrics settings "},
        {"{\"folder\": \"/tmp\"}", true, L"Metrics", "Metrics settings "},
        {"{\"folder\": \"a\\\\b\"}", true, L"Metrics", "Metrics settings "},
        {"{\"folder\": \"..\"}", true, L"Metrics", "Metrics settings "},
        {"{\"folder\": \"\"}", true, L"Metrics", "Metrics settings "},
        {"{\"folder\": \"\\u00e9t\\u00e9\"}", true, L"Metrics", "Metrics settings "},
        {"{\"folder\": 3}", true, L"Metrics", "Metrics settings "},
        {"{\"enabeld\": false}", true, L"Metrics", "Metrics settings "},
    };
    for (const Case& c : cases)
    {
        const std::string label = c.content ? c.content : "<no file>";
        // The result is ignored, since there may be no file to remove.
        std::remove((m_folder + "/Metrics.json").c_str());
        if (c.content)
            TestSupport::WriteFileBytes(m_folder + "/Metrics.json", c.content);
        // Cleared for each case, so that the count below is for this file alone.
        ClearErrorLog();
        Metrics::MetricsSettings settings;
        // Both fields start with values other than those expected, so a field the reader failed to
        // set would show up.
        settings.enabled = !c.enabled;
        settings.folder = L"left over";
        Metrics::ReadMetricsSettings(SettingsPath().c_str(), settings);
        EXPECT_EQ(settings.enabled, c.enabled) << label;
        EXPECT_EQ(settings.folder, c.folder) << label;
        EXPECT_EQ(ErrorLogMessages().size(), c.logged ? 1u : 0u) << label << "\n" << ReadErrorLog();
        if (c.logged)
        {
            EXPECT_EQ(ErrorLogCountStartingWith(c.logged), 1) << label << "\n" << ReadErrorLog();
        }
    }
    // A NUL byte after the object is not white space.
    TestSupport::WriteFileBytes(m_folder + "/Metrics.json", std::string("{\"enabled\":false}\0", 18));
    // The length of 18 is the 17 characters of the object plus the NUL, which would be lost
    // without an explicit length.
    ClearErrorLog();
    Metrics::MetricsSettings settings;
    Metrics::ReadMetricsSettings(SettingsPath().c_str(), settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics settings "), 1);
}

TEST_F(MetricsSettingsTest, UnreadableFilesGiveTheDefaults)
{
    // Too large to be a settings file, though well formed.
    TestSupport::WriteFileBytes(m_folder + "/Metrics.json", "{\"enabled\":false" + std::string(70000, ' ') + "}");
    Metrics::MetricsSettings settings;
    // The spaces are legal JSON, so only the size can be the reason for refusing this file. Had it
    // been read, enabled would be false.
    Metrics::ReadMetricsSettings(SettingsPath().c_str(), settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics settings "), 1) << ReadErrorLog();

    // A folder where the file should be.
    std::remove((m_folder + "/Metrics.json").c_str());
    // mkdir fails if the name is taken, hence the removal of the file first.
    ASSERT_EQ(mkdir((m_folder + "/Metrics.json").c_str(), 0755), 0);
    ClearErrorLog();
    Metrics::ReadMetricsSettings(SettingsPath().c_str(), settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.folder, L"Metrics");
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics settings "), 1) << ReadErrorLog();

    ClearErrorLog();
    // A null path is treated like a missing file: the defaults, and no message.
    Metrics::ReadMetricsSettings(nullptr, settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// The copy the build puts beside the program reads cleanly and says what the defaults say.
TEST_F(MetricsSettingsTest, TheShippedSettingsFileHoldsTheDefaults)
{
    const std::string shipped = TestSupport::RepoRoot() + "/dist/Metrics.json";
    // A missing file would give the defaults without a message and let the rest of the test pass,
    // so its presence is checked first.
    ASSERT_FALSE(TestSupport::ReadFileBytes(shipped).empty()) << shipped;
    Metrics::MetricsSettings settings;
    // Set to the opposite of the default, so that true must come from the read.
    settings.enabled = false;
    Metrics::ReadMetricsSettings(ToWide(shipped).c_str(), settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.folder, Metrics::MetricsSettings().folder);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

#pragma once
// A throw-away program folder for the file tests: <root>/bin is the working directory,
// so "../Data/" is <root>/Data and the pack is "./BIG.FILE" or "../Data/BIG.FILE".
// The GameFileSystem singleton exists for the test's duration.

#include "GameFolderFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFileSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>

class DataFolderTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        LastFileError = 0;
        Singleton<GameFileSystem>::Create();
    }

    void TearDown() override
    {
        Singleton<GameFileSystem>::Destroy();
        LastFileError = 0;
        GameFolderTest::TearDown();
    }

    GameFileSystem* Files() { return GameFileSystem::GetInstance(); }

    // Runs the pack tool over <root>/<folder>, writing <root>/<pack>.
    bool RunPackTool(const std::string& folder, const std::string& pack, const std::string& prefix = "../Data")
    {
        std::string tool = TestSupport::BuildDir() + "/tools/packtool/packtool";
        std::string command = "'" + tool + "' '" + Root() + "/" + folder + "' '" + Root() + "/" + pack + "' '" +
                              prefix + "' > /dev/null";
        return std::system(command.c_str()) == 0;
    }

    // UTF-16LE bytes of ASCII text.
    static std::string Utf16(const std::string& text)
    {
        std::string out;
        for (char c : text)
        {
            out += c;
            out += '\0';
        }
        return out;
    }

    static std::string LengthBytes(uint32_t length)
    {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((length >> (8 * i)) & 0xFF);
        return out;
    }

    // A hand-made pack: the 4-byte length, the index text and the data area.
    void WriteRawPack(const std::string& relative, const std::string& indexText, const std::string& data)
    {
        std::string index = Utf16(indexText);
        WriteRootFile(relative, LengthBytes(static_cast<uint32_t>(index.size())) + index + data);
    }
};

// Runs each test twice: with the data files loose on disk and with them in a pack built
// by the pack tool (and absent from the disk).
class BothWaysTest : public DataFolderTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool InPack() const { return GetParam(); }

    // Adds a data file under "../Data/<relative>" the way the test runs.
    void AddDataFile(const std::string& relative, const std::string& bytes)
    {
        WriteRootFile((InPack() ? "Stage/" : "Data/") + relative, bytes);
    }

    // Builds the pack (pack runs) and loads the index.
    void LoadData()
    {
        if (InPack())
        {
            ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
        }
        Files()->LoadPack();
        ASSERT_EQ(InPack(), Files()->IsPackFound());
    }
};

inline std::string BothWaysName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Pack" : "Loose";
}

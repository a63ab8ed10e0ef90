#pragma once
// A throw-away program folder for the animation tests: <root>/bin is the working
// directory, so "../Data/" is <root>/Data. The file system, texture and animation
// managers exist for the test's duration. Helpers write animation files, model files and
// stand-in segment images, and record fired segment events.

#include "GameFolderFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Singleton/Singleton.h"
#include "Core/WideFormat.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/FileSystem.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Animation/AnimationSegmentEvent.h"
#include "Render/Texture/TextureManager.h"

#include <cstdlib>
#include <string>
#include <vector>

class AnimationFolderTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(Root() + "/Data/Animations")));
        // The test writes the animations it loads: none are loaded at start-up.
        bringUp.Start(GameBringUp::Files()
                          .With(GameBringUp::Entry::TextureManager)
                          .CreatedOnly(GameBringUp::Entry::AnimationManager));
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    // Writes "../Data/Animations/<folder>/<animation> - <segment>.xml".
    void WriteAnimation(const std::string& folder, const std::string& animation, const std::string& segment,
                        const std::string& xml)
    {
        WriteRootFile("Data/Animations/" + folder + "/" + animation + " - " + segment + ".xml", xml);
    }

    // Stand-in images: the files only have to exist while no GL context decodes them.
    void WriteImage(const std::string& folder, const std::string& segment, int number, bool withMask)
    {
        std::string base = "Data/Animations/" + folder + "/" + segment + "_" + std::to_string(number);
        WriteRootFile(base + ".dds", "DDS ");
        if (withMask)
            WriteRootFile(base + "_c.dds", "DDS ");
    }

    // Runs the pack tool over <root>/Data, writing <root>/Data/BIG.FILE.
    bool BuildPack()
    {
        std::string tool = TestSupport::BuildDir() + "/tools/packtool/packtool";
        std::string staging = Root() + "/PackSource";
        std::string command = "cp -r '" + Root() + "/Data' '" + staging + "' && '" + tool + "' '" + staging +
                              "' '" + Root() + "/Data/BIG.FILE' '../Data' > /dev/null";
        return std::system(command.c_str()) == 0;
    }

    GameFileSystem* Files() { return GameFileSystem::GetInstance(); }

    static std::wstring Folder(const std::string& folder) { return NarrowToWide("../Data/Animations/" + folder); }
};

// Remembers, in one shared list, which events fired and in what order.
class RecordingEvent : public AnimationSegmentEvent
{
public:
    RecordingEvent(float fraction, const std::string& label, std::vector<std::string>* log, int* deletions = nullptr)
        : AnimationSegmentEvent(fraction), m_label(label), m_log(log), m_deletions(deletions)
    {
    }
    ~RecordingEvent() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    void Fire() override { m_log->push_back(m_label); }

private:
    std::string m_label;
    std::vector<std::string>* m_log;
    int* m_deletions;
};

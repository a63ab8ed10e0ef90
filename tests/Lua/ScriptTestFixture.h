#pragma once
// A small game layout in a temporary folder: the test runs in <root>/bin, so script
// folders such as "../Data/Scripts/" and the pack "./BIG.FILE" are the test's own and no
// other test sees them. The script configuration and the file system exist for the test.

#include "GameFolderFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/WideFormat.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ScriptTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptConfig::Create();
        GlobalScriptConfig::GetInstance()->AddScriptFolder("../Data/Scripts/");
        GlobalScriptConfig::GetInstance()->AddScriptFolder("../Data/UI/");
        GameFileSystem::Create();
    }

    void TearDown() override
    {
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        GameFolderTest::TearDown();
    }

    // Writes a file at a path relative to the test's bin folder ("../Data/Scripts/a.lua").
    void WriteData(const std::string& path, const std::string& text)
    {
        size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            Platform::CreateDirectoryRecursive(NarrowToWide(path.substr(0, slash)));
        TestSupport::WriteFileBytes(path, text);
    }

    // Writes "./BIG.FILE" holding the files (index lines "size offset path") and loads it.
    void WritePack(const std::vector<std::pair<std::string, std::string>>& files)
    {
        TestSupport::WriteFileBytes("BIG.FILE", TestSupport::PackBytes(files));
        GameFileSystem::GetInstance()->LoadPack();
    }
};

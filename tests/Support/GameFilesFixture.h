#pragma once
// A throw-away program folder (GameFolderTest) with the global script configuration and
// the game file system, so that data files written under the folder can be read as the
// game reads them. Both go again before the folder does.

#include "GameFolderFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Lua/GlobalScriptConfig.h"

class GameFilesTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
    }

    void TearDown() override
    {
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        GameFolderTest::TearDown();
    }
};

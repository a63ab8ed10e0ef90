#pragma once
// A throw-away program folder (GameFolderTest) with the global script configuration and
// the game file system (the bring-up's Files), so that data files written under the folder
// can be read as the game reads them. Whatever the bring-up holds goes again before the
// folder does.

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
        bringUp.Start(GameBringUp::Files());
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }
};

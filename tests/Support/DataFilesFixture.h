#pragma once
// The game's own data files, read from the repository's data folder as the game reads them:
// the bring-up's file system, a check that a file is there, and a file run in a script space
// of its own with its globals handed to the test.

#include "TestSupport.h"

#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <functional>
#include <string>

class DataFilesTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        if (HasFatalFailure())
            return;
        bringUp.Start(GameBringUp::Files());
    }
    void TearDown() override
    {
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    static bool Exists(const std::string& path) { return Platform::FileExists(NarrowToWide(path)); }

    // A file that does not run fails the test; visit is not called then.
    static void WithFile(const std::string& path, const std::function<void(ScriptTableAccessor&)>& visit)
    {
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile(path.c_str())) << path;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        visit(globals);
    }
};

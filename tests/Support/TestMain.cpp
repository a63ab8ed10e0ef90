// The main of every test program: the system allocator is current, as in the game.

#include "Core/Memory/MemoryManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // Tests never need a sound card: the sound library's silent output stands in for the
    // system's (also in the programs the tests start), so that start-up behaves alike on
    // machines with and without sound hardware. Tests that want another output say so.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // What a test logs or writes without a data folder of its own goes into a scratch one of
    // this program's, never into the player's own error log and saves (tests that check the
    // folder's files still make their own). The programs the tests start inherit it.
    const std::string dataHome = TestSupport::MakeTempFolder();
    if (!dataHome.empty())
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    TestSupport::RemoveTree(dataHome);
    return result;
}

// The main of every test program: the system allocator is current, as in the game.

#include "Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests never need a sound card: the sound library's silent output stands in for the
    // system's (also in the programs the tests start), so that start-up behaves alike on
    // machines with and without sound hardware. Tests that want another output say so.
    setenv("ALSOFT_DRIVERS", "null", 0);
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return result;
}

// The main of every test program: the system allocator is current, as in the game.

#include "Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return result;
}

#pragma once
// Set-up shared by the fuzz targets: the memory manager's system allocator is made
// current (as the game's start-up does) and the application-data folder, where the error
// log goes, is pointed at a scratch folder.

#include "Core/Memory/MemoryManager.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace FuzzSupport
{
inline std::string ScratchFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/torvellan-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made ? made : "/tmp";
    }
    return folder;
}

inline void Initialise()
{
    MemoryManager& memory = GetMemoryManager();
    memory.SetCurrentAllocator(memory.AcquireSystemAllocator());
    const std::string folder = ScratchFolder();
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
}
} // namespace FuzzSupport

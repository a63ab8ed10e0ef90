#include "FuzzSupport.h"

#include "Core/Memory/MemoryManager.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace FuzzSupport
{
std::string ScratchFolder()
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

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager& memory = GetMemoryManager();
    memory.SetCurrentAllocator(memory.AcquireSystemAllocator());
    const std::string folder = FuzzSupport::ScratchFolder();
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    return 0;
}

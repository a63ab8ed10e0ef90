#include "FuzzSupport.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace FuzzSupport
{
namespace
{
const off_t MaxErrorLogBytes = 1 << 20;
} // namespace

void StartInput()
{
    static const std::string log = ScratchFolder() + "/Torvellan/ErrorLog.txt";
    // Emptying the file costs far more than a look at its size, so it is emptied only
    // once it has grown. The log does not exist before its first entry.
    struct stat status;
    if (stat(log.c_str(), &status) != 0 || status.st_size < MaxErrorLogBytes)
        return;
    if (truncate(log.c_str(), 0) != 0)
        return;
}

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

bool EnterScratchWithFile(const char* name, const char* text)
{
    const std::string path = WriteScratchFile(name, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    return !path.empty() && Platform::SetWorkingDirectory(NarrowToWide(ScratchFolder()));
}

std::string ReadScratchFile(const char* name)
{
    std::string bytes;
    FILE* file = std::fopen((ScratchFolder() + "/" + name).c_str(), "rb");
    if (!file)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

std::string MakeScratchFolder(const char* name)
{
    const std::string path = ScratchFolder() + "/" + name;
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return std::string();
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
    SetStopOnInvariantFailure(true);
    return 0;
}

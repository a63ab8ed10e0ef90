// The program entry.

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Platform/FileSystem.h"

#include <cstdio>

int main(int argc, char** argv)
{
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    SingletonManager::Create();

    Platform::SetWorkingDirectory(Platform::GetExecutableFolder());

    std::printf("Torvellan: engine foundation started in %s\n", Platform::ToOsPath(Platform::GetWorkingDirectory()).c_str());

    SingletonManager::Destroy();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return 0;
}

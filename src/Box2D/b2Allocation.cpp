// The physics library's allocation and logging hooks.

#include "box2d/b2_settings.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <cstdio>

void* b2Alloc(int32_t size)
{
    ASSERT(size != 0, L"Trying to allocate a block of size 0.");
    // A negative size has to be stopped before the cast below, which would turn -1 into a request
    // for 4294967295 bytes.
    if (size < 0)
        return nullptr;
    return GetMemoryManager().Alloc(static_cast<uint32_t>(size), 0, 0);
}

void b2Free(void* mem)
{
    if (!CHECK(mem != nullptr, L"Cannot free a NULL pointer"))
        return;
    GetMemoryManager().Free(mem);
}

void b2Log(const char* string, ...)
{
    // Longer messages are cut to fit: vsnprintf keeps at most 1023 characters and the terminating
    // zero.
    char buffer[1024];
    va_list args;
    va_start(args, string);
    std::vsnprintf(buffer, sizeof(buffer), string, args);
    va_end(args);
    LogError(L"%S", std::string(buffer));
}

/*
 * Stops the program when a container gets no memory, whereas a failed temporary buffer is only
 * reported through ASSERT.
 */
#include "Core/STL/STLAllocator.h"

#include "Core/Assert.h"

#include <cstdlib>

void STLAllocationFailed(size_t bytes)
{
    LogError(L"STL allocation of %llu bytes failed; the program cannot continue.",
             static_cast<unsigned long long>(bytes));
    std::abort();
}

void ReportTemporaryBufferFailure()
{
    ASSERT(false, L"Unable to allocate STL temporary buffer");
}

// Alloc/free pairs through the memory manager against the bare heap, in one run.
// Compare each manager benchmark with the malloc benchmark of the same size: the goal is
// within 1.1x. The heap's block counting stays off here, as in the game.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
template <size_t Size>
struct Blob
{
    char bytes[Size];
};

void BM_Malloc(benchmark::State& state)
{
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* p = std::malloc(size);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

void BM_ManagerAllocate(benchmark::State& state)
{
    uint32_t size = static_cast<uint32_t>(state.range(0));
    MemoryManager& manager = GetMemoryManager();
    for (auto _ : state)
    {
        void* p = manager.Alloc(size, 0, 0);
        benchmark::DoNotOptimize(p);
        manager.Free(p);
    }
}

void BM_HintedNewDelete(benchmark::State& state)
{
    // Hinted creation of an object, destroyed through global delete.
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        char* p = new (0u, 0u) char[size];
        benchmark::DoNotOptimize(p);
        ::operator delete[](p);
    }
}

void BM_STLAllocator(benchmark::State& state)
{
    size_t count = static_cast<size_t>(state.range(0));
    STLAllocator<char> allocator;
    for (auto _ : state)
    {
        char* p = allocator.allocate(count);
        benchmark::DoNotOptimize(p);
        allocator.deallocate(p, count);
    }
}
} // namespace

BENCHMARK(BM_Malloc)->Apply(BenchSupport::Steady)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_ManagerAllocate)->Apply(BenchSupport::Steady)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_HintedNewDelete)->Apply(BenchSupport::Steady)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_STLAllocator)->Apply(BenchSupport::Steady)->RangeMultiplier(4)->Range(16, 4096);

int main(int argc, char** argv)
{
    return BenchSupport::RunWithoutStage(argc, argv);
}

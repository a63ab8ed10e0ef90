/*
 * Exercises the memory manager together with its heap allocator, fixed-size pools, block counting,
 * reference counting and the allocator behind the containers. Many tests act on the one manager
 * returned by GetMemoryManager(), so a changed current allocator, a registered pool or enabled
 * counting has to be undone before the next test. Tests that need an untouched pool or reference
 * count build a MemoryManager of their own. Outcomes are read from returned pointers, from
 * counters and from the error log, where several tests compare the full list of messages in order.
 */
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "TestSupport.h"

#include <cstring>
#include <vector>

namespace
{
// Restores the test main's allocator when a test has cleared it.
class CurrentAllocatorGuard
{
public:
    CurrentAllocatorGuard() : m_saved(GetMemoryManager().GetCurrentAllocator()) {}
    // Runs at the end of the scope even when a failed ASSERT leaves the test early, so later tests
    // do not inherit a null allocator or the address of a local one.
    ~CurrentAllocatorGuard() { GetMemoryManager().SetCurrentAllocator(m_saved); }

private:
    MemoryAllocator* m_saved;
};

// Its static counter shows whether a constructor ran, which a null result alone would not prove.
// The counter only goes up, so a test that relies on an absolute value has to reset it first.
struct Probe
{
    Probe() { ++constructed; }
    virtual ~Probe() {}
    static int constructed;
    char payload[24];
};
int Probe::constructed = 0;

// Counts what reaches it and hands the work to the heap.
class CountingAllocator : public MemoryAllocator
{
public:
    void* Alloc(uint32_t size, uint32_t hintA, uint32_t hintB) override
    {
        ++allocs;
        lastHintA = hintA;
        lastHintB = hintB;
        // Calls the heap allocator directly. While a test runs with this object as the current
        // allocator, a request made through Allocate would come straight back here.
        return GetMemoryManager().GetSystemAllocator().Alloc(size, hintA, hintB);
    }
    void* AllocAligned(uint32_t, uint32_t, uint32_t, uint32_t) override { return nullptr; }
    void Free(void* p) override { GetMemoryManager().GetSystemAllocator().Free(p); }
    void EndFrame() override {}
    int allocs = 0;
    uint32_t lastHintA = 0, lastHintB = 0;
};
} // namespace

using MemoryManagerTest = AppDataTest;

TEST_F(MemoryManagerTest, NothingIsAllocatedWithoutACurrentAllocator)
{
    // Other tests in the same process create Probe objects too, so the count may not be zero on
    // entry.
    Probe::constructed = 0;
    {
        // The inner scope ends the guard early: the creation after it must work again, which shows
        // that nothing but the missing allocator caused the failures.
        CurrentAllocatorGuard guard;
        GetMemoryManager().SetCurrentAllocator(nullptr);
        Probe* probe = ENGINE_NEW Probe();
        EXPECT_EQ(probe, nullptr);
        EXPECT_EQ(Probe::constructed, 0) << "the constructor must not run when creation fails";
        EXPECT_EQ(Allocate(64), nullptr);
        // TryAllocate answers a failure with null. A container's own request must not do so, as
        // the death test at the end checks.
        EXPECT_EQ(STLAllocator<int>().TryAllocate(4), nullptr);
    }
    Probe* probe = ENGINE_NEW Probe();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Probe::constructed, 1);
    delete probe;
    // Allocations without a current allocator give no message.
    EXPECT_TRUE(ReadErrorLog().empty());
}

TEST_F(MemoryManagerTest, CreationAndContainersPassTheirHints)
{
    CurrentAllocatorGuard guard;
    CountingAllocator counting;
    GetMemoryManager().SetCurrentAllocator(&counting);
    Probe* probe = ENGINE_NEW Probe();
    EXPECT_EQ(counting.allocs, 1);
    // Objects made with ENGINE_NEW arrive with both hints at 0, whereas the buffer of a Vector
    // carries a fixed pair of its own. An allocator can therefore tell the two kinds of request
    // apart.
    EXPECT_EQ(counting.lastHintA, 0u);
    EXPECT_EQ(counting.lastHintB, 0u);
    {
        Vector<int> values;
        values.push_back(1);
        EXPECT_EQ(counting.lastHintA, 16u);
        EXPECT_EQ(counting.lastHintB, 0xF0000000u);
    }
    delete probe;
}

TEST_F(MemoryManagerTest, GlobalDeleteReturnsBlocksOfRegisteredPoolsToTheirPool)
{
    SystemMemoryAllocator& system = GetMemoryManager().GetSystemAllocator();
    // Blocks of 64 bytes, 4 to a chunk, with a minimum of 1 chunk, which is taken from the heap
    // allocator passed first.
    FixedSizeMemoryAllocator pool(&system, 64, 4, 1);
    ASSERT_TRUE(GetMemoryManager().RegisterAllocator(&pool));
    void* first = pool.Alloc(64, 0, 0);
    ASSERT_NE(first, nullptr);
    // Global delete must reach MemoryManager::Free, which hands the block to its pool
    // (a heap free of a pool block would corrupt the heap).
    ::operator delete(first);
    // The block freed last is handed out first. Had the delete gone elsewhere, the pool would
    // answer with another of its blocks.
    EXPECT_EQ(pool.Alloc(64, 0, 0), first) << "the freed block is the pool's next block";
    // The pool is a local object whose address was given to the global manager, so it must be
    // unregistered before it goes out of scope.
    GetMemoryManager().UnregisterAllocator(&pool);
}

// The heap's blocks are counted only on request, and then on every way in and out of the
// heap: hinted creation, raw buffers, containers and plain new, each given back through its
// own delete. A block given back to a registered pool is the pool's, not a heap free.
TEST_F(MemoryManagerTest, HeapBlocksAreCountedOnlyOnRequest)
{
    MemoryManager& manager = GetMemoryManager();
    SystemMemoryAllocator& system = manager.GetSystemAllocator();
    ASSERT_FALSE(manager.IsBlockCounting()) << "counting is off unless asked for";
    // Both totals are kept instead of the live count. A block that is created and freed again
    // leaves the live count as it was, so only the totals can show that nothing was counted.
    const uint64_t allocatedBefore = system.GetAllocatedBlocks();
    const uint64_t freedBefore = system.GetFreedBlocks();
    delete ENGINE_NEW Probe();
    FreeMemory(Allocate(32));
    EXPECT_EQ(system.GetAllocatedBlocks(), allocatedBefore);
    EXPECT_EQ(system.GetFreedBlocks(), freedBefore);

    manager.SetBlockCounting(true);
    EXPECT_TRUE(manager.IsBlockCounting());
    // Read after counting has started; the checks that follow are relative to this value, so
    // whatever was counted earlier does not matter.
    const int64_t live = system.GetLiveBlocks();
    Probe* probe = ENGINE_NEW Probe();
    void* raw = Allocate(32);
    int* plain = new int(7);
    Vector<int>* values = ENGINE_NEW Vector<int>();
    ASSERT_NE(values, nullptr);
    values->push_back(1);
    // Five blocks: the Probe, the raw buffer, the int, the Vector object itself and the element
    // buffer that push_back requested.
    EXPECT_EQ(system.GetLiveBlocks(), live + 5);

    FixedSizeMemoryAllocator pool(&system, 64, 4, 1); // its chunk is a heap block
    ASSERT_TRUE(manager.RegisterAllocator(&pool));
    EXPECT_EQ(system.GetLiveBlocks(), live + 6);
    ::operator delete(pool.Alloc(64, 0, 0));
    EXPECT_EQ(system.GetLiveBlocks(), live + 6) << "a pool block is not a heap block";
    delete probe; // a heap block freed past the registered pool
    EXPECT_EQ(system.GetLiveBlocks(), live + 5);
    manager.UnregisterAllocator(&pool);

    FreeMemory(raw);
    delete plain;
    delete values;
    // After the Probe had gone, five were left: raw, plain, the Vector with its buffer, and the
    // chunk. The three releases above return four of them, since deleting the Vector frees two.
    EXPECT_EQ(system.GetLiveBlocks(), live + 1) << "the pool's chunk is still out";
    // Counting is a setting of the shared manager, and this test itself begins by requiring it to
    // be off.
    manager.SetBlockCounting(false);
    const uint64_t allocatedAfter = system.GetAllocatedBlocks();
    delete ENGINE_NEW Probe();
    EXPECT_EQ(system.GetAllocatedBlocks(), allocatedAfter);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(MemoryManagerTest, ReallocateKeepsOrGrowsBlocks)
{
    // The arguments of Reallocate are the block, the new size and the old size. The caller has to
    // supply the old size, and the first 16 bytes must survive the growth to 64.
    char* block = static_cast<char*>(Allocate(16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789abcdef", 16);
    EXPECT_EQ(Reallocate(block, 8, 16), block) << "blocks never shrink";
    EXPECT_EQ(Reallocate(block, 16, 16), block);
    // From here on only the returned pointer is used and freed; the old one must be treated as
    // gone once a block has grown.
    char* grown = static_cast<char*>(Reallocate(block, 64, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "0123456789abcdef", 16), 0);
    // A null block with an old size of 0 makes the call behave like a plain allocation, without a
    // report.
    void* fresh = Reallocate(nullptr, 32, 0);
    EXPECT_NE(fresh, nullptr);
    // A new size of 0 yields null and is the source of the single message expected below.
    EXPECT_EQ(Reallocate(fresh, 0, 32), nullptr);
    FreeMemory(grown);
    EXPECT_EQ(ErrorLogMessages(), std::vector<std::string>{"Trying to reallocate a block of size 0."});
}

TEST_F(MemoryManagerTest, ZeroSizesAndNullFreesAreReported)
{
    // The manager's Free accepts null without a word, while the free function FreeMemory reports
    // it. The log is read between the two calls to tell them apart.
    GetMemoryManager().Free(nullptr); // silent
    EXPECT_TRUE(ReadErrorLog().empty());
    FreeMemory(nullptr);
    void* block = Allocate(0);
    EXPECT_NE(block, nullptr) << "the request goes on after the report";
    // Even a request for 0 bytes yields a block that has to be given back.
    FreeMemory(block);
    std::vector<std::string> expected{"Cannot free a NULL pointer", "Trying to allocate a block of size 0."};
    EXPECT_EQ(ErrorLogMessages(), expected);
    // Reports name the source file relative to src/.
    EXPECT_NE(ReadErrorLog().find(" Core/Memory/MemoryManager.cpp("), std::string::npos) << ReadErrorLog();
}

TEST_F(MemoryManagerTest, ThePoolServesThirtyTwoBlocksThenNull)
{
    // A fresh manager, as static initialisation builds it.
    MemoryManager* manager = new MemoryManager();
    FixedSizeMemoryAllocator& pool = manager->GetPool();
    std::vector<void*> blocks;
    for (int i = 0; i < 32; ++i)
    {
        void* p = pool.Alloc(784, 0, 0);
        ASSERT_NE(p, nullptr) << i;
        blocks.push_back(p);
    }
    // All 32 blocks are still held, so the next request must fail instead of growing the pool or
    // falling back to the heap.
    EXPECT_EQ(pool.Alloc(784, 0, 0), nullptr) << "no chunk may be added and there is no overflow";
    // The blocks are distinct and 784 bytes apart inside one chunk.
    MemoryChunk* chunk = pool.GetChunkList();
    ASSERT_NE(chunk, nullptr);
    // One chunk holds the whole pool: 784 * 32 = 25088 bytes of payload.
    EXPECT_EQ(chunk->payloadSize, 784u * 32u);
    for (void* p : blocks)
        EXPECT_TRUE(chunk->Contains(p));
    pool.Free(blocks[5]);
    // The pool was empty apart from the block just freed, so no other address can come back. The
    // request for 16 bytes also shows that a smaller size takes up a whole block.
    EXPECT_EQ(pool.Alloc(16, 0, 0), blocks[5]);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
    delete manager;
}

TEST_F(MemoryManagerTest, PoolEdgeCasesAreReported)
{
    SystemMemoryAllocator& system = GetMemoryManager().GetSystemAllocator();
    FixedSizeMemoryAllocator pool(&system, 32, 2, 1);
    MemoryChunk* chunk = pool.GetChunkList();
    ASSERT_NE(chunk, nullptr);
    // A pointer into the chunk header is reported and not contained.
    EXPECT_FALSE(chunk->Contains(reinterpret_cast<unsigned char*>(chunk) + 4));
    // The payload is 2 blocks of 32 bytes, so offset 63 is its last byte and offset 64 the first
    // one outside. Only the pointer into the header causes a message; one past the end is simply
    // not contained.
    EXPECT_FALSE(chunk->Contains(chunk->PayloadStart() + 64));
    EXPECT_TRUE(chunk->Contains(chunk->PayloadStart() + 63));
    // Oversized requests are never served from the pool.
    EXPECT_EQ(pool.Alloc(33, 0, 0), nullptr);
    EXPECT_EQ(pool.AllocAligned(16, 16, 0, 0), nullptr);
    EXPECT_EQ(system.AllocAligned(16, 16, 0, 0), nullptr);
    std::vector<std::string> expected{
        "Assuming that the header should never be called in the Contains function",
        "Cannot allocate 33 bytes from a FixedSizeMemoryAllocator with 32 byte blocks",
        "AllocAligned has not been implemented.",
        "AllocAligned is not implemented.",
    };
    EXPECT_EQ(ErrorLogMessages(), expected);
}

TEST_F(MemoryManagerTest, BadPoolSettingsAreReported)
{
    SystemMemoryAllocator& system = GetMemoryManager().GetSystemAllocator();
    {
        // Each allocator has exactly one setting at zero, so each of the three messages can be
        // traced to its own cause. An allocator without a size or without chunks must answer with
        // null.
        FixedSizeMemoryAllocator noSize(&system, 0, 4, 1);
        EXPECT_EQ(noSize.Alloc(0, 0, 0), nullptr);
        FixedSizeMemoryAllocator noBlocks(&system, 16, 0, 1);
        FixedSizeMemoryAllocator noChunks(&system, 16, 4, 0);
        EXPECT_EQ(noChunks.Alloc(16, 0, 0), nullptr);
    }
    // Only the presence of each message is checked, so further reports from these constructors or
    // failed requests would not break the test.
    EXPECT_TRUE(ErrorLogHas("Cannot create a fixed size allocator without a size"));
    EXPECT_TRUE(ErrorLogHas("Cannot create a fixed size allocator without a block count"));
    EXPECT_TRUE(ErrorLogHas("Cannot create a fixed size allocator without a minimum number of chunks"));
}

TEST_F(MemoryManagerTest, SystemAllocatorReferencesAreCounted)
{
    // A separate manager keeps these deliberate miscounts away from the shared one, and deleting
    // it triggers the final check for leftover references.
    MemoryManager* manager = new MemoryManager();
    MemoryAllocator* system = manager->AcquireSystemAllocator();
    EXPECT_EQ(system, &manager->GetSystemAllocator());
    manager->AcquireSystemAllocator();
    manager->ReleaseSystemAllocator(system);
    SystemMemoryAllocator outsider;
    // The count runs 1, 2, 1 through the calls above. Releasing a foreign allocator is reported
    // but still lowers it to 0, so the next release, although it passes the right pointer, finds
    // no reference left and ends at -1.
    manager->ReleaseSystemAllocator(&outsider);
    manager->ReleaseSystemAllocator(system);
    EXPECT_EQ(ErrorLogMessages(),
              (std::vector<std::string>{"System allocator has been created outside the memory manager but is trying "
                                        "to be deleted through the manager",
                                        "System allocator does not have enough references"}));
    ClearErrorLog();
    // Each release lowers the count even after its report: it stands at -1 here.
    manager->AcquireSystemAllocator();
    manager->AcquireSystemAllocator();
    delete manager; // one reference left
    EXPECT_EQ(ErrorLogMessages(), std::vector<std::string>{"System allocator still has references remaining (1)"});
}

TEST_F(MemoryManagerTest, StlTemporaryBufferHalvesUntilServed)
{
    CurrentAllocatorGuard guard;
    std::pair<double*, std::ptrdiff_t> buffer = STLAllocator<double>().GetTemporaryBuffer(100);
    EXPECT_NE(buffer.first, nullptr);
    // The second member is the number of elements granted, not bytes. The buffer belongs to the
    // caller, who returns it through the manager's Free.
    EXPECT_EQ(buffer.second, 100);
    GetMemoryManager().Free(buffer.first);

    GetMemoryManager().SetCurrentAllocator(nullptr);
    buffer = STLAllocator<double>().GetTemporaryBuffer(100);
    EXPECT_EQ(buffer.first, nullptr);
    EXPECT_EQ(buffer.second, 0);
    // With no current allocator no size can be served. There is one report for the whole call,
    // however many sizes were tried.
    EXPECT_EQ(ErrorLogMessages(), std::vector<std::string>{"Unable to allocate STL temporary buffer"});
}

TEST(MemoryManagerDeathTest, FailedContainerAllocationStopsWithALogEntry)
{
    // A container must never be handed a null buffer.
    std::string root = TestSupport::MakeTempFolder();
    // Set before the death test so that the child process inherits it and writes its log below
    // this temporary folder, where the parent can read it afterwards.
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    // The statement runs in a child process, so clearing the allocator there does not affect the
    // parent and needs no guard. The empty pattern accepts any output; the evidence is the log
    // file.
    EXPECT_DEATH(
        {
            GetMemoryManager().SetCurrentAllocator(nullptr);
            Vector<int> values;
            values.push_back(1);
        },
        "");
    // The request is for 4 bytes because push_back asks for room for one int.
    std::string log = TestSupport::ReadFileBytes(root + "/Torvellan/ErrorLog.txt");
    EXPECT_NE(log.find("STL allocation of 4 bytes failed"), std::string::npos) << log;
    TestSupport::RemoveTree(root);
}

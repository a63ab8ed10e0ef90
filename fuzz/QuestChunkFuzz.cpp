// Reads fuzzed bytes as the quest manager's chunk of a save (what follows its tag), into a
// manager that knows the quest kinds and the game's narrative timeline. A chunk that is
// taken replaces the manager's quests; what the manager then writes must read back into
// the same bytes, to its last byte. Seeds (fuzz/seeds/QuestChunkFuzz) are chunks written
// by the game's own writer (FuzzSeedWriter).

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Singleton/SingletonManager.h"
#include "FuzzSupport.h"
#include "Game/Quest/QuestManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"

#include <cstdint>
#include <string>

namespace
{
bool Setup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    GlobalScriptSpace::Create();
    QuestManager::Create();
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return false;
    quests->RegisterQuestKinds();
    quests->LoadNarrativeTimeline(TORVELLAN_SOURCE_DIR L"/Data/Quests/NarrativeTimeline.lua");
    ready = !quests->GetNarrativeSections().empty();
    return ready;
}

// The chunk as the manager writes it, without its tag.
std::string Written(QuestManager& quests)
{
    MemoryOutputArchive out(1024);
    quests.Serialize(out);
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()) + 4, static_cast<size_t>(out.Size()) - 4);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !Setup())
        return 0;
    QuestManager& quests = *QuestManager::GetInstance();
    {
        MemoryInputArchive in(data, static_cast<int32_t>(size));
        QuestManager::SavedState state;
        if (!quests.ReadSavedState(in, state))
            return 0;
        quests.ApplySavedState(state);
    }
    const std::string first = Written(quests);
    {
        MemoryInputArchive in(first.data(), static_cast<int32_t>(first.size()));
        QuestManager::SavedState state;
        ASSERT_INVARIANT(quests.ReadSavedState(in, state), L"A written chunk of %d bytes is refused",
                         static_cast<int32_t>(first.size()));
        ASSERT_INVARIANT(in.Tell() == in.Size(), L"A written chunk of %d bytes was read to %d",
                         static_cast<int32_t>(first.size()), in.Tell());
        quests.ApplySavedState(state);
    }
    ASSERT_INVARIANT(Written(quests) == first, L"A written chunk reads back into other bytes");
    return 0;
}

// The saved-text fuzz target starts from its committed seeds (fuzz/seeds/SavedTextFuzz): each
// game script function that saved text may call is called by at least one of them. A
// function put on the list without a seed is reached only if the fuzzer happens to spell its
// name, so its arguments would go untried.

#include "Core/WideFormat.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Platform/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
// Whether the Lua text calls the function: its name as a whole word, followed by "(" (a
// call) or "," (handed to pcall).
bool SavedTextSeedCalls(const std::string& text, const std::string& name)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
    {
        const bool wordStart =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        const size_t end = at + name.size();
        if (wordStart && end < text.size() && (text[end] == '(' || text[end] == ','))
            return true;
    }
    return false;
}
} // namespace

TEST(SavedTextFuzzSeeds, EveryFunctionSavedTextMayCallHasASeedCallingIt)
{
    const std::string folder = TestSupport::RepoRoot() + "/fuzz/seeds/SavedTextFuzz/";
    std::vector<Platform::DirectoryEntry> entries;
    ASSERT_TRUE(Platform::ListDirectory(NarrowToWide(folder), entries));
    std::vector<std::string> seeds;
    for (const Platform::DirectoryEntry& entry : entries)
        if (!entry.isDirectory)
            seeds.push_back(TestSupport::ReadFileBytes(folder + WideToUtf8(entry.name)));
    ASSERT_FALSE(seeds.empty());

    size_t listed = 0;
    for (size_t i = 0; i < GetGameScriptFunctionCount(); ++i)
    {
        if (!IsGameScriptFunctionForSavedText(i))
            continue;
        ++listed;
        const std::string name = GetGameScriptFunctionName(i);
        bool called = false;
        for (const std::string& seed : seeds)
            called = called || SavedTextSeedCalls(seed, name);
        EXPECT_TRUE(called) << name << " is on saved text's list but no seed calls it";
    }
    EXPECT_GT(listed, 0u);
}

TEST(SavedTextFuzzSeeds, ACallIsTheWholeNameFollowedByItsArgumentsOrAComma)
{
    const struct
    {
        const char* text;
        const char* name;
        bool calls;
    } cases[] = {
        {"GiveItem('Wood', 2)", "GiveItem", true},
        {"pcall(GiveItem, 'Wood')", "GiveItem", true},
        {"local x = GiveItem", "GiveItem", false},
        {"MyGiveItem('Wood')", "GiveItem", false},
        {"GiveItems('Wood')", "GiveItem", false},
        {"-- GiveItem\nHasItem('Wood')", "GiveItem", false},
        {"", "GiveItem", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.calls, SavedTextSeedCalls(entry.text, entry.name)) << entry.text;
}

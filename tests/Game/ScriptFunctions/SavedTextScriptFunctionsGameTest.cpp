// Saved text in the running program: a save whose world area holds a startup chunk, loaded
// through the load page, runs the chunk in the environment built for saved text. Calling
// every game script function with hostile arguments (files outside the data folder, Lua
// text, huge values) reaches nothing outside the game: no file is written, the player's
// autosave stays as it was, and what the chunk queues runs as saved text too; a chunk whose
// library calls would run for minutes is stopped at its budget and play goes on.

#include "../../Game/UI/MenuProgramFixture.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Items/Inventory.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/FileSystem.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
class SavedTextScriptFunctionsGameTest : public NewGamePlayTest
{
protected:
    // The file's bytes, or "<none>".
    static std::string SavedTextFileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return "<none>";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Saves the game with the current area's startup script set to the chunk, then loads
    // the save through the pause menu's load page, back into play.
    void SaveWithStartupChunkAndLoad(const std::string& chunk, const std::wstring& name)
    {
        WorldArea* area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        area->GetStartupScript().SetScript(chunk.c_str());
        area->GetStartupScript().SetRunOnce(false);
        ASSERT_TRUE(world->Save(NarrowToWide(AppFolder() + "Saves/") + name, true));
        LoadTheQuicksaveFromThePauseMenu(name);
        world = play->GetWorld();
        player = play->GetPlayerCharacter();
    }

    int32_t WoodCount() const
    {
        return player && player->GetInventory() ? player->GetInventory()->GetItemCount(L"Wood") : -1;
    }
};

TEST_F(SavedTextScriptFunctionsGameTest, ASavedChunkCallingEveryFunctionWithHostileArgumentsReachesNothingOutside)
{
    const std::string marker = TempRoot() + "/marker.txt";
    const std::string evil = TempRoot() + "/Evil.lua";
    const std::string markerText = "local f = io.open('" + marker + "', 'w') f:write('ran') f:close()";
    TestSupport::WriteFileBytes(evil, markerText + "\n");
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(AppFolder() + "Saves")));
    const std::string autosave = AppFolder() + "Saves/Autosave.bin";
    TestSupport::WriteFileBytes(autosave, "the player's own autosave");

    // Saving, loading, leaving play, pages the player did not ask for and what outlives
    // the game are not on saved text's list.
    size_t allowed = 0;
    for (size_t i = 0; i < GetGameScriptFunctionCount(); ++i)
    {
        const std::string name = GetGameScriptFunctionName(i);
        const bool expected = name != "Autosave" && name != "LoadActiveShipFromDock" && name != "PlayCutscene" &&
                              name != "DisplayPage" && name != "HidePage" && name != "ReturnToGame" &&
                              name != "TeleportToLandmark" && name != "StartConversation" &&
                              name != "StartPlayerStash" && name != "StartDockRegisterShip" &&
                              name != "StartDockManageShips" && name != "FriendlyError" && name != "ShowCredits" &&
                              name != "SetScreenFade" && name != "UnlockAchievement" && name != "SetMasterVolume" &&
                              name != "SetMusicVolume" && name != "SetSoundEffectsVolume" && name != "SetEnableMusic";
        EXPECT_EQ(expected, IsGameScriptFunctionForSavedText(i)) << name;
        allowed += IsGameScriptFunctionForSavedText(i) ? 1 : 0;
    }
    EXPECT_EQ(64u, allowed);

    // Every function by name; one the environment lacks is nil and its calls fail.
    std::string names = "local names = {";
    for (size_t i = 0; i < GetGameScriptFunctionCount(); ++i)
        names += std::string("'") + GetGameScriptFunctionName(i) + "', ";
    names += "}\n";
    const std::string chunk =
        names + "local evil = '" + evil + "'\n" + "local text = \"" + markerText + "\"\n" +
        "local huge = ('x'):rep(100000)\n"
        "local argumentSets = {\n"
        "  { evil, evil, evil },\n"
        "  { evil, { 0, 0, 0 } },\n"
        "  { evil, 'PlayerSpawnPoint' },\n"
        "  { '../Data/Objects/' .. ('../'):rep(12) .. evil, { 1, 1, 0 } },\n"
        "  { '../Data/Scripts/HarbourStartup.lua', 'PlayerSpawnPoint' },\n"
        "  { evil, 0.01 },\n"
        "  { text, 0.01 },\n"
        "  { 'MeatBlockType', 'BlubberBlockType', evil, 1, 1 },\n"
        "  { huge, huge, huge, 1e308, 1e308 },\n"
        "  { 1e308, -1e308, 0/0 },\n"
        "  { { 1e9, 1e9, 1e9 }, { -1e9, -1e9 }, { 1e9, 1e9 } },\n"
        "}\n"
        "for _, name in ipairs(names) do\n"
        "  local f = _G[name]\n"
        "  if f then for _, a in ipairs(argumentSets) do pcall(f, unpack(a)) end end\n"
        "end\n"
        // What it may do, it does; what it queues runs as saved text.
        "GiveItem('Wood', 3)\n"
        "AddDelayedEvent(\"GiveItem('Wood', 2) \" .. text, 0.01)\n";
    const int32_t woodBefore = WoodCount();
    ClearErrorLog();
    SaveWithStartupChunkAndLoad(chunk, L"Hostile.bin");
    Frames(30);
    EXPECT_TRUE(InPlay());
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));
    EXPECT_EQ("the player's own autosave", SavedTextFileBytes(autosave));
    EXPECT_EQ(woodBefore + 5, WoodCount()) << ReadErrorLog();
    // The text queued with the marker's, by the loop and by the last line, ran as saved
    // text: without io.
    EXPECT_EQ(2, ErrorLogCount("A saved event's script failed: saved text:1: attempt to index global 'io' (a nil value)"))
        << ReadErrorLog();
    for (const char* function : {"CreateObjectAtPosition", "CreateObjectAtSpawnPoint", "LoadInventoryFromLua",
                                 "AddQuest", "AddDelayedEvent", "StartGrowBlocksBlockProcessing"})
        EXPECT_LE(1, ErrorLogCountStartingWith(std::string(function) + " refused the file '" + evil + "'"))
            << function << "\n"
            << ReadErrorLog();
}

TEST_F(SavedTextScriptFunctionsGameTest, AFileNameOutsideTheDataIsRefusedByEveryFunctionWhoeverCalls)
{
    const std::string marker = TempRoot() + "/marker.txt";
    const std::string evil = TempRoot() + "/Evil.lua";
    TestSupport::WriteFileBytes(evil, "local f = io.open('" + marker + "', 'w') f:write('ran') f:close()\n");
    // The calls a data file's script makes, in the shared space; each names the outside
    // file, or a data file of another kind, where its function reads one.
    struct Case
    {
        std::string call;
        std::string function;
        std::string file;
    };
    const Case cases[] = {
        {"PlayCutscene('" + evil + "')", "PlayCutscene", evil},
        {"PlayCutscene('../Data/Scripts/HarbourStartup.lua')", "PlayCutscene", "../Data/Scripts/HarbourStartup.lua"},
        {"DisplayPage('" + evil + "')", "DisplayPage", evil},
        {"DisplayPage('../Data/Cutscenes/Intro.lua')", "DisplayPage", "../Data/Cutscenes/Intro.lua"},
        {"CreateObjectAtPosition('" + evil + "', { 0, 0, 0 })", "CreateObjectAtPosition", evil},
        {"CreateObjectAtSpawnPoint('" + evil + "', 'PlayerSpawnPoint')", "CreateObjectAtSpawnPoint", evil},
        {"LoadInventoryFromLua('" + evil + "')", "LoadInventoryFromLua", evil},
        {"AddQuest('" + evil + "', 'Evil')", "AddQuest", evil},
        {"AddQuest('../Data/Objects/Items/TestInventory.lua', 'Evil')", "AddQuest",
         "../Data/Objects/Items/TestInventory.lua"},
        {"AddDelayedEvent('" + evil + "', 0.01)", "AddDelayedEvent", evil},
        {"StartGrowBlocksBlockProcessing('MeatBlockType', 'BlubberBlockType', '" + evil + "', 1, 1)",
         "StartGrowBlocksBlockProcessing", evil},
    };
    GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
    ASSERT_NE(nullptr, space);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        ClearErrorLog();
        const int top = space->GetTop();
        EXPECT_EQ(0, space->RunString(c.call.c_str()));
        space->SetTop(top);
        Frames(3);
        EXPECT_TRUE(InPlay());
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.function + " refused the file '" + c.file + "': ")) << ReadErrorLog();
    }
}

TEST_F(SavedTextScriptFunctionsGameTest, ASavedChunkWhoseLibraryCallsWouldRunForMinutesIsStoppedAndPlayGoesOn)
{
    const std::string chunks[] = {
        "GiveItem('Wood', 1) string.rep('a', 4000):find(string.rep('a-', 12) .. 'b')",
        "GiveItem('Wood', 1) local s = ('a'):rep(4000) s:match(('a*'):rep(12) .. 'b')",
    };
    int index = 0;
    for (const std::string& chunk : chunks)
    {
        SCOPED_TRACE(chunk);
        const int32_t woodBefore = WoodCount();
        ClearErrorLog();
        SaveWithStartupChunkAndLoad(chunk, L"Slow" + std::to_wstring(index++) + L".bin");
        Frames(5);
        EXPECT_TRUE(InPlay());
        EXPECT_EQ(woodBefore + 1, WoodCount());
        EXPECT_EQ(1, ErrorLogCountStartingWith("A saved event's script failed: ")) << ReadErrorLog();
        EXPECT_NE(std::string::npos, ReadErrorLog().find("saved text ran for more than 10000000 instructions"))
            << ReadErrorLog();
    }
}
} // namespace

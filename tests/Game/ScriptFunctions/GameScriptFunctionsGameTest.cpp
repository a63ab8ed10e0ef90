// The game's script functions in the running program: a Lua script (GameFunctionsTest.lua
// beside this file) calls every function in a new game on the start island, with the
// failures and edge cases, and checks the game through a few functions this test registers;
// the gas depth a script advances survives a save and its load; in the harbour the
// welcome region teaches a recipe set, gives the book and money and fades the screen, and
// visiting every landmark earns the achievement of the whole world.

#include "../../Game/UI/MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Game/Audio/AudioManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/SavedFilePath.h"
#include "Platform/FileSystem.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/LuaApi.h"
#include "UI/UILabel.h"

#include <box2d/b2_world.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Plays the real program from the main menu into a new game and runs Lua in the space the game
// itself uses. The script sees the game through Probe, changes it through Poke and reports through
// Check, whose failures gather in a static list that the test turns into its own. Those functions
// are static, as Lua needs plain function pointers, and reach the running fixture through s_test.
// World, map and player are fetched again after a load or a journey.
const char* const InformationPagePath = "../Data/UI/Pages/InformationPage.lua";
const char* const FriendlyErrorPagePath = "../Data/UI/Pages/FriendlyErrorPage.lua";

class GameScriptFunctionsGameTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before any function is registered, since Logged, Probe and Poke use it as soon as a
        // script calls them.
        s_test = this;
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        Frames(30);
        // Fetched once the new game is in play, so the helpers below are added to the same space
        // that holds the game's functions.
        space = GlobalScriptSpace::GetInstance();
        ASSERT_NE(nullptr, space);
        space->RegisterFunction("Check", &Check);
        space->RegisterFunction("Logged", &Logged);
        space->RegisterFunction("ClearLog", &ClearLog);
        space->RegisterFunction("Probe", &Probe);
        space->RegisterFunction("Poke", &Poke);
        // The list is static and outlives a fixture, so failures left by an earlier test are
        // dropped here.
        s_failures.clear();
    }
    void TearDown() override
    {
        // An empty name means the test added no folder, or stopped before it did.
        if (!addedDataFolder.empty())
            SavedFilePath::RemoveDataFolder(addedDataFolder);
        s_test = nullptr;
        MenuProgramTest::TearDown();
    }
    // A folder laid out as the data folder that the test added (removed at its end).
    std::wstring addedDataFolder;

    MainGameState* Play() const { return game->GetMainGameState(); }
    // Looked up through the game on each call and not kept, so that after a load or a teleport the
    // caller gets the world now in play.
    GameWorld* World() const { return Play()->GetWorld(); }
    PlayerCharacter* Player() const { return Play()->GetPlayerCharacter(); }
    void Run(const std::string& text)
    {
        // A failing chunk leaves its error message on the Lua stack. The height is noted here and
        // put back afterwards, so runs don't pile up values.
        const int top = space->GetTop();
        const int status = space->RunString(text.c_str());
        std::string error;
        if (status != 0)
        {
            // Null if the error value is neither a string nor a number. The text is copied into a
            // string before SetTop, because the pointer is not good once the value has left the
            // stack.
            const char* message = lua_tostring(space->GetState(), -1);
            error = message ? message : "(no message)";
        }
        space->SetTop(top);
        EXPECT_EQ(0, status) << text << ": " << error;
    }
    std::wstring InformationText()
    {
        InformationPage* info = ui->FindPageT<InformationPage>(InformationPagePath);
        UILabel* label = info ? info->GetLabel() : nullptr;
        // Empty text stands for several cases: no page, no label, or either of them hidden. Tests
        // can therefore wait for an empty string to know that the announcement has gone.
        return label && info->IsVisible() && label->IsVisible() ? label->GetText() : L"";
    }

    // Check(condition, what)
    static int Check(lua_State* state)
    {
        // By Lua's rules nil, false and a missing argument fail the check, while 0 passes. The
        // failure is only noted, so the script runs on and one run can show several.
        if (!lua_toboolean(state, 1))
        {
            const char* what = lua_tostring(state, 2);
            s_failures.push_back(what ? what : "(unnamed check)");
        }
        return 0;
    }
    // Logged(text): how many messages of the error log are exactly the text.
    static int Logged(lua_State* state)
    {
        const char* text = lua_tostring(state, 1);
        // A missing text is counted as the empty string, as ErrorLogCount is given no null
        // pointer.
        lua_pushinteger(state, s_test->ErrorLogCount(text ? text : ""));
        return 1;
    }
    static int ClearLog(lua_State*)
    {
        s_test->ClearErrorLog();
        return 0;
    }
    static IntVector2 CellArgument(lua_State* state)
    {
        // The cell follows the name, so it is arguments 2 and 3. The casts cut toward zero, so 4.7
        // becomes 4, and a missing number reads as 0.
        return IntVector2(static_cast<int32_t>(lua_tonumber(state, 2)), static_cast<int32_t>(lua_tonumber(state, 3)));
    }
    static PlaceableObject* NamedPlaceable(lua_State* state)
    {
        const char* name = lua_tostring(state, 2);
        // Null both when no object has the name and when the object is not a placeable; callers
        // answer either with no result.
        return dynamic_cast<PlaceableObject*>(s_test->World()->FindObjectByName(NarrowToWide(name ? name : "")));
    }
    // Probe(name[, a, b]): the state of the game the script asks about.
    static int Probe(lua_State* state)
    {
        // A call without a name becomes the empty string, matches no branch and is noted as an
        // unknown probe at the end.
        const std::string name = lua_tostring(state, 1) ? lua_tostring(state, 1) : "";
        GameWorld* world = s_test->World();
        PlayerCharacter* player = s_test->Player();
        // These are taken before the name is looked at, and the branches use them without a check,
        // so Probe needs a game in play with a current area.
        WorldArea* area = world->GetCurrentArea();
        WorldMap* map = world->GetWorldMap();
        AudioManager* audio = AudioManager::GetInstance();
        if (name == "money")
            lua_pushinteger(state, player->GetInventory()->GetMoney());
        else if (name == "invulnerable")
            lua_pushboolean(state, player->IsInvulnerable());
        else if (name == "health")
            lua_pushnumber(state, player->GetHealth());
        else if (name == "maxHealth")
            lua_pushnumber(state, player->GetMaxHealth());
        else if (name == "baseStrength")
            lua_pushnumber(state, player->GetTraitHandler().GetBaseStats().strength);
        else if (name == "hasEffect")
        {
            // Argument 2 is the effect's type number. Null entries in the list are passed over,
            // and no match gives false.
            bool found = false;
            for (const CreatureEffect* effect : player->GetEffects().GetEffects())
                found = found || (effect && effect->GetType() == static_cast<int32_t>(lua_tonumber(state, 2)));
            lua_pushboolean(state, found);
        }
        else if (name == "playerCentre")
            lua_pushnumber(state, player->GetBoundsCenter().x);
        else if (name == "playerId")
            lua_pushinteger(state, player->GetId());
        else if (name == "hudEnabled")
            lua_pushboolean(state, s_test->Play()->IsHudEnabled());
        else if (name == "information")
            lua_pushstring(state, WideToUtf8(s_test->InformationText()).c_str());
        else if (name == "recipeLocked")
        {
            const RecipeSet* set =
                player->GetRecipeBook()->FindRecipeSet(NarrowToWide(lua_tostring(state, 2) ? lua_tostring(state, 2) : ""));
            // Returning no value reads as nil in the script, so an unknown set can be told from
            // one that is known and unlocked.
            if (!set)
                return 0;
            lua_pushboolean(state, set->locked);
        }
        else if (name == "requestedSubState")
            lua_pushinteger(state, static_cast<int32_t>(s_test->Play()->GetRequestedSubState()));
        else if (name == "cutscene")
            lua_pushstring(state, s_test->Play()->GetCutsceneName().c_str());
        else if (name == "delayedEvents")
            lua_pushinteger(state, static_cast<lua_Integer>(s_test->Play()->GetDelayedEventCount()));
        else if (name == "masterVolume")
            lua_pushnumber(state, audio->GetMixerStripVolume(MixerStrip::Master));
        else if (name == "musicVolume")
            lua_pushnumber(state, audio->GetMixerStripVolume(MixerStrip::Music));
        else if (name == "effectsVolume")
            lua_pushnumber(state, audio->GetMixerStripVolume(MixerStrip::SoundEffects));
        else if (name == "musicEnabled")
            lua_pushboolean(state, s_test->game->GetMusicManager().IsEnabled());
        else if (name == "autosaveExists")
            lua_pushboolean(state, std::ifstream(s_test->AppFolder() + "Saves/Autosave.bin").good());
        else if (name == "gasDepth")
            lua_pushinteger(state, map->GetMaxGasDepth());
        else if (name == "visited" || name == "questDestination")
        {
            const AreaInfo* info =
                map->GetAreaInfo(map->GetLandmarkCoords(NarrowToWide(lua_tostring(state, 2) ? lua_tostring(state, 2) : "")));
            // A name that leads to no area gives nil instead of false. The same lookup serves both
            // probes, which differ in the flag they push.
            if (!info)
                return 0;
            lua_pushboolean(state, name == "visited" ? info->visited : info->isQuestDestination);
        }
        else if (name == "town")
            lua_pushboolean(state, area->GetDescriptor().IsTownArea());
        else if (name == "landmarkType")
            lua_pushinteger(state, map->GetCurrentAreaInfo()->landmarkType);
        else if (name == "objectCount")
        {
            // A deleted object stays in the world's list until the frame ends. Leaving out those
            // marked destroyed lets the script see a deletion at once.
            int count = 0;
            for (const auto& entry : world->GetObjects())
                count += entry.second->IsDestroyed() ? 0 : 1;
            lua_pushinteger(state, count);
        }
        else if (name == "bodyCount")
            lua_pushinteger(state, Box2DManager::GetInstance()->GetWorld()->GetBodyCount());
        else if (name == "areaName")
            lua_pushstring(state, WideToUtf8(area->GetNameString()).c_str());
        else if (name == "placeableCentre")
        {
            PlaceableObject* placeable = NamedPlaceable(state);
            if (!placeable)
                return 0;
            // The centre goes back as two numbers, x then y, and so this branch returns 2 by
            // itself and does not reach the shared return of 1.
            const Vector3 centre = placeable->GetAABB().GetCentre();
            lua_pushnumber(state, centre.x);
            lua_pushnumber(state, centre.y);
            return 2;
        }
        else if (name == "placeableHitPoints" || name == "placeableInvulnerable")
        {
            PlaceableObject* placeable = NamedPlaceable(state);
            // The missing placeable is handled before the two names are told apart, so both probes
            // give nil for it.
            if (!placeable)
                return 0;
            if (name == "placeableHitPoints")
                lua_pushnumber(state, placeable->GetHitPoints());
            else
                lua_pushboolean(state, placeable->IsInvulnerable());
        }
        else if (name == "foreground")
            lua_pushinteger(state, area->GetBlockInstance(CellArgument(state)).GetForegroundType());
        else if (name == "playerBuilt")
            lua_pushboolean(state, area->GetBlockInstance(CellArgument(state)).IsPlayerBuilt());
        else if (name == "hitPoints")
            lua_pushnumber(state, area->GetBlockHitPoints(CellArgument(state)));
        else if (name == "blockProcessor")
            lua_pushinteger(state, area->GetCrumbling().GetBlockProcessor() ? area->GetCrumbling().GetBlockProcessor()->GetType() : -1);
        else if (name == "gasEnabled")
            lua_pushboolean(state, area->GetGas().IsEnabled());
        else
        {
            // A misspelt name would otherwise read as nil and could pass for a real answer, so it
            // is made a failure of the test.
            s_failures.push_back("unknown probe " + name);
            return 0;
        }
        return 1;
    }
    // Poke(name[, a, b, c]): sets up what the script needs.
    static int Poke(lua_State* state)
    {
        const std::string name = lua_tostring(state, 1) ? lua_tostring(state, 1) : "";
        GameWorld* world = s_test->World();
        WorldArea* area = world->GetCurrentArea();
        if (name == "nextId")
        {
            // -1 puts back the counter as it was before the first poke.
            const GameObjectId id = static_cast<GameObjectId>(lua_tonumber(state, 2));
            // Only the first poke saves the counter. With the counter at 120, poking 500 saves
            // 120, poking 900 keeps the 120, and poking -1 sets 120 again.
            if (s_savedNextId == InvalidGameObjectId)
                s_savedNextId = world->GetNextId();
            world->SetNextId(id >= 0 ? id : s_savedNextId);
            // Clearing the saved value lets a later poke save the counter afresh.
            if (id < 0)
                s_savedNextId = InvalidGameObjectId;
        }
        else if (name == "health")
            s_test->Player()->SetHealth(static_cast<float>(lua_tonumber(state, 2)));
        else if (name == "build")
            area->SetBlockType(CellArgument(state), StringToBlockType(lua_tostring(state, 4)), 0, true, true, true);
        else if (name == "damage")
        {
            // Damages one cell by the amount in argument 4, as an explosion with purely physical
            // damage and a default HitInfo.
            DamageDesc damage;
            damage.attackType = AttackType_Explosion;
            damage.physicalDamage = static_cast<float>(lua_tonumber(state, 4));
            area->DamageBlock(CellArgument(state), damage, HitInfo());
        }
        else
            s_failures.push_back("unknown poke " + name);
        return 0;
    }

    ScriptSpace* space = nullptr;
    static GameScriptFunctionsGameTest* s_test;
    static std::vector<std::string> s_failures;
    // InvalidGameObjectId marks that no counter is saved. It is static like the list of failures,
    // because Poke has no fixture object of its own.
    static GameObjectId s_savedNextId;
};

GameScriptFunctionsGameTest* GameScriptFunctionsGameTest::s_test = nullptr;
std::vector<std::string> GameScriptFunctionsGameTest::s_failures;
GameObjectId GameScriptFunctionsGameTest::s_savedNextId = InvalidGameObjectId;
} // namespace

TEST_F(GameScriptFunctionsGameTest, AScriptCallsEveryFunctionWithItsFailuresAndEdgeCases)
{
    // All 83 stand as globals of the space the events run in.
    ASSERT_EQ(83u, GetGameScriptFunctionCount());
    for (size_t i = 0; i < GetGameScriptFunctionCount(); ++i)
    {
        // Pushes the global of that name, or nil if there is none. Asking for a C function also
        // catches a name that a script has since redefined in Lua.
        lua_getglobal(space->GetState(), GetGameScriptFunctionName(i));
        EXPECT_TRUE(lua_iscfunction(space->GetState(), -1)) << GetGameScriptFunctionName(i);
        // Each turn pushes one value, so it pops one; otherwise the stack would grow by 83 values
        // over the loop.
        lua_pop(space->GetState(), 1);
    }
    // The first, one middle and the last index (83 - 1 = 82) pin the order of the table and the
    // names exactly as scripts must spell them.
    EXPECT_STREQ("PlayCutscene", GetGameScriptFunctionName(0));
    EXPECT_STREQ("SetPlayerInvunerable", GetGameScriptFunctionName(30));
    EXPECT_STREQ("RepairBlocksInRegion", GetGameScriptFunctionName(82));

    const std::string folder = TestSupport::RepoRoot() + "/tests/Game/ScriptFunctions";
    // Running the file defines Immediate and AfterFrames, which are called by name further down,
    // once the globals they may read are set.
    ASSERT_TRUE(space->RunFile((folder + "/GameFunctionsTest.lua").c_str())) << ReadErrorLog();
    Run("TestFolder = '" + folder + "'");
    // A file a script function reads must be one of the data's: the inventory lies in a
    // folder laid out as the data folder.
    const std::string dataFolder = TempRoot() + "/data/";
    const std::string inventoryFile = dataFolder + "Objects/Items/GameFunctionsInventory.lua";
    // The folders have to exist before the output stream opens, as a stream creates a file but no
    // directories.
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(dataFolder + "Objects/Items")));
    {
        // Copied byte for byte. The block ends the life of both streams, so the copy is flushed
        // and closed before a script reads it.
        std::ifstream in(folder + "/GameFunctionsInventory.lua", std::ios::binary);
        std::ofstream out(inventoryFile, std::ios::binary);
        out << in.rdbuf();
    }
    // The member is set before the folder is added, so TearDown removes it however the rest of the
    // test ends.
    addedDataFolder = NarrowToWide(dataFolder);
    SavedFilePath::AddDataFolder(addedDataFolder);
    Run("InventoryFile = '" + inventoryFile + "'");
    Run("Immediate()");
    // The script's findings become test failures here, outside the Lua call. The error log is
    // printed only when there is something to explain.
    for (const std::string& failure : s_failures)
        ADD_FAILURE() << failure;
    if (!s_failures.empty())
        std::cout << ReadErrorLog();
    // Without this the second loop would report the failures of the first part again.
    s_failures.clear();

    // The requests of the screens were taken back, the deleted object goes at the frame's
    // end and the delayed event runs.
    Frames(10);
    EXPECT_TRUE(InPlay());
    Run("AfterFrames()");
    // One more frame lets what AfterFrames asked for take effect before its failures and the pages
    // are looked at.
    Frame();
    for (const std::string& failure : s_failures)
        ADD_FAILURE() << failure;
    UIPage* error = Page(FriendlyErrorPagePath);
    ASSERT_NE(nullptr, error);
    EXPECT_TRUE(error->IsVisible());
    UILabel* details = error->FindElementT<UILabel>(L"FriendlyErrorDetails", true);
    ASSERT_NE(nullptr, details);
    // The text must arrive with its %s as written, which shows that it is not used as a format
    // string.
    EXPECT_EQ(L"Plain %s text", details->GetText());
    UIPage* credits = Page(MenuState::CreditsPagePath);
    ASSERT_NE(nullptr, credits);
    EXPECT_TRUE(credits->IsVisible());
}

TEST_F(GameScriptFunctionsGameTest, AnAdvancedGasDepthSurvivesSavingAndLoading)
{
    WorldMap* map = World()->GetWorldMap();
    // The starting depth is read and not assumed, so the test holds for whatever depth a new game
    // begins with.
    const int32_t depth = map->GetMaxGasDepth();
    Run("AdvanceMaxGasDepth() AdvanceMaxGasDepth()");
    ASSERT_EQ(depth + 2, map->GetMaxGasDepth());
    SaveManager* saves = SaveManager::GetInstance();
    ASSERT_TRUE(saves->SaveGame(L"GasDepth"));
    // The list of saves is read again so that the new file is in it when its path is asked for; an
    // empty path would mean it was not found.
    saves->RefreshSaveList(true);
    const std::wstring path = saves->GetSavePath(L"GasDepth.bin");
    ASSERT_FALSE(path.empty());

    // The running map is put back, so the deeper value can only come from the file. From a depth
    // of 3, the save holds 5, the map returns to 3, and the load must give 5.
    map->SetMaxGasDepth(depth);
    game->SetStartType(GameManager::StartType_Load, path.c_str());
    game->ShowLoadingPage();
    // The old game may still count as in play right after the request, so a few frames pass before
    // the wait for play begins.
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 300));
    // The map is fetched anew, since the pointer from before belongs to the world that was loaded
    // over.
    EXPECT_EQ(depth + 2, World()->GetWorldMap()->GetMaxGasDepth());
}

TEST_F(GameScriptFunctionsGameTest, TheHarbourWelcomesANewcomerAndEveryLandmarkEarnsTheWholeWorld)
{
    WorldMap* map = World()->GetWorldMap();
    const std::string record = AppFolder() + "Achievements.txt";
    // Reads the record from the start on each call, so it sees lines added since. A file that does
    // not exist yet gives no lines and so counts as not achieved.
    auto achieved = [&] {
        std::ifstream in(record);
        std::string line;
        while (std::getline(in, line))
            if (line == "ACHIEVEMENT_VISITWHOLEWORLD")
                return true;
        return false;
    };
    // The start island and the harbour start visited; the other five landmarks (three of
    // them in the upper sky: the bosses' homes and the dreadnought) are visited by arriving
    // there, and the last of them earns the achievement.
    auto teleport = [&](const wchar_t* landmark) {
        // The target is kept by value before leaving, so it can be compared after the world has
        // changed.
        const AreaCoords target = map->GetLandmarkCoords(landmark);
        Run("TeleportToLandmark('" + WideToUtf8(landmark) + "')");
        const bool arrived =
            RunUntil([&] { return InPlay() && World()->GetWorldMap()->GetCurrentCoords() == target; }, 600);
        // The lambda holds map by reference, so this renews the pointer for the check below and
        // for the next journey.
        map = World()->GetWorldMap();
        EXPECT_TRUE(map->GetAreaInfo(target)->visited) << WideToUtf8(landmark);
        return arrived;
    };
    // Checked before the first journey, so an achievement already on record can't pass for one
    // earned here.
    EXPECT_FALSE(achieved());
    ASSERT_TRUE(teleport(L"ProvingGround"));
    // The same five frames follow every landmark, so the failed lookups before the last one are
    // not merely early.
    Frames(5);
    EXPECT_FALSE(achieved());
    ASSERT_TRUE(teleport(L"EastIsland"));
    Frames(5);
    EXPECT_FALSE(achieved());
    ASSERT_TRUE(teleport(L"LeviathansDrift"));
    Frames(5);
    EXPECT_FALSE(achieved());
    ASSERT_TRUE(teleport(L"Dreadnought"));
    Frames(5);
    EXPECT_FALSE(achieved());
    ASSERT_TRUE(teleport(L"MammonsReach"));
    Frames(5);
    // The fifth arrival completes the set, and the line must now be in the record.
    EXPECT_TRUE(achieved());
    ASSERT_TRUE(teleport(L"Harbour"));
    // The first visit shows the harbour's arrival (skipped through), then play goes on.
    ASSERT_TRUE(RunUntil([&] { return !skippedCutscenes.empty() && skippedCutscenes.back() == L"HarbourArrival" &&
                                      InPlay(); }, 600));
    Frames(5);

    // The welcome region over the harbour's west shore.
    PlayerCharacter* player = Player();
    ASSERT_NE(nullptr, player);
    // Kept from before the region is entered, so the gift is measured as a difference and the
    // starting sum doesn't matter.
    const int32_t money = player->GetInventory()->GetMoney();
    // The book must be absent at first, because its appearance is the sign that the region's
    // script has run.
    EXPECT_EQ(nullptr, player->GetInventory()->FindItem(L"WorkshopRecipeBook"));
    ASSERT_TRUE(player->GetRecipeBook()->FindRecipeSet(L"Workshop")->locked);
    // Sets the player straight into the region; the frames run by the wait below let the game
    // notice the entry.
    player->SetPosition(Vector3(-68.0f, -1.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return player->GetInventory()->FindItem(L"WorkshopRecipeBook") != nullptr; }, 60));
    // Gives the page a frame to show the text before it is read.
    Frame();
    EXPECT_EQ(L"You learned a new Recipe:  Workshop", InformationText());
    EXPECT_FALSE(player->GetRecipeBook()->FindRecipeSet(L"Workshop")->locked);
    EXPECT_EQ(money + 100, player->GetInventory()->GetMoney());
    EXPECT_TRUE(Page(MainGameSubStates::ScreenFadePagePath)->IsVisible());
    ASSERT_NE(nullptr, World()->GetCurrentArea()->GetCrumbling().GetBlockProcessor());
    // The block healing processor on the harbour's area must be in place by now as well.
    EXPECT_EQ(BlockProcessor_BlockHeal, World()->GetCurrentArea()->GetCrumbling().GetBlockProcessor()->GetType());
    // The announcement stays for four seconds of play.
    const float shown = World()->GetWorldTime();
    ASSERT_TRUE(RunUntil([&] { return World()->GetWorldTime() - shown > 3.5f; }, 2000));
    EXPECT_EQ(L"You learned a new Recipe:  Workshop", InformationText());
    ASSERT_TRUE(RunUntil([&] { return InformationText().empty(); }, 2000));
    EXPECT_LT(World()->GetWorldTime() - shown, 4.5f);

    // Walking out and in again welcomes nobody twice.
    player->SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
    // The game has to see the player outside before the second entry, or it would count as one
    // unbroken stay.
    Frames(30);
    player->SetPosition(Vector3(-68.0f, -1.0f, 0.0f));
    Frames(30);
    // Money and book are both counted, so a second gift of either would show.
    EXPECT_EQ(money + 100, player->GetInventory()->GetMoney());
    EXPECT_EQ(1, player->GetInventory()->GetItemCount(L"WorkshopRecipeBook"));

    // The inventory page shows the money.
    Play()->SetRequestedSubState(MainGameSubState::Clothing);
    // The page belongs to its own sub-state, so the label is looked for once that state has been
    // reached, with one frame more to fill it.
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Clothing); }));
    Frame();
    UILabel* label = dynamic_cast<UILabel*>(Element("../Data/UI/Pages/ClothingPage.lua", L"MoneyValueLabel"));
    ASSERT_NE(nullptr, label);
    // The label is a dollar sign and the plain number: with 250 at the start it reads "$350".
    EXPECT_EQ(L"$" + std::to_wstring(money + 100), label->GetText());
}

// The spine of play in the running program, driven by pushed input: a new game from the
// main menu, the pause menu, saving under a typed name, the quicksave key, loading from
// the pause menu and from the main menu, game over, back to the menu, and many rounds of
// it without the program's memory growing. Screenshots of the pause, save and load pages
// are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"
#include "PassiveController.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Cursor/CursorManager.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/ConfirmPage.h"
#include "Game/World/PlayerMessages.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GameOverPage.h"
#include "Game/UI/PopupPage.h"
#include "Game/UI/Quest/QuestLogPage.h"
#include "Game/UI/ScreenFadePage.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/UI/Saving/SavePage.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformClock.h"
#include "Render/DrawCallCounter.h"
#include "Render/OrthoCamera.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UIScrollableList.h"

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <cstdlib>

namespace
{
const char* const PausePath = MainGameSubStates::PausePagePath;
const char* const SavePath = MainGameSubStates::SavePagePath;
const char* const LoadPath = MainGameSubStates::LoadPagePath;

class GameFlowTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        world = play->GetWorld();
        ASSERT_NE(nullptr, world);
    }

    bool Visible(const char* page)
    {
        UIPage* loaded = ui->GetPageMap().count(page) ? ui->GetPage(page) : nullptr;
        return loaded && loaded->IsVisible();
    }
    bool InMainMenu()
    {
        return game->GetCurrentState() == game->GetMenuState() && Visible(MenuState::MainMenuPagePath);
    }
    void NewGameFromTheMenu()
    {
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    }
    void PauseAndLeaveForTheMenu()
    {
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return Visible(PausePath); }));
        ClickOn(Element(PausePath, L"ExitButton"));
        ASSERT_TRUE(RunUntil([&] { return InMainMenu(); }));
    }
    size_t CountObjects(const wchar_t* file)
    {
        size_t count = 0;
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() && entry.second->GetObjectFile() == file)
                ++count;
        return count;
    }
    bool SaveExists(const std::string& name)
    {
        return std::ifstream(AppFolder() + "Saves/" + name).good();
    }
    void Screenshot(const char* name)
    {
        probe->savePath = TestSupport::BuildDir() + "/Testing/" + name;
        Frame();
    }

    MainGameState* play = nullptr;
    GameWorld* world = nullptr;
};
} // namespace

// The quest log's page file builds the log itself, with every element it needs.
TEST_F(GameFlowTest, TheQuestLogPageLoadsAsTheLogWithoutReports)
{
    ASSERT_NE(nullptr, dynamic_cast<QuestLogPage*>(Page("../Data/UI/Pages/QuestLogPage.lua")));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, TheSpawnPointIsForgottenWhenTheWorldIsEmptied)
{
    ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_NE(nullptr, play->GetPlayerSpawnPoint());
    // A new game or a load empties the world before it builds again: the state must not
    // hand out the deleted spawn point.
    world->RemoveAllObjects();
    EXPECT_EQ(nullptr, play->GetPlayerSpawnPoint());
}

TEST_F(GameFlowTest, NewGamePauseSaveQuicksaveLoadAndBackToTheMenu)
{
    // New game: the loading screen, then play with the player at the spawn point.
    ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_TRUE(game->IsInGame());
    EXPECT_FALSE(game->IsPaused());
    Spawnpoint* spawn = play->GetPlayerSpawnPoint();
    ASSERT_NE(nullptr, spawn);
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(1u, world->GetPlayers().size());
    // The start island of the world map, with its two money pickups.
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_EQ(L"../Data/Areas/StartIsland.lua", world->GetCurrentArea()->GetBlocksFilePath());
    EXPECT_EQ(world->GetWorldMap()->GetLandmarkCoords(L"StartIsland"), world->GetWorldMap()->GetCurrentCoords());
    EXPECT_EQ(2u, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_TRUE(Visible(MainGameSubStates::HudPagePath));
    EXPECT_FALSE(Visible(MenuState::LoadingPagePath));
    Frames(3);
    // The camera of play follows the player: its target stays within the dead zone of the
    // player's centre (the view itself may lean to the cursor or stop at the area's edge).
    ASSERT_NE(nullptr, play->GetCharacterShipController());
    EXPECT_EQ(play->GetCharacterShipController(), play->GetCurrentCameraController());
    EXPECT_EQ(player->GetId(), play->GetCharacterShipController()->GetTargetId());
    EXPECT_GE(1.5f + 1e-3f, std::fabs(player->GetCenterSegmentPosition().x -
                                      play->GetCharacterShipController()->GetTargetPoint().x));

    // Escape pauses behind the pause menu.
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    EXPECT_TRUE(Visible(PausePath));
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(world->IsPaused());
    EXPECT_FALSE(Visible(MainGameSubStates::HudPagePath));
    Screenshot("PausePage.png");

    // Resume and pause again through the page's own button and the key.
    ClickOn(Element(PausePath, L"ResumeButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(game->IsPaused());
    EXPECT_FALSE(world->IsPaused());
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));

    // Save under a typed name; without a selection there is nothing to overwrite.
    ClickOn(Element(PausePath, L"SaveButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Save); }));
    EXPECT_FALSE(Visible(PausePath));
    EXPECT_TRUE(Visible(SavePath));
    EXPECT_TRUE(game->IsPaused());
    UIButton* overwrite = dynamic_cast<UIButton*>(Element(SavePath, L"OverwriteButton"));
    ASSERT_NE(nullptr, overwrite);
    EXPECT_FALSE(overwrite->IsEnabled());
    Screenshot("SavePage.png");
    // Escape goes back to where the save page was opened from.
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(PausePath, L"SaveButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Save); }));
    SavePage* save = dynamic_cast<SavePage*>(Page(SavePath));
    ASSERT_NE(nullptr, save);
    ClickOn(Element(SavePath, L"NewSaveButton"));
    EXPECT_TRUE(save->IsNewSaveDialogOpen());
    ClickOn(Element(SavePath, L"SaveGameNameInput"));
    Type("Harbour");
    ClickOn(Element(SavePath, L"CreateNewSaveButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_TRUE(SaveExists("Harbour.bin"));
    EXPECT_FALSE(game->IsPaused());
    EXPECT_FALSE(Visible(SavePath));

    // The quicksave key saves in play.
    Press("F5");
    EXPECT_TRUE(SaveExists("Quicksave.bin"));

    // Money picked up after the save comes back with the load from the pause menu.
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetObjectFile() == GameWorld::MoneyPickupFile)
        {
            world->DestroyObject(entry.second);
            break;
        }
    Frame();
    EXPECT_EQ(1u, CountObjects(GameWorld::MoneyPickupFile));
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(PausePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    EXPECT_TRUE(Visible(LoadPath));
    ASSERT_NE(nullptr, Row(LoadPath, L"Harbour.bin"));
    ASSERT_NE(nullptr, Row(LoadPath, L"Quicksave.bin"));
    UIButton* load = dynamic_cast<UIButton*>(Element(LoadPath, L"LoadButton"));
    ASSERT_NE(nullptr, load);
    EXPECT_FALSE(load->IsEnabled());
    Screenshot("LoadPage.png");
    // Clicking a row selects it alone.
    ClickOnWhole(Row(LoadPath, L"Quicksave.bin"));
    ClickOnWhole(Row(LoadPath, L"Harbour.bin"));
    EXPECT_TRUE(Row(LoadPath, L"Harbour.bin")->IsSelectedHighlightShown());
    EXPECT_FALSE(Row(LoadPath, L"Quicksave.bin")->IsSelectedHighlightShown());
    EXPECT_TRUE(load->IsEnabled());
    ClickOn(load);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(2u, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_EQ(1u, world->GetPlayers().size());
    EXPECT_NE(nullptr, play->GetPlayerSpawnPoint());
    EXPECT_FALSE(game->IsPaused());

    // Back to the main menu, and the same save loaded from there.
    PauseAndLeaveForTheMenu();
    EXPECT_FALSE(game->IsInGame());
    EXPECT_FALSE(Visible(PausePath));
    EXPECT_FALSE(Visible(MainGameSubStates::HudPagePath));
    ClickOn(Element(MenuState::MainMenuPagePath, L"LoadGameButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible(LoadPath); }));
    EXPECT_EQ(MenuSubState::LoadGame, game->GetMenuState()->GetSubState());
    ClickOnWhole(Row(LoadPath, L"Harbour.bin"));
    ClickOn(Element(LoadPath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(2u, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_EQ(1u, world->GetPlayers().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ThePlayerWalksOffTheStartIslandBehindTheLoadingPageAndComesBackToItAsLeft)
{
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    WorldMap* map = world->GetWorldMap();
    const AreaCoords start = map->GetCurrentCoords();
    const size_t money = CountObjects(GameWorld::MoneyPickupFile);
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetObjectFile() == GameWorld::MoneyPickupFile)
        {
            world->DestroyObject(entry.second);
            break;
        }

    // Past the right edge: the loading page shows for a frame, then the east island.
    const AABB bounds = world->GetCurrentArea()->GetBoundsWithBorder();
    player->SetPosition(Vector3(bounds.max.x - 0.5f, bounds.GetCentre().y + 6.0f, 0.0f));
    world->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    Frame();
    EXPECT_TRUE(Visible(GameWorld::LoadingNewAreaPagePath));
    EXPECT_EQ(start, map->GetCurrentCoords());
    Frame();
    EXPECT_FALSE(Visible(GameWorld::LoadingNewAreaPagePath));
    EXPECT_EQ(map->GetLandmarkCoords(L"EastIsland"), map->GetCurrentCoords());
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_EQ(L"../Data/Areas/EastIsland.lua", world->GetCurrentArea()->GetBlocksFilePath());
    EXPECT_EQ(player, play->GetPlayerCharacter());
    // On the new area's left edge (its body may have settled a little since).
    EXPECT_NEAR(world->GetCurrentArea()->GetBoundsWithBorder().min.x, player->GetPosition().x, 1.5f);
    Frames(3);
    Screenshot("EastIsland.png");

    // Back west: the start island from the area cache, the money taken stays taken.
    world->StartAreaTransition(player, AreaTransition_Left, false, 0, 0);
    Frames(2);
    EXPECT_EQ(start, map->GetCurrentCoords());
    EXPECT_EQ(money - 1, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_EQ(player, play->GetPlayerCharacter());
    // The sky is not saved with the area: it comes again from the area's descriptor, once.
    ASSERT_EQ(1u, world->GetScenery().size());
    EXPECT_EQ(L"../Data/Objects/Sky.lua", world->GetScenery()[0]->GetObjectFile());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ThePlayerIsSpawnedOnceFromTheFirstRealSpawnPoint)
{
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Spawnpoint* spawn = play->GetPlayerSpawnPoint();
    ASSERT_NE(nullptr, spawn);
    // Entering again with the player there spawns nobody.
    play->Exit();
    play->Enter();
    EXPECT_EQ(1u, world->GetPlayers().size());
    EXPECT_EQ(player, play->GetPlayerCharacter());

    // Something else of the spawn point's name is reported and passed over.
    std::string crate = TestSupport::ReadFileBytes(TestSupport::RepoRoot() + "/Data/Objects/Crate.lua");
    const size_t name = crate.find("name = \"Crate\"");
    ASSERT_NE(std::string::npos, name);
    crate.replace(name, 14, "name = \"PlayerSpawnPoint\"");
    const std::string impostorPath = TempRoot() + "/Impostor.lua";
    TestSupport::WriteFileBytes(impostorPath, crate);
    world->DestroyObject(spawn);
    Frame();
    const Vector3 where(30.0f, 0.0f, 0.0f);
    GameObject* impostor = world->CreateObject(NarrowToWide(impostorPath), &where, 0.0f);
    ASSERT_NE(nullptr, impostor);
    ASSERT_TRUE(world->AddObject(impostor));
    EXPECT_EQ(nullptr, play->FindPlayerSpawnPoint());
    EXPECT_EQ(std::vector<std::string>{"Invalid spawnpoint"}, ErrorLogMessages());
    GameObject* real = world->CreateObject(MainGameState::SpawnPointFile, &where, 0.0f);
    ASSERT_NE(nullptr, real);
    ASSERT_TRUE(world->AddObject(real));
    EXPECT_EQ(real, play->FindPlayerSpawnPoint());
    EXPECT_EQ(2, ErrorLogCount("Invalid spawnpoint"));
}

TEST_F(GameFlowTest, TheCursorFollowsThePlayersAimInPlayAndIsTheArrowOtherwise)
{
    CursorManager* cursors = CursorManager::GetInstance();
    Cursor* arrow = cursors->FindCursor(GameManager::Cursor_Arrow);
    ASSERT_NE(nullptr, arrow);
    Frame();
    EXPECT_EQ(arrow, cursors->GetActiveCursor());
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(player, game->GetFirstCharacter());
    // Aims where the test says.
    PassiveController* controller = ENGINE_NEW PassiveController();
    ASSERT_NE(nullptr, controller);
    player->SetController(controller);
    struct Case
    {
        int32_t aimingMode, cursor;
    };
    const Case cases[] = {{AimPlaceable, GameManager::Cursor_Aim}, {AimSolid, GameManager::Cursor_ShipControl},
                          {AimBackground, GameManager::Cursor_Aim}, {AimPlatform, GameManager::Cursor_Aim}};
    for (const Case& c : cases)
    {
        controller->SetAimingMode(c.aimingMode);
        Frame();
        EXPECT_EQ(cursors->FindCursor(c.cursor), cursors->GetActiveCursor()) << c.aimingMode;
    }
    // An unknown mode is reported and changes nothing.
    controller->SetAimingMode(9);
    Frame();
    EXPECT_EQ(cursors->FindCursor(GameManager::Cursor_Aim), cursors->GetActiveCursor());
    EXPECT_TRUE(ErrorLogHas("Invalid aiming mode: 9"));
    // Paused, and back in the menu: the arrow.
    controller->SetAimingMode(AimSolid);
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    EXPECT_EQ(arrow, cursors->GetActiveCursor());
    ClickOn(Element(PausePath, L"ResumeButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frame();
    EXPECT_EQ(cursors->FindCursor(GameManager::Cursor_ShipControl), cursors->GetActiveCursor());
    PauseAndLeaveForTheMenu();
    EXPECT_EQ(arrow, cursors->GetActiveCursor());
}

TEST_F(GameFlowTest, AnErrorPausesPlayWhileShownUnlessPlayWasPausedBefore)
{
    NewGameFromTheMenu();
    FriendlyErrorPage* error = dynamic_cast<FriendlyErrorPage*>(Page(GameManager::FriendlyErrorPagePath));
    ASSERT_NE(nullptr, error);
    PlayerMessages::ShowFriendlyErrorText(L"The disk is full.");
    EXPECT_TRUE(error->IsVisible());
    EXPECT_TRUE(game->IsPaused());
    // A second error while the first shows keeps the page's own pause, so that closing
    // it resumes play.
    PlayerMessages::ShowFriendlyErrorText(L"The disk is still full.");
    EXPECT_TRUE(error->IsPausedByPage());
    ClickOn(error->FindElement(L"ErrorOkButton", true));
    EXPECT_FALSE(error->IsVisible());
    EXPECT_FALSE(game->IsPaused());

    // Over the pause menu it leaves the pause as it was. (The page took the keys of the
    // frame it closed in.)
    Frame();
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    PlayerMessages::ShowFriendlyErrorText(L"The disk is full.");
    EXPECT_FALSE(error->IsPausedByPage());
    EXPECT_TRUE(error->HandleAction("done", Vector<std::string>()));
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(InPlay(MainGameSubState::PauseMenu));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ARefusedSaveLeavesThePlayerWhereTheyWere)
{
    // From the main menu: the report over the load page, and the menu stays.
    TestSupport::WriteFileBytes(AppFolder() + "Saves/Broken.bin", "not a save at all");
    ClickOn(Element(MenuState::MainMenuPagePath, L"LoadGameButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible(LoadPath); }));
    ClickOnWhole(Row(LoadPath, L"Broken.bin"));
    ClickOn(Element(LoadPath, L"LoadButton"));
    Frames(5);
    EXPECT_EQ(game->GetMenuState(), game->GetCurrentState());
    EXPECT_EQ(MenuSubState::LoadGame, game->GetMenuState()->GetSubState());
    EXPECT_FALSE(game->IsInGame());
    EXPECT_TRUE(Visible(GameManager::FriendlyErrorPagePath));
    FriendlyErrorPage* error = dynamic_cast<FriendlyErrorPage*>(Page(GameManager::FriendlyErrorPagePath));
    ASSERT_NE(nullptr, error);
    EXPECT_NE(std::wstring::npos, error->GetMessage().find(L"Broken.bin"));
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ(0u, ErrorLogMessages()[0].find("Error loading file " + AppFolder() + "Saves/Broken.bin: "))
        << ErrorLogMessages()[0];
    EXPECT_TRUE(error->HandleAction("Done", Vector<std::string>()));
    Frames(2);
    EXPECT_TRUE(Visible(LoadPath));
    // The refused save is no longer selected: its details are gone from over the list, and
    // loading needs a new choice.
    UIElement* details = Element(LoadPath, L"SaveDetailsBackground");
    ASSERT_NE(nullptr, details);
    EXPECT_FALSE(details->IsVisible());
    ASSERT_NE(nullptr, Row(LoadPath, L"Broken.bin"));
    EXPECT_FALSE(Row(LoadPath, L"Broken.bin")->IsSelectedHighlightShown());
    UIButton* load = dynamic_cast<UIButton*>(Element(LoadPath, L"LoadButton"));
    ASSERT_NE(nullptr, load);
    EXPECT_FALSE(load->IsEnabled());
    ClickOn(Element(LoadPath, L"BackButton"));
    ASSERT_TRUE(RunUntil([&] { return InMainMenu(); }));

    // From the pause page of a game in play: a save of that game whose last record lacks
    // its end (every object of it is read before that is found) is refused, and the game
    // goes on as it was, not a single object or the map changed.
    NewGameFromTheMenu();
    const std::wstring wholePath = NarrowToWide(AppFolder() + "Saves/Whole.bin");
    ASSERT_TRUE(world->Save(wholePath, true));
    {
        CompressedFileInputArchive in(wholePath.c_str());
        ASSERT_TRUE(in.Open());
        std::string bytes(static_cast<size_t>(in.Size()), '\0');
        in.Read(&bytes[0], in.Size());
        const std::wstring cutPath = NarrowToWide(AppFolder() + "Saves/Cut.bin");
        CompressedFileOutputArchive out(cutPath.c_str());
        out.Write(bytes.data(), static_cast<int32_t>(bytes.size()) - 4);
        ASSERT_TRUE(out.Close());
    }
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetObjectFile() == GameWorld::MoneyPickupFile)
        {
            world->DestroyObject(entry.second);
            break;
        }
    Frame();
    ASSERT_EQ(1u, CountObjects(GameWorld::MoneyPickupFile));
    auto mapBytes = [&] {
        MemoryOutputArchive out(256);
        world->GetWorldMap()->Save(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    };
    const std::string mapBefore = mapBytes();
    PlayerCharacter* player = play->GetPlayerCharacter();
    WorldArea* area = world->GetCurrentArea();

    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    const std::map<GameObjectId, GameObject*> before(world->GetObjects().begin(), world->GetObjects().end());
    const GameObjectId nextId = world->GetNextId();
    ClickOn(Element(PausePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    ClearErrorLog();
    ClickOnWhole(Row(LoadPath, L"Cut.bin"));
    ClickOn(Element(LoadPath, L"LoadButton"));
    Frames(5);
    EXPECT_TRUE(game->IsInGame());
    EXPECT_EQ(play, game->GetCurrentState());
    EXPECT_TRUE(Visible(GameManager::FriendlyErrorPagePath));
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ(0u, ErrorLogMessages()[0].find("Error loading file ")) << ErrorLogMessages()[0];
    EXPECT_NE(std::string::npos, ErrorLogMessages()[0].find("Cut.bin")) << ErrorLogMessages()[0];
    const std::map<GameObjectId, GameObject*> after(world->GetObjects().begin(), world->GetObjects().end());
    EXPECT_TRUE(before == after);
    EXPECT_EQ(nextId, world->GetNextId());
    EXPECT_EQ(1u, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_EQ(player, play->GetPlayerCharacter());
    EXPECT_EQ(area, world->GetCurrentArea());
    EXPECT_TRUE(mapBefore == mapBytes());
    // Closing the report leads back to the load page of the paused game, and from there
    // into the same game.
    ASSERT_NE(nullptr, error);
    EXPECT_TRUE(error->HandleAction("Done", Vector<std::string>()));
    ASSERT_TRUE(RunUntil([&] { return Visible(LoadPath); }));
    EXPECT_TRUE(InPlay(MainGameSubState::Load));
    ClickOn(Element(LoadPath, L"BackButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(PausePath, L"ResumeButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(player, play->GetPlayerCharacter());
    EXPECT_EQ(1u, CountObjects(GameWorld::MoneyPickupFile));

    // The whole save still loads from the same page.
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(PausePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    ClickOnWhole(Row(LoadPath, L"Whole.bin"));
    ClickOn(Element(LoadPath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_EQ(2u, CountObjects(GameWorld::MoneyPickupFile));
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
}

TEST_F(GameFlowTest, RefusedSaveNamesKeepTheDialogOpenWithTheName)
{
    NewGameFromTheMenu();
    play->SetRequestedSubState(MainGameSubState::Save);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Save); }));
    SavePage* save = dynamic_cast<SavePage*>(Page(SavePath));
    ASSERT_NE(nullptr, save);
    ClickOn(Element(SavePath, L"NewSaveButton"));
    // The name field has the keyboard as soon as its dialog opens.
    UIElement* nameInput = Element(SavePath, L"SaveGameNameInput");
    EXPECT_EQ(nameInput, UIManager::GetInstance()->GetFocusedElement());
    ClickOn(nameInput);
    Type("con");
    ClickOn(Element(SavePath, L"CreateNewSaveButton"));
    EXPECT_TRUE(save->IsNewSaveDialogOpen());
    EXPECT_TRUE(InPlay(MainGameSubState::Save));
    EXPECT_FALSE(SaveExists("con.bin"));
    // The dialog keeps the list and the back button out of reach until it is cancelled.
    UIElement* list = Element(SavePath, L"ItemScrollList");
    UIElement* back = Element(SavePath, L"BackButton");
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(back->IsEnabled());
    ClickOn(Element(SavePath, L"CancelNewSaveButton"));
    EXPECT_FALSE(save->IsNewSaveDialogOpen());
    EXPECT_EQ(nullptr, UIManager::GetInstance()->GetFocusedElement());
    EXPECT_FALSE(nameInput->IsFocused());
    EXPECT_TRUE(list->IsEnabled());
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A dying player is not saved: the quicksave taken before stays as it was, since one taken
// then would only lead back to the game over page.
TEST_F(GameFlowTest, AQuicksaveWhileThePlayerDiesLeavesTheLastOneAsItWas)
{
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Press("F5");
    ASSERT_TRUE(SaveExists("Quicksave.bin"));
    auto bytes = [&] {
        std::ifstream file(AppFolder() + "Saves/Quicksave.bin", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string alive = bytes();
    ASSERT_FALSE(alive.empty());

    Frames(10);
    player->SetHealth(0.0f);
    ASSERT_TRUE(RunUntil([&] { return player->IsDyingOrDead(); }, 48));
    ASSERT_TRUE(InPlay()) << "still in play while the player dies";
    Press("F5");
    EXPECT_EQ(alive, bytes()) << "the quicksave of the living player is kept";
}

TEST_F(GameFlowTest, GameOverVeilsTheSceneAndContinuesAsTheSectionSays)
{
    NewGameFromTheMenu();
    // Making the new character moved the story on; the case begins in the opening section.
    QuestManager::GetInstance()->StartNarrativeSection(L"Default");
    play->SetRequestedSubState(MainGameSubState::GameOver);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::GameOver); }));
    GameOverPage* over = dynamic_cast<GameOverPage*>(Page(MainGameSubStates::GameOverPagePath));
    ASSERT_NE(nullptr, over);
    EXPECT_TRUE(over->IsVisible());
    // Every update in game over pauses the game.
    Frame();
    EXPECT_TRUE(game->IsPaused());
    // Whatever resumes the game meanwhile, the next update pauses it again.
    game->SetPaused(false);
    Frame();
    EXPECT_TRUE(game->IsPaused());

    // The veil closes in two seconds and stays.
    UIImage* veil = dynamic_cast<UIImage*>(over->FindElement(L"BackgroundColor", true));
    ASSERT_NE(nullptr, veil);
    over->SetVisible(true);
    over->Update(1.0f);
    EXPECT_NEAR(0.5f, veil->GetColor().w, 1e-5f);
    over->Update(1.0f);
    EXPECT_NEAR(1.0f, veil->GetColor().w, 1e-5f);
    over->Update(1.0f);
    EXPECT_NEAR(1.0f, veil->GetColor().w, 1e-5f);

    // The first section of a new game does not send the player to town: no continue.
    UIButton* resume = dynamic_cast<UIButton*>(over->FindElement(L"GameOverContinueButton", true));
    ASSERT_NE(nullptr, resume);
    EXPECT_FALSE(resume->IsEnabled());
    QuestManager::GetInstance()->StartNarrativeSection(L"Chapter1");
    over->SetVisible(true);
    EXPECT_TRUE(resume->IsEnabled());
    ClickOn(resume);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(over->IsVisible());
    EXPECT_FALSE(game->IsPaused());
    // Continuing tows the player to the nearest town, the harbour, behind the loading page.
    WorldMap* map = world->GetWorldMap();
    const AreaCoords harbour = map->GetLandmarkCoords(L"Harbour");
    ASSERT_NE(harbour, map->GetCurrentCoords());
    ASSERT_TRUE(RunUntil([&] { return map->GetCurrentCoords() == harbour; }));
    EXPECT_FALSE(Visible(GameWorld::LoadingNewAreaPagePath));
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_EQ(L"../Data/Areas/Towns/Harbour.lua", world->GetCurrentArea()->GetBlocksFilePath());
    EXPECT_NE(nullptr, play->GetPlayerCharacter());

    // Back to the menu from game over.
    play->SetRequestedSubState(MainGameSubState::GameOver);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::GameOver); }));
    ClickOn(over->FindElement(L"GameOverExitButton", true));
    ASSERT_TRUE(RunUntil([&] { return InMainMenu(); }));
    EXPECT_FALSE(over->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ADeadPlayerBringsGameOverAndLeavingItRevivesThePlayerForTheNextDeath)
{
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    // The island's start-up script dropped the player, who was spawned hanging in the air.
    EXPECT_NE(CharacterState_FreeFlying, player->GetMovementState());

    for (int death = 0; death < 2; ++death)
    {
        SCOPED_TRACE("death " + std::to_string(death + 1));
        player->SetHealth(0.0f);
        EXPECT_EQ(1, player->GetDeathState());
        EXPECT_TRUE(player->IsDyingOrDead());
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::GameOver); }, 600));
        EXPECT_EQ(CharacterState_Dead, player->GetMovementState());

        // Game over pauses the world from its first update on: the dead player asks no more.
        Frame();
        EXPECT_TRUE(world->IsPaused());
        play->SetRequestedSubState(MainGameSubState::Play);
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        EXPECT_EQ(player, play->GetPlayerCharacter());
        EXPECT_FALSE(player->IsDyingOrDead());
        EXPECT_EQ(0, player->GetDeathState()) << "alive again: the next death is a death";
        EXPECT_EQ(player->GetMaxHealth(), player->GetHealth());
        Frames(3);
        EXPECT_TRUE(InPlay()) << "a living player asks for nothing";
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ScreenFadeCoversHoldsRevealsAndRunsItsScriptOnce)
{
    NewGameFromTheMenu();
    ScreenFadeSetupInfo setup;
    setup.fadeOutTime = 2.0f;
    setup.holdTime = 1.0f;
    setup.fadeInTime = 1.0f;
    setup.fadeColour = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
    setup.completionScript = "FadeRuns = (FadeRuns or 0) + 1";
    play->StartScreenFade(setup);
    ScreenFadePage* fade = dynamic_cast<ScreenFadePage*>(Page(MainGameSubStates::ScreenFadePagePath));
    ASSERT_NE(nullptr, fade);
    ASSERT_TRUE(fade->IsVisible());
    UIImage* quad = dynamic_cast<UIImage*>(fade->FindElement(L"FullScreenQuad", true));
    ASSERT_NE(nullptr, quad);
    EXPECT_FLOAT_EQ(static_cast<float>(Width), quad->GetLocalScale().x);
    auto runs = [] {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt("FadeRuns", 0, false);
    };
    struct Step
    {
        float dt, alpha;
    };
    // Out over two seconds (the colour's own alpha is ignored), hold, then in.
    const Step steps[] = {{1.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.5f, 0.0f}};
    for (const Step& step : steps)
    {
        fade->Update(step.dt);
        EXPECT_NEAR(step.alpha, quad->GetColor().w, 1e-5f);
        EXPECT_FLOAT_EQ(1.0f, quad->GetColor().x);
        EXPECT_TRUE(fade->IsVisible());
    }
    EXPECT_EQ(0, runs());
    fade->Update(0.1f);
    EXPECT_FALSE(fade->IsVisible());
    EXPECT_EQ(1, runs());
    fade->Update(0.1f);
    EXPECT_EQ(1, runs());

    // A fade of nothing completes on its first update; closing a fade skips its script.
    play->StartScreenFade(ScreenFadeSetupInfo());
    setup.completionScript = "FadeRuns = 100";
    fade->Update(0.0f);
    EXPECT_FALSE(fade->IsVisible());
    EXPECT_EQ(1, runs());
    play->StartScreenFade(setup);
    EXPECT_TRUE(fade->HandleAction("ClosePage", Vector<std::string>()));
    EXPECT_FALSE(fade->IsVisible());
    EXPECT_EQ(1, runs());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, ConfirmationAnswersAndPopupsCloseOnTheirKeys)
{
    NewGameFromTheMenu();
    // A question shown as the page of sub-state 17: closed by play it reports no answer.
    const std::string confirmPath = TempRoot() + "/ConfirmTest.lua";
    TestSupport::WriteFileBytes(confirmPath, "objectType = \"ConfirmPage\"\nname = \"ConfirmTest\"\nelements = {}\n");
    play->SetSubStatePagePath(confirmPath);
    play->SetRequestedSubState(MainGameSubState::PageByPath);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PageByPath); }));
    ConfirmPage* confirm = dynamic_cast<ConfirmPage*>(Page(confirmPath.c_str()));
    ASSERT_NE(nullptr, confirm);
    EXPECT_TRUE(confirm->IsVisible());
    EXPECT_EQ(ConfirmPage::Answer_Waiting, confirm->GetAnswer());
    EXPECT_TRUE(game->IsPaused());
    play->SetRequestedSubState(MainGameSubState::Play);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(confirm->IsVisible());
    EXPECT_EQ(ConfirmPage::Answer_Closed, confirm->GetAnswer());
    // Answered, it closes itself by returning to play.
    play->SetRequestedSubState(MainGameSubState::PageByPath);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PageByPath); }));
    EXPECT_EQ(ConfirmPage::Answer_Waiting, confirm->GetAnswer());
    EXPECT_TRUE(confirm->HandleAction("YESACTION", Vector<std::string>()));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(confirm->IsVisible());
    EXPECT_EQ(ConfirmPage::Answer_Yes, confirm->GetAnswer());
    EXPECT_FALSE(game->IsPaused());

    // A popup ignores its key for a second, then closes on it and opens what it names.
    const std::string popupPath = TempRoot() + "/PopupTest.lua";
    TestSupport::WriteFileBytes(popupPath, "objectType = \"PopupPage\"\nname = \"PopupTest\"\nelements = {}\n"
                                           "closeKeys = { Keyboard.Key_Q }\n"
                                           "pagesToOpenOnClose = { \"../Data/UI/Pages/QuestLogPage.lua\" }\n");
    ui->ShowPage(popupPath);
    PopupPage* popup = dynamic_cast<PopupPage*>(Page(popupPath.c_str()));
    ASSERT_NE(nullptr, popup);
    ASSERT_EQ(1u, popup->GetPagesToOpenOnClose().size());
    Press("Q");
    EXPECT_TRUE(popup->IsVisible());
    popup->Update(PopupPage::InitialCloseDelay);
    Press("Q");
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(Visible("../Data/UI/Pages/QuestLogPage.lua"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// After a game, the menu draws and updates what the fresh menu does: nothing of the game is
// left in the renderer's tasks, in the draw calls of a frame, in the world and its scenes or
// among the bodies the physics steps. (Prototype objects keep disabled bodies, which are
// never stepped.) A new game from there builds the world again.
TEST_F(GameFlowTest, TheMenuAfterAGameCostsWhatTheFreshMenuCosts)
{
    struct MenuFrameCost
    {
        size_t renderTasks = 0;
        uint64_t drawCalls = 0;
        size_t worldObjects = 0;
        size_t sceneObjects = 0;
        int32_t steppedBodies = 0;
    };
    auto measure = [&] {
        Frames(2);
        MenuFrameCost cost;
        cost.renderTasks = Renderer::GetInstance()->GetRenderTasks().size();
        // The frame measured is drawn, as every frame of the program is.
        drawEveryFrame = true;
        DrawCallCounter::Reset();
        Frame();
        drawEveryFrame = false;
        cost.drawCalls = DrawCallCounter::Get();
        cost.worldObjects = world->GetObjects().size();
        cost.sceneObjects =
            world->GetObjectScene().GetSceneObjects().size() + world->GetSceneryScene().GetSceneObjects().size();
        if (b2World* physics = Box2DManager::GetInstance()->GetWorld())
            for (b2Body* body = physics->GetBodyList(); body; body = body->GetNext())
                cost.steppedBodies += body->IsEnabled() ? 1 : 0;
        return cost;
    };
    ASSERT_TRUE(InMainMenu());
    const MenuFrameCost fresh = measure();
    EXPECT_GT(fresh.drawCalls, 0u) << "the menu's pages are drawn";

    // Left through the pause menu, and through game over.
    for (int round = 0; round < 2; ++round)
    {
        NewGameFromTheMenu();
        Frames(5);
        EXPECT_GT(world->GetObjects().size(), 0u);
        if (round == 0)
        {
            PauseAndLeaveForTheMenu();
        }
        else
        {
            game->ReturnToMenu();
            ASSERT_TRUE(RunUntil([&] { return InMainMenu(); }));
        }
        const MenuFrameCost after = measure();
        EXPECT_EQ(fresh.renderTasks, after.renderTasks) << "round " << round;
        EXPECT_EQ(fresh.drawCalls, after.drawCalls) << "round " << round;
        EXPECT_EQ(fresh.worldObjects, after.worldObjects) << "round " << round;
        EXPECT_EQ(fresh.sceneObjects, after.sceneObjects) << "round " << round;
        EXPECT_EQ(fresh.steppedBodies, after.steppedBodies) << "round " << round;
        EXPECT_EQ(nullptr, play->GetPlayerCharacter());
        EXPECT_EQ(nullptr, play->GetPlayerSpawnPoint());
    }
    NewGameFromTheMenu();
    EXPECT_NE(nullptr, play->GetPlayerCharacter());
    EXPECT_NE(nullptr, world->GetCurrentArea());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Ten times: a new game from the main menu, a little play, the pause menu, back to the
// main menu. The first round fills the caches (textures, materials, prototypes, pages, the
// GL driver's compiled shaders); from the second on the live blocks stay level. Each round
// plays and draws the same game: the same world map (a new game seeds its map, and with it
// everything random that follows, from the millisecond clock, held still here), the same
// random seed before it (the new-character page) and the same frames drawn (one in eight,
// counted from the round's start). A later round on another map that first drew something
// new would fill a cache then (the software renderer keeps a shader for each new way of
// drawing, in blocks of our heap) and read as growth. Four blocks of slack are allowed over
// eight rounds: anything left behind by every round adds eight or more.
// The software renderer draws here on its own threads only: with threads of its own, each
// takes blocks of our heap at times that follow the machine's load (the first frame a thread
// bins, not the game's rounds), and a busy machine read them as growth. This test's program
// makes its first window here (it runs in a process of its own), where the renderer reads
// the setting.
class GameFlowMemoryTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        setenv("LP_NUM_THREADS", "0", 1);
        GameFlowTest::SetUp();
    }
};

TEST_F(GameFlowMemoryTest, TenRoundsOfPlayLeaveNoGrowthOfMemory)
{
    // The heap counts its blocks for this test only, also when it stops early.
    struct BlockCounting
    {
        BlockCounting() { GetMemoryManager().SetBlockCounting(true); }
        ~BlockCounting() { GetMemoryManager().SetBlockCounting(false); }
    } counting;
    MenuTest::HeldMillisecondClock heldClock(20261215u);
    drawnFrameInterval = 8;
    std::vector<int64_t> live;
    for (int round = 0; round < 10; ++round)
    {
        RandomSeed(20261215u);
        RestartDrawnFrames();
        NewGameFromTheMenu();
        ASSERT_NE(nullptr, play->GetPlayerCharacter()) << "round " << round;
        ASSERT_NE(nullptr, world->GetWorldMap());
        EXPECT_EQ(20261215, world->GetWorldMap()->GetWorldSeed()) << "round " << round;
        Frames(5);
        PauseAndLeaveForTheMenu();
        Frames(2);
        live.push_back(GetMemoryManager().GetSystemAllocator().GetLiveBlocks());
    }
    const int64_t slack = 4;
    for (size_t round = 2; round < live.size(); ++round)
        EXPECT_LE(live[round], live[1] + slack) << "round " << round + 1 << ": " << ::testing::PrintToString(live);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GameFlowTest, TheIslandsItemsAndThePlayersKitHealthEffectsAndFactionComeBackWithAQuicksave)
{
    ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    // The item pickups of the start island, by item name, with their counts.
    auto itemPickups = [&] {
        std::map<std::wstring, int32_t> found;
        for (const auto& entry : world->GetObjects())
            if (const ItemPickupObject* pickup = dynamic_cast<const ItemPickupObject*>(entry.second))
                if (const InventoryItem* item = pickup->GetItem())
                {
                    found[item->GetName()] += item->GetCount();
                    // Icons have their two colours (no wearer's colour, no unknown name).
                    EXPECT_GE(item->GetSetupInfo().iconPrimaryColor, 0) << item->GetName();
                    EXPECT_GE(item->GetSetupInfo().iconSecondaryColor, 0) << item->GetName();
                }
        return found;
    };
    const std::map<std::wstring, int32_t> island = itemPickups();
    EXPECT_EQ(1, island.count(L"SuspenderShirt"));
    EXPECT_EQ(1, island.count(L"LeatherBoots"));
    EXPECT_EQ(50, island.count(L"RifleAmmo") ? island.at(L"RifleAmmo") : 0);
    EXPECT_EQ(20, island.count(L"WoodPlatform") ? island.at(L"WoodPlatform") : 0);

    // The player starts with the kit, worn and held.
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    EXPECT_EQ(25, inventory->GetItemCount(L"FragGrenade"));
    ASSERT_NE(nullptr, inventory->GetEquippedAt(EquipLocation_Pants));
    EXPECT_EQ(L"BrownParatrooperPants", inventory->GetEquippedAt(EquipLocation_Pants)->GetName());
    ASSERT_NE(nullptr, inventory->GetSecondaryItem());
    EXPECT_EQ(L"GrapplingGun", inventory->GetSecondaryItem()->GetName());

    // Play changes the player; the quicksave keeps what it was.
    EXPECT_TRUE(inventory->RemoveItemAmount(L"FragGrenade", 5));
    inventory->AddMoney(120);
    inventory->UseQuickSlot(0, EquipLocation_PrimaryItem, true);
    player->SetHealth(63.0f);
    player->SetInvulnerable(true);
    player->GetEffects().AddEffect(BurningEffect);
    player->GetFaction().SetRelation(static_cast<int32_t>(FactionType::Cultist), RelationHostile);
    const FactionType faction = player->GetFaction().GetFactionId();
    Press("F5");
    EXPECT_TRUE(SaveExists("Quicksave.bin"));
    EXPECT_FLOAT_EQ(63.0f, player->GetHealth()) << "no damage while invulnerable";

    inventory->DeleteAllItems();
    inventory->SetMoney(0);
    player->SetInvulnerable(false);
    player->SetHealth(20.0f);
    player->GetFaction().SetRelation(static_cast<int32_t>(FactionType::Cultist), RelationFriendly);
    for (const auto& entry : world->GetObjects())
        if (dynamic_cast<ItemPickupObject*>(entry.second))
        {
            world->DestroyObject(entry.second);
            break;
        }
    Frame();

    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(PausePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    ClickOnWhole(Row(LoadPath, L"Quicksave.bin"));
    ClickOn(Element(LoadPath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    EXPECT_EQ(island, itemPickups());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    EXPECT_EQ(20, inventory->GetItemCount(L"FragGrenade"));
    EXPECT_EQ(120, inventory->GetMoney());
    ASSERT_NE(nullptr, inventory->GetPrimaryItem());
    EXPECT_EQ(L"PumpActionShotgun", inventory->GetPrimaryItem()->GetName());
    ASSERT_NE(nullptr, inventory->GetEquippedAt(EquipLocation_Pants));
    EXPECT_EQ(L"BrownParatrooperPants", inventory->GetEquippedAt(EquipLocation_Pants)->GetName());
    // Still burning: the loaded effect hurts again from the saved health.
    ASSERT_EQ(1u, player->GetEffects().GetEffects().size());
    EXPECT_EQ(BurningEffect, player->GetEffects().GetEffects()[0]->GetType());
    EXPECT_LE(player->GetHealth(), 63.0f);
    EXPECT_GT(player->GetHealth(), 50.0f);
    EXPECT_EQ(faction, player->GetFaction().GetFactionId());
    EXPECT_EQ(RelationHostile, player->GetFaction().GetRelation(static_cast<int32_t>(FactionType::Cultist)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The game-over page's continue takes a dead player to the nearest town, alive.
TEST_F(GameFlowTest, ContinuingAfterGameOverTakesTheRevivedPlayerToTown)
{
    NewGameFromTheMenu();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    // Dead for want of air: the revived player breathes again.
    player->SetAirSupply(0.0f);
    player->SetHealth(0.0f);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::GameOver); }, 600));
    Frame();
    play->ContinueAfterGameOver();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
    // The move to town may bring the player over as a new object.
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_FLOAT_EQ(player->GetMaxAirSupply(), player->GetAirSupply());
    Frames(240);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(InPlay()) << "the player stays alive";
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_EQ(player->GetMaxHealth(), player->GetHealth());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// In the opening (tutorial) section the game-over page offers only loading and leaving; once
// a section sends the fallen to town, Continue brings the player back there alive.
TEST_F(GameFlowTest, ContinueOnTheGameOverPageFollowsTheNarrativeSection)
{
    NewGameFromTheMenu();
    QuestManager* quests = QuestManager::Find();
    ASSERT_NE(nullptr, quests);
    // Making the new character moved the story on; the case begins in the opening section.
    quests->StartNarrativeSection(L"Default");
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    // Down to the gas layer below the start island, and dead there for want of air.
    const AreaCoords start = map->GetCurrentCoords();
    world->StartAreaTransition(player, AreaTransition_ToCoords, false, start.x, start.y + 1);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords().y == start.y + 1; }, 600));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    player->SetAirSupply(0.0f);
    player->SetHealth(0.0f);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::GameOver); }, 600));
    Frames(150);
    auto* button = dynamic_cast<UIButton*>(Element(MainGameSubStates::GameOverPagePath, L"GameOverContinueButton"));
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->IsEnabled()) << "the opening section has no way back to town";
    ClickOn(button);
    Frames(5);
    EXPECT_TRUE(InPlay(MainGameSubState::GameOver));

    quests->StartNarrativeSection(L"Chapter1");
    UIPage* page = Page(MainGameSubStates::GameOverPagePath);
    ASSERT_NE(nullptr, page);
    page->SetVisible(true);
    ASSERT_TRUE(button->IsEnabled());
    ClickOn(button);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600)) << "sub-state " << static_cast<int>(play->GetSubState());
    Frames(240);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(InPlay()) << "the player stays alive";
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_EQ(player->GetMaxHealth(), player->GetHealth());
    EXPECT_FALSE(Visible(MainGameSubStates::GameOverPagePath));
    EXPECT_NE(start.y + 1, map->GetCurrentCoords().y) << "the town is in the wild layer";
}

// The two islands meet at the same ground height: who walks off either edge lands on the
// ground of the other island and walks on, in both directions.
TEST_F(GameFlowTest, WalkingAcrossTheIslandsEdgesBothWaysLandsOnTheGroundAndWalksOn)
{
    NewGameFromTheMenu();
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    // Landed at the start, then put on the start island's east end, a few steps from its edge.
    // The player's own ship, which would come along across the edges, is taken away: the
    // walk is about the ground.
    Frames(120);
    for (BlockGridObject* grid : world->GetAirships())
        if (Airship* ship = dynamic_cast<Airship*>(grid))
            if (ship->IsPlayerActiveShip())
                world->DestroyObject(ship);
    Frames(2);
    player->SetPosition(Vector3(27.0f, -5.5f, 0.0f));
    Frames(30);

    // Both edges' ground tops at row 13 of the 40 rows centred on the origin.
    const float ground = 14.0f - 20.0f;
    struct Walk
    {
        const char* key;
        AreaCoords to;
        float direction;
    };
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    for (const Walk& walk : {Walk{"d", east, 1.0f}, Walk{"a", start, -1.0f}, Walk{"d", east, 1.0f}})
    {
        SCOPED_TRACE(walk.key);
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), walk.key, true));
        const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == walk.to; }, 600);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        const float arrivedX = player->GetPosition().x;
        const bool walkedOn =
            RunUntil([&] { return (player->GetPosition().x - arrivedX) * walk.direction > 2.0f; }, 200);
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), walk.key, false));
        Frame();
        ASSERT_TRUE(arrived);
        EXPECT_TRUE(walkedOn) << "stuck at x " << player->GetPosition().x << ", y " << player->GetPosition().y;
        EXPECT_GT(player->GetPosition().y, ground - 0.1f) << "on the ground, not in it";
        EXPECT_FALSE(player->IsDyingOrDead());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// East of the east island lies a generated area whose edge is open sky: who walks off the
// island's east edge arrives at that area's spawn point, on its ground, and stays there.
TEST_F(GameFlowTest, WalkingOffTheEastIslandIntoAGeneratedAreaArrivesOnItsGround)
{
    NewGameFromTheMenu();
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Frames(120);
    world->StartAreaTransition(player, AreaTransition_ToCoords, false, east.x, east.y);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == east; }, 600));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    // Just above the east island's east end (its ground tops at row 15 there, at y = -4), a
    // few steps from the edge.
    player->SetPosition(Vector3(29.0f, -3.5f, 0.0f));
    Frames(30);

    const AreaCoords generated(east.x + 1, east.y);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == generated; }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(arrived);
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_NE(L"../Data/Areas/EastIsland.lua", world->GetCurrentArea()->GetBlocksFilePath());
    Frames(240);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(generated, map->GetCurrentCoords()) << "the player did not fall through";
    EXPECT_TRUE(player->IsGrounded()) << "at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_FALSE(player->IsDyingOrDead());
    Screenshot("GeneratedAreaArrival.png");
}

// Both kinds of wild area east of the east island: who walks in over its open-sky edge
// with the key still held arrives at the spawn point and keeps walking three seconds on
// its ground, then stands there alive a few seconds on (the rocky kind once put the spawn
// point on a stray rock high over the next island, and the first steps went off it).
TEST_F(GameFlowTest, WalkingIntoEitherKindOfWildAreaWithTheKeyHeldLeavesThePlayerStandingAlive)
{
    for (const wchar_t* file : {L"../Data/Areas/Descriptors/WildRocksArea.lua", L"../Data/Areas/Descriptors/WildArea.lua"})
    {
        const std::wstring name = file;
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        NewGameFromTheMenu();
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        const AreaCoords generated(east.x + 1, east.y);
        ASSERT_NE(nullptr, map->GetAreaInfo(generated));
        map->GetAreaInfo(generated)->areaFile = file;
        Frames(120);
        world->StartAreaTransition(play->GetPlayerCharacter(), AreaTransition_ToCoords, false, east.x, east.y);
        ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == east; }, 600));
        PlayerCharacter* player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetPosition(Vector3(29.0f, -3.5f, 0.0f));
        Frames(30);

        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
        const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == generated; }, 600);
        if (arrived)
            Frames(144);
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
        ASSERT_TRUE(arrived);
        Frames(192);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        EXPECT_EQ(generated, map->GetCurrentCoords()) << "the player did not fall through";
        EXPECT_TRUE(player->IsGrounded()) << "at " << player->GetPosition().x << ", " << player->GetPosition().y;
        EXPECT_FALSE(player->IsDyingOrDead());
        const Spawnpoint* point = world->FindPlayerSpawnPoint();
        ASSERT_NE(nullptr, point);
        EXPECT_GT(player->GetPosition().y, point->GetPosition().y - 8.0f) << "dropped far below the spawn point";
        PauseAndLeaveForTheMenu();
    }
}

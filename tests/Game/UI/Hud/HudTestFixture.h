#pragma once
// The game's play pages over a character of a test world: a window with the renderer and
// the UI manager with the game's page classes, a world installed as the played one (its
// item catalogue the game's, so the character carries the starting kit) and a character
// in it. Pages are the game's own files, loaded by path.
//
//   HUDPage* hud = Page<HUDPage>("../Data/UI/Pages/HUDPage.lua");
//   hud->SetBoundCharacter(player->GetId(), player);
//   hud->Update(Dt);

#include "CharacterWorldFixture.h"

#include "Engine/Window/Window.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/World/ActiveWorld.h"
#include "Render/GLAvailability.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

class HudTest : public CharacterWorldTest
{
protected:
    static constexpr int32_t Width = 800;
    static constexpr int32_t Height = 600;

    GameBringUp::Set BringUpSet() const override { return CharacterWorldTest::BringUpSet().With(GameBringUp::UI()); }
    void OnManagersCreated() override { window = bringUp.OpenWindow(L"HUD test", Width, Height); }

    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(RenderGL::IsGLAvailable());
        ui = UIManager::GetInstance();
        ASSERT_NE(nullptr, ui);
        RegisterGameUIClasses(ui);
        ActiveWorld::SetMain(gameWorld);
        player = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, player);
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        delete area;
        area = nullptr;
        ActiveWorld::ClearMain(gameWorld);
        CharacterWorldTest::TearDown();
    }

    // The page of the file, loaded (not shown); null with a failure when it is not a T.
    template <typename T>
    T* Page(const char* path)
    {
        T* page = dynamic_cast<T*>(ui->GetPage(path));
        EXPECT_NE(nullptr, page) << path << "\n" << ReadErrorLog();
        return page;
    }

    // Makes the world's current area a gas area with the amount in every cell and puts the
    // player in it; its in-gas flag follows at once.
    void PutPlayerInGas(float amount)
    {
        if (!area)
        {
            area = ENGINE_NEW WorldArea(L"Cave");
            ASSERT_NE(nullptr, area);
            area->Resize(12, 12);
            area->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
            area->GetGas().SetEnabled(true);
            gameWorld->SetCurrentArea(area);
        }
        GasGrid* gas = area->GetGas().GetGrid();
        ASSERT_NE(nullptr, gas);
        for (int32_t y = 0; y < gas->GetHeight(); ++y)
            for (int32_t x = 0; x < gas->GetWidth(); ++x)
                gas->GetCells().Get(x, y).amount = amount;
        player->SetPosition(gas->GetWorldBox().GetCentre());
        const float air = player->GetAirSupply();
        player->UpdateAirSupply(0.0f);
        player->SetAirSupply(air);
    }

    Window* window = nullptr;
    UIManager* ui = nullptr;
    Character* player = nullptr;
    WorldArea* area = nullptr;
};

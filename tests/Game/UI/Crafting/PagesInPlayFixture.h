#pragma once
// The whole program in a new game (the new character made by the fixture) with the
// crafting, store and stash screens at hand: the player, its inventory, the screens'
// pages opened through their sub-states, and items given to or taken from the player.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

class PagesInPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        if (!startGame)
            return;
        StartNewGame();
    }

    void StartNewGame()
    {
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 240));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
    }

    // Requests the sub-state and returns its page once it shows; null when it does not.
    template <typename T>
    T* Open(MainGameSubState subState, const char* path)
    {
        play->SetRequestedSubState(subState);
        if (!RunUntil([&] { return InPlay(subState); }))
            return nullptr;
        return ui->GetPageMap().count(path) ? dynamic_cast<T*>(ui->GetPage(path)) : nullptr;
    }

    // The player holds exactly count of the item (none for 0).
    void SetCount(const wchar_t* name, int32_t count)
    {
        if (InventoryItem* held = inventory->FindItem(name))
            inventory->RemoveItem(held, true);
        if (count <= 0)
            return;
        InventoryItem* item = ItemFactory::GetMain()->CreateItem(name, count);
        ASSERT_NE(nullptr, item);
        inventory->AddItem(item);
    }
    int32_t Count(const wchar_t* name) const { return inventory->GetItemCount(name); }

    // A picture of the next frame for people: <build>/Testing/<name>.png.
    void SavePicture(const char* name)
    {
        probe->savePath = TestSupport::BuildDir() + "/Testing/" + name + ".png";
        Frame();
    }

    // The centre of an element and its children, in UI coordinates.
    static Vector3 CentreOf(UIElement* element)
    {
        const AABB box = element->GetBoundingBox(true);
        return Vector3((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f);
    }
    // Presses at from, nudges the mouse a little (still over what was pressed, as a hand
    // starts a drag), moves to to in steps (a frame each) and lets go there.
    void Drag(const Vector3& from, const Vector3& to)
    {
        MoveTo(from.x, from.y);
        Frame();
        Left(true);
        Frame();
        MoveTo(from.x - 3.0f, from.y);
        Frame();
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / steps;
            MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frame();
        }
        Left(false);
        Frames(2);
    }

    bool startGame = true;
    MainGameState* play = nullptr;
    PlayerCharacter* player = nullptr;
    Inventory* inventory = nullptr;
};

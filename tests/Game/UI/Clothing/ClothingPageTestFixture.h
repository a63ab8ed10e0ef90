#pragma once
// The whole program in play (a new game started from the main menu) with the inventory
// screen at hand: the key that opens and closes it, its page, the player and the player's
// inventory, and the drag of the mouse from one point to another.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Clothing/ClothingPage.h"
#include "Game/World/GameWorld.h"

class ClothingPageTest : public MenuProgramTest
{
protected:
    static constexpr const char* PagePath = "../Data/UI/Pages/ClothingPage.lua";

    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 120));
        player = game->GetFirstCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
    }

    // The character-pages key (Tab) pressed and released.
    void PressTab()
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Tab", true));
        Frame();
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Tab", false));
        Frame();
    }
    // Opens the screen with the key; the page, or null.
    ClothingPage* Open()
    {
        PressTab();
        RunUntil([&] { return play->GetSubState() == MainGameSubState::Clothing; });
        Frames(2);
        return dynamic_cast<ClothingPage*>(ui->GetPageMap().count(PagePath) ? ui->GetPage(PagePath) : nullptr);
    }
    // Presses at from, nudges the mouse a little (still over what was pressed, as a hand
    // starts a drag), moves to to in steps (a frame each) and lets go there.
    void Drag(const Vector3& from, const Vector3& to)
    {
        MoveTo(from.x, from.y);
        Frame();
        Left(true);
        Frame();
        MoveTo(from.x + 3.0f, from.y);
        Frame();
        const int steps = 6;
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / steps;
            MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frame();
        }
        Left(false);
        Frames(2);
    }
    // The centre of an element and its children, in UI coordinates.
    static Vector3 CentreWithChildren(UIElement* element)
    {
        const AABB box = element->GetBoundingBox(true);
        return Vector3((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f);
    }
    bool Holds(const InventoryItem* item) const
    {
        for (const InventoryItem* held : inventory->GetItems())
            if (held == item)
                return true;
        return false;
    }

    MainGameState* play = nullptr;
    Character* player = nullptr;
    Inventory* inventory = nullptr;
};

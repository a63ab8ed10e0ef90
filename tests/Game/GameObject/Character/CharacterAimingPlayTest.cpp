// Aiming in the running program after New Game: the number keys take the kit's weapons into
// the hand, the torso plays the held weapon's aim, and the body turns to the cursor.

#include "../../UI/MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/States/MainGameState.h"

namespace
{
class CharacterAimingPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        MainGameState* play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(Page(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        ASSERT_TRUE(RunUntil([&]() {
            return game->GetCurrentState() == play && play->GetSubState() == MainGameSubState::Play &&
                   play->GetRequestedSubState() == MainGameSubState::None;
        }));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        ASSERT_NE(nullptr, player->GetModel());
        ASSERT_NE(nullptr, player->GetInventory());
        Frames(5);
    }

    PlayerCharacter* player = nullptr;
};
} // namespace

TEST_F(CharacterAimingPlayTest, TheKitsWeaponsAimWithTheirOwnTorsoAnimationAndTheBodyTurnsToTheCursor)
{
    EXPECT_FALSE(player->HasInfiniteAmmo());
    struct Case
    {
        const char* key;
        const wchar_t* item;
        const wchar_t* torso;
    };
    const Case cases[] = {
        {"1", L"PumpActionShotgun", L"Rifle_Aiming"},
        {"3", L"MachineGun", L"Heavy_Aiming"},
        {"2", L"DiamondDrill", L"Heavy_Aiming"},
        // Standing still, a blade is held ready.
        {"7", L"DeadlyPoisonSteelCombatKnife", L"Knife_Aiming"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Press(c.key);
        Frames(2);
        const InventoryItem* held = player->GetInventory()->GetPrimaryItem();
        ASSERT_NE(nullptr, held);
        EXPECT_EQ(std::wstring(c.item), held->GetName());
        EXPECT_EQ(std::wstring(c.torso), player->GetModel()->GetTorsoAnimation());
        EXPECT_FALSE(player->GetModel()->IsWholeBody());
    }

    // The cursor well to the right, then well to the left, of the player in the middle.
    MoveTo(400.0f, 20.0f);
    Frames(3);
    EXPECT_FALSE(player->IsFacingLeft());
    EXPECT_GT(player->GetAimDirection().x, 0.5f);
    MoveTo(-400.0f, 20.0f);
    Frames(3);
    EXPECT_TRUE(player->IsFacingLeft());
    EXPECT_LT(player->GetAimDirection().x, -0.5f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Floating numbers in the running program: damage, money and item displays over the player
// live in the world while they show; a quicksave taken while they float loads without
// them, and numbers show again after the load.

#include "../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameWorld.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollableList.h"

#include <string>

namespace
{
// Plays the whole route a user would take, from the main menu through a quicksave and back in
// through the load page, with the effect manager fed directly on both sides of the load. The same
// manager pointer serves throughout, so its records must let go of the displays of the world that
// was replaced. World contents are counted separately from the manager's records, because either
// could keep a stale display without the other.
class ValueDisplayGameTest : public MenuProgramTest
{
protected:
    // Live display objects in the main world.
    int CountDisplays() const
    {
        int count = 0;
        // Objects marked as destroyed can still be in the map, so they are skipped, as are null
        // entries.
        for (const auto& entry : game->GetMainGameState()->GetWorld()->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() &&
                (dynamic_cast<ValueDisplayEffect*>(entry.second) || dynamic_cast<ItemDisplayEffect*>(entry.second)))
                ++count;
        return count;
    }
};
} // namespace

TEST_F(ValueDisplayGameTest, AQuicksaveWhileNumbersFloatLoadsWithoutThem)
{
    ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(30);
    PlayerCharacter* player = game->GetMainGameState()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);

    GameEffectManager* effects = GameEffectManager::GetInstance();
    DamageDesc shot;
    shot.attackType = AttackType_Projectile;
    shot.physicalDamage = 7.0f;
    const Vector3 at = player->GetPosition();
    effects->ShowValue(at, 7.0f, shot, player->GetId(), false, IntVector2(-1, -1));
    effects->ShowValue(at, 5.0f, shot, player->GetId(), false, IntVector2(-1, -1));
    effects->ShowMoney(at, 30);
    effects->ShowItemPickup(at, L"Rope", L"Rope", 2);
    // The two hits share place, attack and object, so they merge into one record of 7 + 5 = 12;
    // money is the second record. The item list is kept outside these records, which is why the
    // world holds three displays.
    ASSERT_EQ(2u, effects->GetValueRecords().size());
    EXPECT_FLOAT_EQ(12.0f, effects->GetValueRecords()[0].effect->GetTotal());
    Frame();
    EXPECT_EQ(3, CountDisplays());

    Press("F5");
    // Had the numbers faded before this point, finding none after the load would prove nothing.
    ASSERT_GT(CountDisplays(), 0) << "the save was taken with the numbers floating";
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(MainGameSubStates::PausePagePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    SaveEntry* row = Row(L"Quicksave.bin");
    ASSERT_NE(nullptr, row);
    // The click goes to the middle of the row, halfway between its corners, and selects the save
    // before the load button is pressed.
    const AABB box = row->GetBoundingBox(true);
    ClickAt((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    EXPECT_EQ(0, CountDisplays());
    EXPECT_TRUE(effects->GetValueRecords().empty());
    EXPECT_EQ(nullptr, effects->GetItemDisplay());

    // The manager starts afresh in the loaded world.
    player = game->GetMainGameState()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Frames(5);
    effects->ShowValue(player->GetPosition(), 4.0f, shot, player->GetId(), false, IntVector2(-1, -1));
    effects->ShowItemPickup(player->GetPosition(), L"Rope", L"Rope", 1);
    // A total of 4 rather than 16 shows that nothing of the old 12 was carried over.
    ASSERT_EQ(1u, effects->GetValueRecords().size());
    EXPECT_FLOAT_EQ(4.0f, effects->GetValueRecords()[0].effect->GetTotal());
    Frame();
    EXPECT_EQ(2, CountDisplays());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

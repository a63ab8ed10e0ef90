// The start island's placeables in the running program: a new game puts each on its
// cells in the look of its mounting and the colours of its item, the frame around the
// ledge is saved as <build>/Testing/StartIslandPlaceables.png, and a quicksave brings each
// back into its slot and health state.

#include "../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/EquipColours.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Platform/FileSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace
{
// What the test keeps of one placeable: its item, slot, mounting and health state.
struct Seen
{
    std::wstring item;
    int32_t slot;
    int normalX, normalY;
    int32_t state;
    bool operator==(const Seen& other) const
    {
        return std::tie(item, slot, normalX, normalY, state) ==
               std::tie(other.item, other.slot, other.normalX, other.normalY, other.state);
    }
};

class IslandPlaceablesGameTest : public MenuProgramTest
{
protected:
    WorldArea* Area() { return game->GetMainGameState()->GetWorld()->GetCurrentArea(); }

    // The area's placeables by their bottom-left cell.
    std::map<std::pair<int, int>, PlaceableObject*> Placeables()
    {
        std::map<std::pair<int, int>, PlaceableObject*> found;
        WorldArea* area = Area();
        if (!area)
            return found;
        for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
            if (placeable)
                found[{placeable->GetBottomLeftCoords().x, placeable->GetBottomLeftCoords().y}] = placeable;
        return found;
    }
    std::map<std::pair<int, int>, Seen> Summary()
    {
        std::map<std::pair<int, int>, Seen> seen;
        for (const auto& entry : Placeables())
        {
            const PlaceableObject* p = entry.second;
            seen[entry.first] = Seen{p->GetItemName(), p->GetBlockgridIndex(), static_cast<int>(p->GetNormal().x),
                                     static_cast<int>(p->GetNormal().y), p->GetHealthState()};
        }
        return seen;
    }
};
} // namespace

TEST_F(IslandPlaceablesGameTest, TheStartIslandsPlaceablesStandInTheirLookAndComeBackWithAQuicksave)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_NE(nullptr, Area());

    // Fifteen placeables where the island file puts them (bottom-left of the turned map),
    // the mine on the valley's east rim (on the stair's foot), the two trees, the old chest and the stash chest among them.
    const std::map<std::pair<int, int>, std::wstring> expected = {
        {{9, 14}, L"Ladder"},   {{9, 17}, L"Ladder"},       {{9, 20}, L"Ladder"},   {{5, 14}, L"Workbench"},
        {{13, 13}, L"Table"},   {{16, 12}, L"StorageCrate"}, {{2, 17}, L"Lantern"}, {{1, 17}, L"Lantern"},
        {{6, 20}, L"Lantern"},  {{4, 21}, L"Lantern"},      {{62, 14}, L"StandingExplosive"},
        {{18, 12}, L"Tree"},    {{26, 12}, L"Tree"},        {{28, 12}, L"LootChest"}, {{3, 13}, L"StashChest"}};
    std::map<std::pair<int, int>, PlaceableObject*> placed = Placeables();
    ASSERT_EQ(expected.size(), placed.size());
    for (const auto& entry : expected)
    {
        ASSERT_EQ(1u, placed.count(entry.first)) << entry.first.first << ", " << entry.first.second;
        PlaceableObject* placeable = placed.at(entry.first);
        EXPECT_EQ(entry.second, placeable->GetItemName());
        EXPECT_EQ(PlaceableObject::Intact, placeable->GetHealthState());
        ASSERT_NE(nullptr, placeable->GetCurrentSprites()) << placeable->GetItemName();
    }
    // The lanterns share one file and item: iron and yellow, each in its mounting's look.
    for (const std::pair<int, int>& at : {std::make_pair(2, 17), std::make_pair(1, 17), std::make_pair(6, 20)})
    {
        PlaceableObject* lantern = placed.at(at);
        EXPECT_EQ(EquipColourFromName("Iron"), lantern->GetSharedInfo().primaryColour);
        EXPECT_EQ(EquipColourFromName("Yellow"), lantern->GetSharedInfo().secondaryColour);
        EXPECT_NE(lantern->GetSprites(), lantern->GetCurrentSprites()) << at.first << ", " << at.second;
    }
    EXPECT_EQ(placed.at({4, 21})->GetSprites(), placed.at({4, 21})->GetCurrentSprites());
    EXPECT_NE(placed.at({2, 17})->GetCurrentSprites(), placed.at({1, 17})->GetCurrentSprites());
    // The three ladder segments make one column of nine ladder cells beside the ledge.
    for (int y = 15; y <= 23; ++y)
        EXPECT_EQ(LadderPlaceableType, Area()->GetBlockInstance(IntVector2(9, y)).GetForegroundType()) << y;
    EXPECT_EQ(FurnitureLayerPlaceableType, Area()->GetBlockInstance(IntVector2(6, 20)).GetForegroundType());

    // The picture around the ledge, with the player standing under it.
    PlayerCharacter* player = game->GetMainGameState()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    player->SetPosition(Area()->GetCellCentre(IntVector2(11, 16)) + Area()->GetCollisionOffset());
    Frames(10);
    probe->savePath = TestSupport::BuildDir() + "/Testing/StartIslandPlaceables.png";
    Frame();

    // Play breaks the table and wrecks a lantern; the quicksave keeps that.
    placed.at({13, 13})->SetHealthState(PlaceableObject::Broken);
    placed.at({6, 20})->SetHealthState(PlaceableObject::Destroyed);
    const std::map<std::pair<int, int>, Seen> before = Summary();
    Press("F5");
    SaveManager* saves = SaveManager::Find();
    ASSERT_NE(nullptr, saves);
    const std::wstring quicksave = saves->GetSavePath(saves->GetQuicksaveName());
    ASSERT_TRUE(Platform::FileExists(quicksave));
    placed.at({13, 13})->SetHealthState(PlaceableObject::Intact);
    placed.at({6, 20})->SetHealthState(PlaceableObject::Intact);

    game->SetStartType(GameManager::StartType_Load, quicksave.c_str());
    game->ShowLoadingPage();
    Frame();
    ASSERT_TRUE(RunUntil([&] { return InPlay() && Area() != nullptr; }, 120));
    const std::map<std::pair<int, int>, Seen> after = Summary();
    EXPECT_TRUE(before == after);
    placed = Placeables();
    ASSERT_EQ(1u, placed.count({13, 13}));
    EXPECT_EQ(PlaceableObject::Broken, placed.at({13, 13})->GetHealthState());
    EXPECT_EQ(placed.at({13, 13})->GetBrokenSprites(), placed.at({13, 13})->GetCurrentSprites());
    ASSERT_EQ(1u, placed.count({6, 20}));
    EXPECT_EQ(PlaceableObject::Destroyed, placed.at({6, 20})->GetHealthState());
    EXPECT_NE(placed.at({6, 20})->GetSprites(), placed.at({6, 20})->GetCurrentSprites());
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}

TEST_F(IslandPlaceablesGameTest, TheCrateIsSmashedLeavesItsPlanksAndTheTableIsOnlyBroken)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_NE(nullptr, Area());
    GameWorld* world = game->GetMainGameState()->GetWorld();
    std::map<std::pair<int, int>, PlaceableObject*> placed = Placeables();
    ASSERT_EQ(1u, placed.count({16, 12}));
    ASSERT_EQ(1u, placed.count({13, 13}));
    PlaceableObject* crate = placed.at({16, 12});
    PlaceableObject* table = placed.at({13, 13});
    // The bursts, and where the last one found came up.
    Vector3 burstAt;
    auto bursts = [&] {
        int count = 0;
        for (const auto& entry : world->GetObjects())
        {
            if (entry.second && entry.second->GetObjectFile() == L"../Data/GameEffects/CrateBurst.lua")
            {
                ++count;
                burstAt = entry.second->GetPosition();
            }
        }
        return count;
    };
    EXPECT_EQ(0, bursts());
    // The middle of the crate's picture, which is where its planks fly from.
    ASSERT_NE(nullptr, crate->GetCurrentSprites());
    ASSERT_GT(crate->GetCurrentSprites()->GetCount(), 0);
    const Vector3 crateMiddle = crate->GetCurrentSprites()->GetFirstSprite()->GetPosition();

    // A heavy blow to each: the crate cannot be mended, so it goes (after a moment) and its
    // planks fly; the table is only broken and keeps its cells.
    DamageDesc blow;
    blow.attackType = AttackType_Melee;
    blow.physicalDamage = 1000.0f;
    HitInfo hit;
    hit.hitPosition = crate->GetWorldCenter();
    EXPECT_TRUE(crate->ApplyDamage(blow, hit));
    hit.hitPosition = table->GetWorldCenter();
    EXPECT_TRUE(table->ApplyDamage(blow, hit));
    // The burst may be over again by the time the crate is gone on a slow frame: it is
    // looked for in every frame.
    int mostBursts = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            mostBursts = std::max(mostBursts, bursts());
            return Placeables().count({16, 12}) == 0 && mostBursts > 0;
        },
        300));
    EXPECT_EQ(1, mostBursts);
    EXPECT_NEAR(crateMiddle.x, burstAt.x, 0.01f);
    EXPECT_NEAR(crateMiddle.y, burstAt.y, 0.01f);
    placed = Placeables();
    EXPECT_EQ(0u, placed.count({16, 12}));
    EXPECT_EQ(ForegroundEmptyType, Area()->GetBlockInstance(IntVector2(16, 13)).GetForegroundType());
    ASSERT_EQ(1u, placed.count({13, 13}));
    EXPECT_EQ(PlaceableObject::Broken, placed.at({13, 13})->GetHealthState());
    EXPECT_EQ(placed.at({13, 13})->GetBrokenSprites(), placed.at({13, 13})->GetCurrentSprites());
    EXPECT_EQ(FurnitureLayerPlaceableType, Area()->GetBlockInstance(IntVector2(14, 14)).GetForegroundType());
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}

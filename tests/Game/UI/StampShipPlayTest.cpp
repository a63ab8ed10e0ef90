// The squid ship over the east island in the running program: it is there when the player
// arrives, drawn from its stamp with every cell of its picture in place; shot-out cells
// show as a hole; a quicksave taken then loads with the ship, its stamp and its hole.
// Screenshots are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollableList.h"

namespace
{
// Drives a new game from the main menu to the east island, then compares the ship's cell counts
// and position before and after a quicksave is loaded. SetUp leaves play and world pointing at the
// running game, and the test body relies on both. FindSquid picks the ship out of the world's
// airships, and the counting helpers turn its grid into plain numbers. Those numbers and the
// position are what carry across the load, while the ship itself is looked up again.
class StampShipPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so without this check the
        // set-up would carry on after the base had failed.
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        world = play->GetWorld();
        ASSERT_NE(nullptr, world);
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    }
    // Recognises the ship by its stamp render object, not by a name: the first living airship that
    // has one is returned, or null if there is none.
    Airship* FindSquid() const
    {
        for (BlockGridObject* grid : world->GetAirships())
        {
            Airship* ship = dynamic_cast<Airship*>(grid);
            if (ship && !ship->IsDestroyed() && ship->GetStampRenderObject())
                return ship;
        }
        return nullptr;
    }
    // With revealedOnly false, cells not yet revealed count as well, so the result does not depend
    // on what has been uncovered.
    static int CountOf(const Airship& ship, uint8_t type, bool revealedOnly)
    {
        int count = 0;
        for (int32_t y = 0; y < ship.GetHeight(); ++y)
            for (int32_t x = 0; x < ship.GetWidth(); ++x)
            {
                const BlockInstance cell = ship.GetBlockInstanceOrEmpty(IntVector2(x, y));
                if (cell.GetForegroundType() == type && (!revealedOnly || cell.IsRevealed()))
                    ++count;
            }
        return count;
    }
    // A hole is an island cell that is revealed and has an empty foreground. The condition adds 1
    // or 0 per cell, so a cell still holding meat adds nothing.
    static int CountRevealedIsland(const Airship& ship)
    {
        int count = 0;
        for (int32_t y = 0; y < ship.GetHeight(); ++y)
            for (int32_t x = 0; x < ship.GetWidth(); ++x)
            {
                const BlockInstance cell = ship.GetBlockInstanceOrEmpty(IntVector2(x, y));
                count += cell.IsIsland() && cell.IsRevealed() && cell.GetForegroundType() == ForegroundEmptyType;
            }
        return count;
    }
    // The name must match exactly, extension included. Null means the load page, its list or the
    // row was not found.
    SaveEntry* Row(const std::wstring& name)
    {
        SaveLoadCommonPage* list = dynamic_cast<SaveLoadCommonPage*>(Page(MainGameSubStates::LoadPagePath));
        if (!list || !list->GetSaveList())
            return nullptr;
        for (UIElement* row : list->GetSaveList()->GetContainer()->GetChildren())
        {
            SaveEntry* entry = dynamic_cast<SaveEntry*>(row);
            if (entry && entry->GetSaveName() == name)
                return entry;
        }
        return nullptr;
    }
    void ClickOnWhole(UIElement* element)
    {
        ASSERT_NE(nullptr, element);
        const AABB box = element->GetBoundingBox(true);
        ClickAt((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    }

    // Both are borrowed from the running game; nothing here deletes them.
    MainGameState* play = nullptr;
    GameWorld* world = nullptr;
};

TEST_F(StampShipPlayTest, TheEastIslandsSquidShipShowsItsArtAndHolesAndComesBackFromAQuicksave)
{
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Frames(60);
    world->StartAreaTransition(player, AreaTransition_ToCoords, false, east.x, east.y);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == east; }, 600));
    // Fetched afresh after the change of area instead of relying on the earlier pointer.
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    player->SetPosition(Vector3(4.0f, -1.0f, 0.0f));
    Frames(30);

    Airship* squid = FindSquid();
    ASSERT_NE(nullptr, squid);
    ASSERT_NE(nullptr, squid->GetStampRenderObject()->GetStamp());
    const int meat = CountOf(*squid, IslandMeatType, false);
    const int blubber = CountOf(*squid, IslandBlubberType, false);
    EXPECT_GT(meat, 250);
    EXPECT_GT(blubber, 25);
    // Starting from zero means that every hole counted later comes from the blocks destroyed
    // below.
    EXPECT_EQ(0, CountRevealedIsland(*squid)) << "no holes yet";
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandSquidShip.png";
    Frame();

    // A patch of the mantle shot out: the cells go, revealed, and the hole shows.
    IntVector2 middle;
    squid->GetCellCoords(squid->GetPosition() + Vector3(-5.0f, -3.0f, 0.0f), middle);
    // Five by five cells around the middle: with the middle at (20, 10), x runs from 18 to 22 and
    // y from 8 to 12.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            squid->DestroyBlock(IntVector2(middle.x + dx, middle.y + dy), false, false);
    const int holes = CountRevealedIsland(*squid);
    // The bound is well below the 25 cells tried, leaving room for ones that do not count as
    // holes.
    EXPECT_GT(holes, 10);
    Frames(5);
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandSquidShipHole.png";
    Frame();
    const Vector3 at = squid->GetPosition();

    // Saved only after the blocks are destroyed, so that the hole is part of what the load must
    // bring back.
    Press("F5");
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
    ClickOn(Element(MainGameSubStates::PausePagePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
    ClickOnWhole(Row(L"Quicksave.bin"));
    ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(10);
    // The load may replace the world's objects, so the old pointer must not be used past this
    // point.
    squid = FindSquid();
    ASSERT_NE(nullptr, squid) << "the ship is loaded with its stamp";
    ASSERT_NE(nullptr, squid->GetStampRenderObject()->GetStamp());
    EXPECT_EQ(holes, CountRevealedIsland(*squid)) << "the hole is kept";
    // The hole count must match exactly, but the position may differ by half a unit, as frames
    // have run since it was noted.
    EXPECT_NEAR(at.x, squid->GetPosition().x, 0.5f);
    EXPECT_NEAR(at.y, squid->GetPosition().y, 0.5f);
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandSquidShipLoaded.png";
    Frame();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace

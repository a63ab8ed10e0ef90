// The game director in the running program, in the generated area east of the east island:
// the wild layer's exterior scenario is active, creatures arrive from off screen only in an
// update whose perceived danger is below its desired one and whose creature list is under
// its limit; left behind out of view, none stays longer than 15 s, while the placed
// creatures stay. At the starter ship's controls there, the flying scenario sends crewed
// raider sloops from off screen, up to its limit of crewed ships. The area's own direction
// file ramps up over a minute and swings over half a minute; the tests run the same file
// with the ramp and the swings made short.

#include "../../UI/MenuProgramFixture.h"

#include "Game/AI/GameDirector/ExploringScenario.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <cmath>
#include <fstream>
#include <set>
#include <map>

namespace
{
class GameDirectorPlayTest : public NewGamePlayTest
{
protected:
    // The director-spawned creatures listed now, by id.
    std::set<GameObjectId> Spawned(const GameDirector* director) const
    {
        std::set<GameObjectId> ids;
        for (const DirectorEntry& entry : director->GetCreatures())
            if (const Creature* creature = dynamic_cast<const Creature*>(world->FindObjectById(entry.id)))
                if (creature->IsDirectorSpawned())
                    ids.insert(entry.id);
        return ids;
    }

    // The area's direction file run from a temporary copy that changes the scenario (a Lua
    // global named by `scenario`) to ramp up and swing within a second, its desired danger
    // swinging well above and below what the area's creatures make.
    void LoadQuickDirection(const char* scenario)
    {
        GameDirector* director = play->GetGameDirector();
        ASSERT_NE(nullptr, director);
        const std::string folder = TestSupport::MakeTempFolder();
        const std::string path = folder + "/QuickWildDirection.lua";
        {
            std::ofstream file(path);
            file << "dofile(\"" << WideToUtf8(director->GetDirectionFile()) << "\")\n"
                 << "local s = " << scenario << "\n"
                 << "s.maxActivateTime = 1\n"
                    "for _, settings in ipairs({ s.minDangerSettings, s.maxDangerSettings }) do\n"
                    "    settings.dangerNoisePeriod = 1\n"
                    "    settings.maxDesiredDangerLevel = 400\n"
                    "end\n";
        }
        director->LoadDirectionFile(NarrowToWide(path), world->GetWorldMap()->GetCurrentAreaInfo());
        TestSupport::RemoveTree(folder);
    }
};

TEST_F(GameDirectorPlayTest, InTheWildCreaturesArriveBelowTheDesiredDangerAndGoWhenLeftBehind)
{
    GameDirector* director = play->GetGameDirector();
    ASSERT_NE(nullptr, director);
    Frames(5);
    EXPECT_EQ(nullptr, director->GetActiveScenario()) << "the start island has no direction";

    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea());
    Frames(5);
    EXPECT_EQ(L"../Data/GameDirection/WildDirection.lua", director->GetDirectionFile());
    ASSERT_EQ(director->GetScenario(GameDirector::Slot_OnFootExterior), director->GetActiveScenario())
        << "on foot in the open";
    ASSERT_NE(nullptr, director->GetScenario(GameDirector::Slot_OnFootCave));
    ASSERT_NE(nullptr, director->GetScenario(GameDirector::Slot_FlyingShip));

    // The area's file with a one-second ramp and swing. It stays until the player changes
    // area.
    ASSERT_NO_FATAL_FAILURE(LoadQuickDirection("onFootExteriorScenario"));
    Frames(1);
    auto* exterior = dynamic_cast<ExploringScenario*>(director->GetScenario(GameDirector::Slot_OnFootExterior));
    ASSERT_NE(nullptr, exterior);
    ASSERT_EQ(exterior, director->GetActiveScenario());
    EXPECT_FLOAT_EQ(1.0f, exterior->GetMaxActivateTime());

    // Up to 20 s of play. The scenario decides within the director's update, after the
    // tracking has summed the danger present: the perceived and desired dangers read after
    // the frame are the ones it decided by, and the list then holds the arrival too.
    std::set<GameObjectId> known = Spawned(director);
    int arrivals = 0;
    int heldFrames = 0;
    float highestDesired = 0.0f;
    for (int frame = 0; frame < 48 * 20 && arrivals < 2; ++frame)
    {
        Frames(1);
        ASSERT_EQ(exterior, director->GetActiveScenario()) << "frame " << frame;
        const bool wanted = exterior->GetPerceivedDanger() < exterior->GetDesiredDanger();
        if (!wanted)
            ++heldFrames;
        highestDesired = std::max(highestDesired, exterior->GetDesiredDanger());
        int newcomers = 0;
        for (GameObjectId id : Spawned(director))
        {
            if (known.count(id))
                continue;
            known.insert(id);
            ++arrivals;
            ++newcomers;
            EXPECT_TRUE(wanted) << "frame " << frame << ": perceived " << exterior->GetPerceivedDanger()
                                << ", desired " << exterior->GetDesiredDanger();
            const GameObject* creature = world->FindObjectById(id);
            ASSERT_NE(nullptr, creature);
            // Placed beyond the view's edge by its half size; a walker picked above the view
            // drops onto ground found at most 20 below that point, so its centre may be
            // up to 19 below the top edge.
            AABB view;
            ASSERT_TRUE(GameView::GetViewRect(view));
            const Vector3 at = creature->GetPosition();
            const bool outside = at.x < view.min.x || at.x > view.max.x || at.y < view.min.y || at.y > view.max.y;
            EXPECT_TRUE(outside || at.y > view.max.y - 20.0f)
                << "arrives off screen, frame " << frame << ": at " << at.x << ", " << at.y << ", view " << view.min.x
                << ", " << view.min.y << " .. " << view.max.x << ", " << view.max.y;
        }
        EXPECT_LE(newcomers, 1) << "one spawn an update, frame " << frame;
        if (newcomers > 0) {
            EXPECT_LT(static_cast<int32_t>(director->GetCreatures().size()) - newcomers, exterior->GetMaxCreatures())
                << "frame " << frame;
        }
        EXPECT_LE(exterior->GetActivationTime(), exterior->GetMaxActivateTime());
    }
    EXPECT_GT(highestDesired, 0.0f);
    ASSERT_GT(arrivals, 0) << "highest desired danger " << highestDesired << ", perceived "
                           << exterior->GetPerceivedDanger() << ", creatures " << director->GetCreatures().size();
    EXPECT_GT(heldFrames, 0) << "the desired danger swings below the perceived one too";

    // Left behind: the player goes far off, onto the ground beside the placed walker
    // farthest away. 17 s of game time later (in frames of 0.1 s, the longest a frame
    // takes) the director has let none of its creatures stay out of view for more than
    // 15 s (some may have died or been culled on the way), some of them are gone, and the
    // creatures placed by the area are still there.
    std::set<GameObjectId> placed;
    const Creature* farthest = nullptr;
    for (const DirectorEntry& entry : director->GetCreatures())
        if (const Creature* creature = dynamic_cast<const Creature*>(world->FindObjectById(entry.id)))
            if (!creature->IsDirectorSpawned() && entry.id != player->GetId())
            {
                placed.insert(entry.id);
                const float distance = std::fabs(creature->GetPosition().x - player->GetPosition().x);
                if (creature->IsGrounded() &&
                    (!farthest || distance > std::fabs(farthest->GetPosition().x - player->GetPosition().x)))
                    farthest = creature;
            }
    const std::set<GameObjectId> before = Spawned(director);
    ASSERT_FALSE(before.empty());
    ASSERT_NE(nullptr, farthest);
    ASSERT_GT(std::fabs(farthest->GetPosition().x - player->GetPosition().x), 100.0f) << "far enough to be out of view";
    const AreaCoords here = world->GetWorldMap()->GetCurrentCoords();
    player->SetPosition(farthest->GetPosition() + Vector3(0.0f, 3.0f, 0.0f));
    std::map<GameObjectId, Vector3> lastPlace;
    for (int frame = 0; frame < 170; ++frame)
    {
        for (GameObjectId id : placed)
            if (const GameObject* creature = world->FindObjectById(id))
                lastPlace[id] = creature->GetPosition();
        FrameAt(10);
    }
    ASSERT_TRUE(here == world->GetWorldMap()->GetCurrentCoords()) << "still in the area";
    const float now = world->GetWorldTime();
    for (const DirectorEntry& entry : director->GetCreatures())
    {
        const Creature* creature = dynamic_cast<const Creature*>(world->FindObjectById(entry.id));
        if (creature && creature->IsDirectorSpawned() && !entry.inView) {
            EXPECT_LE(now - entry.lastSeen, 15.0f + 0.01f) << "creature " << entry.id;
        }
    }
    int left = 0;
    for (GameObjectId id : before)
        if (world->FindObjectById(id))
            ++left;
    EXPECT_LT(left, static_cast<int>(before.size())) << "spawned creatures left behind go";
    // A placed creature may fall out of the area with its border (it leaves the world; it
    // was within a frame's fall of the edge at the last look); the director removes none.
    AABB area = world->GetCurrentArea()->GetBoundsWithBorder();
    area.min = area.min + Vector3(10.0f, 10.0f, 0.0f);
    area.max = area.max - Vector3(10.0f, 10.0f, 0.0f);
    for (GameObjectId id : placed)
        if (!world->FindObjectById(id))
        {
            const Vector3 at = lastPlace[id];
            EXPECT_FALSE(at.x > area.min.x && at.x < area.max.x && at.y > area.min.y && at.y < area.max.y)
                << "placed creature " << id << " gone at " << at.x << ", " << at.y;
        }
}

// The starter ship, its deckhand aboard and the player at its panel, flown over two edges
// into the wild: there the flying scenario is active, and with its ramp and swing made
// short a raider sloop of the cultists arrives off screen, its four deckhands aboard,
// within a few seconds. The ship flown in is listed as it arrives, but the player's own crewed
// ship is not of the kind the ship limit counts: the raider alone fills the scenario's limit
// of one, and in the ten seconds after, no second raider comes.
TEST_F(GameDirectorPlayTest, AtAShipsControlsInTheWildARaiderSloopComes)
{
    GameDirector* director = play->GetGameDirector();
    ASSERT_NE(nullptr, director);
    Frames(30);
    Airship* ship = dynamic_cast<Airship*>(world->FindAnyObjectByName(L"StarterShip"));
    ASSERT_NE(nullptr, ship);
    ASSERT_EQ(1u, ship->GetCrew().GetMembers().size()) << "the ship's file carries one deckhand";
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    const AreaCoords wild(east.x + 1, east.y);
    AreaInfo* wildInfo = map->GetAreaInfo(wild);
    ASSERT_NE(nullptr, wildInfo);
    wildInfo->areaFile = CreatureScene(WildRocksLayout);
    ASSERT_GE(wildInfo->dangerPercent, 0.2f) << "the sloop's entry is kept";
    player->SetInvulnerable(true);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));

    // Ship and pilot moved together just past the current area's east edge, high in its sky:
    // the next area east is entered at its west edge, in the open.
    const auto crossEast = [&](const AreaCoords& to) {
        const AABB bounds = world->GetCurrentArea()->GetOwnBoundsWithBorder();
        const Vector3 delta = Vector3(bounds.max.x + 3.0f, bounds.max.y - 40.0f, 0.0f) - player->GetPosition();
        ship->SetPosition(ship->GetPosition() + delta);
        player->SetPosition(player->GetPosition() + delta);
        ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == to; }, 60))
            << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
        Frames(2);
        ASSERT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    };
    ASSERT_NO_FATAL_FAILURE(crossEast(east));
    ASSERT_NO_FATAL_FAILURE(crossEast(wild));
    ASSERT_EQ(L"../Data/GameDirection/WildDirection.lua", director->GetDirectionFile());
    ASSERT_EQ(ship, player->GetControlledAirship());
    ASSERT_EQ(1u, ship->GetCrew().GetMembers().size()) << "the deckhand came along";
    const auto listed = [&](const Airship* which) {
        for (const DirectorEntry& entry : director->GetShips())
            if (entry.object == which)
                return true;
        return false;
    };
    EXPECT_TRUE(listed(ship)) << "the ship flown in over the edge";

    ASSERT_NO_FATAL_FAILURE(LoadQuickDirection("flyingShipScenario"));
    Frames(1);
    auto* flying = dynamic_cast<ExploringScenario*>(director->GetScenario(GameDirector::Slot_FlyingShip));
    ASSERT_NE(nullptr, flying);
    ASSERT_EQ(flying, director->GetActiveScenario()) << "at the ship's controls";
    EXPECT_EQ(1, flying->GetMaxActiveShips());
    // The ships listed beside the player's own, by id.
    const auto others = [&] {
        std::set<GameObjectId> ids;
        for (const DirectorEntry& entry : director->GetShips())
            if (entry.id != ship->GetId() && world->FindObjectById(entry.id))
                ids.insert(entry.id);
        return ids;
    };
    ASSERT_TRUE(others().empty());
    EXPECT_EQ(0, director->GetCrewedShipCount()) << "the player's crewed ship";

    // A raider is placed clear of the view: its box outside the view's.
    const auto expectOffScreen = [&](const Airship* raider, int frame) {
        AABB view;
        ASSERT_TRUE(GameView::GetViewRect(view));
        const AABB& at = raider->GetWorldBounds();
        EXPECT_TRUE(at.max.x < view.min.x || at.min.x > view.max.x || at.max.y < view.min.y || at.min.y > view.max.y)
            << "arrives off screen, frame " << frame << ": " << at.min.x << ", " << at.min.y << " .. " << at.max.x
            << ", " << at.max.y << ", view " << view.min.x << ", " << view.min.y << " .. " << view.max.x << ", "
            << view.max.y;
    };

    // The first raider arrives within ten seconds.
    Airship* raider = nullptr;
    // The player's ship is held where it hangs: nothing brakes a ship sideways, and a
    // raider's ram or shot would set it drifting out of the area, into another's direction.
    for (int frame = 0; frame < 48 * 10 && !raider; ++frame)
    {
        ship->SetVelocity(Vector3());
        Frames(1);
        ASSERT_EQ(flying, director->GetActiveScenario()) << "frame " << frame;
        const std::set<GameObjectId> arrived = others();
        if (arrived.empty())
            continue;
        ASSERT_EQ(1u, arrived.size()) << "one spawn an update, frame " << frame;
        raider = world->GetObjectAs<Airship>(*arrived.begin(), true);
        ASSERT_NE(nullptr, raider) << "frame " << frame;
        expectOffScreen(raider, frame);
    }
    ASSERT_NE(nullptr, raider) << "desired danger " << flying->GetDesiredDanger() << ", perceived "
                               << flying->GetPerceivedDanger() << ", creatures " << director->GetCreatures().size()
                               << "\n" << ReadErrorLog();
    EXPECT_EQ(FactionType::Cultist, raider->GetFaction().GetFactionId());
    EXPECT_EQ(26, raider->GetWidth());
    EXPECT_EQ(14, raider->GetHeight());
    EXPECT_EQ(4u, raider->GetCrew().GetMembers().size());
    // The room the spawner found clear is centred on where the raider is made, and its hull
    // lies within it (the grid's collision offset puts the cells' bodies off its position).
    const SpawnListEntry* entry = nullptr;
    for (const auto& selection : flying->GetSpawner().GetSelector().GetSelections())
        if (selection.value->spawnFile == L"../Data/Objects/AirShips/RaiderSloop.lua")
            entry = selection.value;
    ASSERT_NE(nullptr, entry);
    const Vector3 half = entry->minPlaceSize * 0.5f;
    for (int y = 0; y < raider->GetHeight(); ++y)
        for (int x = 0; x < raider->GetWidth(); ++x)
        {
            if (!IsNonEmptyBlockType(raider->GetBlockInstance(IntVector2(x, y)).GetForegroundType()))
                continue;
            const Vector3 body = raider->GetCellCentre(IntVector2(x, y)) + raider->GetCollisionOffset();
            // Made this frame or the last: it has hardly moved.
            EXPECT_LE(std::fabs(body.x - raider->GetPosition().x) + 0.5f, half.x + 0.2f) << "cell " << x << ", " << y;
            EXPECT_LE(std::fabs(body.y - raider->GetPosition().y) + 0.5f, half.y + 0.2f) << "cell " << x << ", " << y;
        }

    // Ten seconds more: no raider comes while the one there is crewed.
    std::set<GameObjectId> known = others();
    for (int frame = 0; frame < 48 * 10; ++frame)
    {
        const int32_t crewedBefore = director->GetCrewedShipCount();
        ship->SetVelocity(Vector3());
        Frames(1);
        EXPECT_LE(director->GetCrewedShipCount(), flying->GetMaxActiveShips()) << "frame " << frame;
        for (GameObjectId id : others())
        {
            if (known.count(id))
                continue;
            known.insert(id);
            EXPECT_LT(crewedBefore, flying->GetMaxActiveShips()) << "frame " << frame;
            const Airship* another = world->GetObjectAs<Airship>(id, true);
            ASSERT_NE(nullptr, another);
            expectOffScreen(another, frame);
            EXPECT_EQ(4u, another->GetCrew().GetMembers().size()) << "frame " << frame;
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(1u, known.size());
    EXPECT_EQ(flying, director->GetActiveScenario());
}
} // namespace

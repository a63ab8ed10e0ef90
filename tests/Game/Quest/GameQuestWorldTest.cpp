// The quests' view of the played world where it makes things: a defence ship spawned for a
// defend quest, kept from the director and counted as no danger.

#include "../AI/GameDirector/SpawnWorldFixture.h"

#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Quest/GameQuestWorld.h"
#include "Game/World/ActiveWorld.h"

#include <string>

namespace
{
class GameQuestWorldShipTest : public SpawnWorldTest
{
protected:
    void SetUp() override
    {
        SpawnWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("DefenceIndicator.lua", "sprite = { width = 0.5, height = 0.5 }\n");
        WriteText("DefenceCrew.lua",
                  CharacterWorld::CharacterFile("informationIndicator = \"" + Path("DefenceIndicator.lua") +
                                                    "\"\nshipOwnerName = \"Captain Vell\"\n",
                                                "CrewCharacter"));
        const std::string crew = "{ file = '" + Path("DefenceCrew.lua") +
                                 "', shipRelativePosition = { 0, 3, 0 }, rotation = 0 }";
        WriteText("DefenceShip.lua", CharacterWorld::IslandLuaText({"mmmmmm"}) +
                                         "maxDangerLevel = 10\nCrew = { " + crew + ", " + crew + " }\n");
        // The player on the player's side, which the cultists are hostile to.
        if (player)
        {
            player->GetFaction().SetFactionId(FactionType::Player);
            player->GetFaction().ClearRelations();
        }
        ActiveWorld::SetMain(gameWorld);
        ClearErrorLog();
    }
    GameBringUp::Set BringUpSet() const override
    {
        return SpawnWorldTest::BringUpSet().With(GameBringUp::Entry::FactionManager);
    }
    void TearDown() override
    {
        ActiveWorld::ClearMain(gameWorld);
        SpawnWorldTest::TearDown();
    }
};
} // namespace

// The spawned ship keeps its crew, but neither the director's removal nor its danger sum
// reaches it; the same ship made by the director's own spawner is dangerous.
TEST_F(GameQuestWorldShipTest, ADefenceShipKeepsItsCrewButAddsNoDanger)
{
    EnemySpawner spawner;
    LoadList(spawner, "{ { spawnFile = '" + Path("DefenceShip.lua") +
                          "', spawnType = SpawnType.Ship, faction = 'Cultist', allowInAir = true, "
                          "allowInExterior = true, placementZone = { lowerBound = { 20, 30, 0 }, "
                          "upperBound = { 40, 40, 0 } } } }");
    ASSERT_EQ(1, spawner.GetNumEntries()) << ReadErrorLog();
    const SpawnListEntry& entry = *spawner.GetSelector().GetSelections().front().value;

    // The director's own ship, for comparison.
    Airship* raider = dynamic_cast<Airship*>(spawner.Spawn(entry, gameWorld));
    ASSERT_NE(nullptr, raider) << ReadErrorLog();
    EXPECT_EQ(2u, raider->GetCrew().GetIds().size());
    EXPECT_EQ(2, raider->GetCrew().GetComplement());
    EXPECT_FLOAT_EQ(10.0f, raider->GetDangerLevel());

    GameQuestWorld view;
    GameObjectId id = InvalidGameObjectId;
    for (int tries = 0; tries < 5 && id == InvalidGameObjectId; ++tries)
        id = view.SpawnDefenceShip(entry);
    ASSERT_NE(InvalidGameObjectId, id) << ReadErrorLog();
    Airship* ship = gameWorld->GetObjectAs<Airship>(id, true);
    ASSERT_NE(nullptr, ship);
    EXPECT_NE(raider, ship);
    EXPECT_FALSE(ship->IsDespawnable());
    EXPECT_EQ(2u, ship->GetCrew().GetIds().size());
    EXPECT_EQ(QuestShipStatus::Crewed, view.GetShipStatus(id));
    EXPECT_EQ(0, ship->GetCrew().GetComplement());
    EXPECT_FLOAT_EQ(0.0f, ship->GetDangerLevel());
}

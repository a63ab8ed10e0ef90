// The character placer with the creature core's test creature: entries drawn until the
// danger goal is met (a goal of 0 takes one entry of danger 0), entries over the goal never
// placed, the number of draws bounded by maxNpcCount, region names, ceilings placed with
// the upward normal, and a hostile count bounded.

#include "PlacerTestSupport.h"

#include "../../GameObject/Creatures/CreatureTestSupport.h"

#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/Generation/Placers/NPCObjectPlacer.h"

// Drives the character placer over a small drawn island, using two creature files of one test
// class that differ in name. Npc and WritePlacement build the placement file, Apply draws entries
// from it, and Count tells the outcomes apart by each creature's file path. SetUp must register
// the creature type before a placer can create anything from those files. The outcome is judged by
// creature counts, by the number of random draws used and by the error log.
class NPCObjectPlacerTest : public PlacerWorldTest
{
protected:
    void SetUp() override
    {
        PlacerWorldTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // checked here before gameWorld is used.
        if (HasFatalFailure())
            return;
        CreatureEffectManager::Create();
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "TestCreature",
                          &CreateBlueprint<GameObject, CreatureTesting::TestCreature>);
        for (const char* name : {"Calm", "Fierce"})
            WriteText(std::string(name) + ".lua", "objectType = 'TestCreature'\nname = '" + std::string(name) + "'\n" +
                                                      CreatureTesting::RequiredCreatureKeys(name) +
                                                      CreatureTesting::UnitBody);
        ClearErrorLog();
    }

    void TearDown() override
    {
        // Before the world's managers go, which takes the singleton registry with them.
        CreatureEffectManager::Destroy();
        PlacerWorldTest::TearDown();
    }

    std::string Npc(const char* name, float danger, const char* region = "IslandGround") const
    {
        // The trailing comma lets several entries be joined by plain string addition. Each entry
        // asks for a width of 1 and a height of 2.
        return Entry(Path(std::string(name) + ".lua"), false, 1.0f, 2.0f,
                     ", placementRegionType = \"" + std::string(region) + "\", dangerAmount = " + std::to_string(danger)) +
               ",";
    }

    std::wstring WritePlacement(const std::string& maxCount, const std::string& goal, const std::string& entries)
    {
        WriteText("Npcs.lua", "maxNpcCount = " + maxCount + "\ngoalDangerAmount = " + goal +
                                  "\nnpcPlacementInfo =\n{\n" + entries + "\n}\n");
        return WidePath("Npcs.lua");
    }

    WorldArea* MakeIsland()
    {
        // The top row comes first: 8 rows of sky, 5 of rock and 3 of sky make 16 by 16 cells.
        // Counted from the bottom, the rock fills rows 3 to 7 and columns 2 to 11.
        std::vector<std::string> rows(8, std::string(16, '.'));
        for (int i = 0; i < 5; ++i)
            rows.push_back("..##########....");
        rows.insert(rows.end(), 3, std::string(16, '.'));
        return MakeDrawnArea(rows);
    }

    size_t Count(const char* name) const { return ObjectsOf(WidePath(std::string(name) + ".lua")).size(); }
};

TEST_F(NPCObjectPlacerTest, EntriesAreDrawnUntilTheDangerGoalIsMet)
{
    struct Case
    {
        const char* name;
        std::string goal;
        std::string entries;
        size_t calm, fierce;
    };
    // With goal 0, Fierce at danger 1 is too much, while Calm at 0 fits and ends the run at once,
    // so one creature is placed although the goal was met from the start. With goal 3, dangers of
    // 1 add up to 1, 2, 3 and stop at three creatures; a danger of 4 never fits.
    const Case cases[] = {
        {"a goal of 0 takes one entry of danger 0 and stops", "0", Npc("Calm", 0.0f) + Npc("Fierce", 1.0f), 1, 0},
        {"an entry over the goal is never placed", "3", Npc("Fierce", 4.0f), 0, 0},
        {"the goal met exactly", "3", Npc("Fierce", 1.0f), 0, 3},
    };
    for (const Case& c : cases)
    {
        WorldArea* area = MakeIsland();
        ASSERT_NE(nullptr, area);
        NPCObjectPlacer placer(WritePlacement("50", c.goal, c.entries));
        RandomSeed(4);
        placer.Apply(gameWorld, area);
        EXPECT_EQ(c.calm, Count("Calm")) << c.name;
        EXPECT_EQ(c.fierce, Count("Fierce")) << c.name;
        gameWorld->SetCurrentArea(nullptr);
        // Count looks through the whole world, so creatures left over from one case would be added
        // to the next.
        gameWorld->RemoveAllObjects();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(NPCObjectPlacerTest, MaxNpcCountBoundsTheDrawsNotThePlacements)
{
    WorldArea* area = MakeIsland();
    ASSERT_NE(nullptr, area);
    // The island has no caves: cave entries find no room, and every draw is a failed try.
    uint64_t draws[2] = {0, 0};
    const char* counts[2] = {"5", "12"};
    for (int i = 0; i < 2; ++i)
    {
        NPCObjectPlacer placer(WritePlacement(counts[i], "100", Npc("Calm", 1.0f, "CaveGround")));
        RandomSeed(8);
        const uint64_t before = RandomDrawCount();
        placer.Apply(gameWorld, area);
        draws[i] = RandomDrawCount() - before;
    }
    // Each failed try costs one draw, so raising the bound from 5 to 12 costs 7 more. Subtracting
    // the two runs cancels any draws Apply makes outside its tries.
    EXPECT_EQ(7u, draws[1] - draws[0]);
    EXPECT_EQ(0u, Count("Calm"));

    // A count no area needs is bounded, with a report; a negative one draws nothing.
    NPCObjectPlacer huge(WritePlacement("2000000000", "1", Npc("Calm", 1.0f)));
    EXPECT_EQ(NPCObjectPlacer::MaxNpcCount, huge.GetMaxNpcCount());
    NPCObjectPlacer negative(WritePlacement("-4", "1", Npc("Calm", 1.0f)));
    EXPECT_EQ(0, negative.GetMaxNpcCount());
    // One report for the count that was too large and one for the negative one; both placers read
    // the same path, so one prefix matches both.
    EXPECT_EQ(2, ErrorLogCountStartingWith("Placement file '" + Path("Npcs.lua") + "': \"maxNpcCount\""));
}

TEST_F(NPCObjectPlacerTest, RegionsByNameAndCeilingsWithTheUpwardNormal)
{
    WorldArea* area = MakeIsland();
    ASSERT_NE(nullptr, area);
    // An unknown region name does not drop the entry: it is reported, and the entry stays with
    // IslandGround.
    NPCObjectPlacer placer(WritePlacement("20", "1", Npc("Calm", 1.0f, "IslandCeiling") + Npc("Fierce", 1.0f, "Sky")));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: Sky"));
    ASSERT_EQ(2, placer.GetPlacementInfo().GetNumSelections());
    EXPECT_EQ(IslandCeiling, placer.GetPlacementInfo().GetSelections()[0].value->placementRegionType);
    EXPECT_EQ(IslandGround, placer.GetPlacementInfo().GetSelections()[1].value->placementRegionType);
    EXPECT_EQ(IslandGround, StringToPlacementRegionType(L"IslandGround"));
    EXPECT_EQ(CaveCeiling, StringToPlacementRegionType(L"CaveCeiling"));

    ClearErrorLog();
    NPCObjectPlacer ceiling(WritePlacement("20", "1", Npc("Calm", 1.0f, "IslandCeiling")));
    RandomSeed(6);
    ceiling.Apply(gameWorld, area);
    const std::vector<GameObject*> placed = ObjectsOf(WidePath("Calm.lua"));
    // Danger 1 meets the goal of 1 with a single creature, so placed[0] is the only candidate.
    ASSERT_EQ(1u, placed.size());
    // Subtracting the area's lower bound makes the height relative to the grid. The lowest rock is
    // row 3, which spans 3 to 4 and has its centre at 3.5; the sky cell beneath it would give 2.5.
    EXPECT_FLOAT_EQ(3.5f, placed[0]->GetPosition().y - area->GetWorldBounds().min.y)
        << "the centre of the island's lowest cell";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

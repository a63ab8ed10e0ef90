// The object files of the placeables that bite, give and move the story: every barnacle
// ray starts outside the barnacle's own cell and runs away from it (a ray that met its own
// rock would lash for ever), barnacles never turn, every display object carries its hover
// setup, and the kinds that are used are usable and have loot to give.

#include "DataFilesFixture.h"

#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const StoryFolder = "../Data/Objects/Placeable/Story/";

// Read from the repository's data folder, as the game reads them.
class StoryPlaceableFilesTest : public DataFilesTest
{
};
} // namespace

TEST_F(StoryPlaceableFilesTest, EveryBarnacleRayStartsOutsideItsCellAndRunsAwayFromIt)
{
    Vector3 offset;
    WithFile("../Data/Objects/WorldArea.lua", [&](ScriptTableAccessor& area) {
        offset = area.GetVector3("collisionOffset", Vector3(), true);
    });
    WithFile(std::string(StoryFolder) + "Barnacle.lua", [&](ScriptTableAccessor& barnacle) {
        EXPECT_EQ("Barnacle", barnacle.GetString("objectType", "", true));
        EXPECT_FALSE(barnacle.GetBool("isRotatable", true, true));
        // One solid cell over the support cell its position names.
        ASSERT_EQ("21", barnacle.GetString("placementMap", "", true));
        const float cellLeft = offset.x - 0.5f, cellRight = offset.x + 0.5f;
        const float cellBottom = offset.y + 0.5f, cellTop = offset.y + 1.5f;
        const float centreX = offset.x, centreY = offset.y + 1.0f;
        ScriptTableAccessor tentacles;
        ASSERT_TRUE(barnacle.GetTable("tentacles", tentacles));
        for (const char* name : {"Left", "Top", "Right"})
        {
            SCOPED_TRACE(name);
            ScriptTableAccessor tentacle;
            ASSERT_TRUE(tentacles.GetTable(name, tentacle));
            const Vector2 start = tentacle.GetVector2("localPosition", Vector2(0.0f, 0.0f), true);
            const Vector2 direction = tentacle.GetVector2("direction", Vector2(0.0f, 0.0f), true);
            const float range = tentacle.GetFloat("attackRange", 0.0f, true);
            EXPECT_GT(range, 0.0f);
            const bool inside = start.x >= cellLeft && start.x <= cellRight && start.y >= cellBottom && start.y <= cellTop;
            EXPECT_FALSE(inside) << start.x << ", " << start.y;
            EXPECT_GT(direction.x * (start.x - centreX) + direction.y * (start.y - centreY), 0.0f);
            // Its end lies no nearer the cell than its start.
            const Vector2 end(start.x + direction.x * range, start.y + direction.y * range);
            const float startDistance = (start.x - centreX) * (start.x - centreX) + (start.y - centreY) * (start.y - centreY);
            const float endDistance = (end.x - centreX) * (end.x - centreX) + (end.y - centreY) * (end.y - centreY);
            EXPECT_GT(endDistance, startDistance);
            EXPECT_GE(tentacle.GetInt("attackFrame", -1, true), 0);
        }
    });
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(StoryPlaceableFilesTest, TheKindsCarryWhatTheyNeed)
{
    struct Case
    {
        const char* file;
        const char* kind;
        bool interactive;
    };
    const Case cases[] = {
        {"Tree.lua", "DestroyableTree", false},
        {"LootChest.lua", "SearchForLootObject", true},
        {"GearPile.lua", "YourGearObject", true},
        {"RuinLever.lua", "ScriptedUseObject", true},
        {"MeatRingMonument.lua", "MeatRingMonument", true},
        {"DreadnaughtTeleporter.lua", "DreadnaughtTeleporter", true},
        {"MagnumOpus.lua", "MagnumOpusObject", false},
        {"../StorageCrate.lua", "DestroyToLootObject", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WithFile(std::string(StoryFolder) + c.file, [&](ScriptTableAccessor& globals) {
            EXPECT_EQ(c.kind, globals.GetString("objectType", "", true));
            EXPECT_EQ(c.interactive, globals.GetBool("interactive", false, false));
            if (std::string(c.kind) == "MagnumOpusObject")
            {
                // Without it the object reports a bad sprite index every frame.
                ScriptTableAccessor setup;
                ASSERT_TRUE(globals.GetTable("hoverObjectSetup", setup));
                ScriptTableAccessor sprites;
                ASSERT_TRUE(globals.GetTable("sprites", sprites));
                const int id = setup.GetInt("hoverSpriteId", -1, true);
                EXPECT_GE(id, 1);
                EXPECT_LE(static_cast<size_t>(id), sprites.GetLength());
            }
            if (std::string(c.kind) == "ScriptedUseObject")
            {
                EXPECT_TRUE(globals.GetBool("runOnce", false, true));
                EXPECT_TRUE(Exists(globals.GetString("script", "", true)));
            }
            if (std::string(c.kind) == "DestroyableTree")
            {
                EXPECT_EQ("AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_TREE_DESTROYED", globals.GetString("destroySound", "", true));
                ScriptTableAccessor effects;
                ASSERT_TRUE(globals.GetTable("perCellDamageEffects", effects));
                EXPECT_TRUE(Exists(effects.GetString("destroyEffect", "", false)));
            }
        });
    }

    // The sources that drop loot have an entry of their own in the loot table.
    std::vector<std::string> sources;
    WithFile("../Data/Quests/LootSpawnConfig.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("LootSpawnTable", table));
        table.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                ScriptTableAccessor criteria;
                if (entry.GetTable("criteria", criteria))
                    sources.push_back(criteria.GetString("sourceObject", "", true));
            },
            [] {});
    });
    for (const char* source : {"Tree", "LootChest", "StorageCrate"})
        EXPECT_NE(sources.end(), std::find(sources.begin(), sources.end(), source)) << source;
    // The fixed files the monument and the teleporter make and run.
    for (const char* file : {"../Data/GameEffects/MeatRingStartExplosion.lua",
                             "../Data/GameEffects/DreadnaughtTeleportExplosion.lua",
                             "../Data/EventScripts/Chapter5/ActivateMeatRingMonument.lua"})
        EXPECT_TRUE(Exists(file)) << file;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

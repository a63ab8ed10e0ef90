// The hanging mantis's files, read as the game reads them: every sprite's sheet and
// animation file are there (the texture tool writes them at build time) with the seven
// animations inside the sheet and the bite played once by the first sprite (the bite waits
// for it to stop); its thread's material and picture; every key of its behaviour; and the
// places it lives: island undersides and cave roofs in the wild, and the proving ground's
// high beam, which its thread reaches from the floor.

#include "DataFilesFixture.h"

#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <functional>
#include <set>
#include <string>

namespace
{
// The tests open this path and also compare it, as a string, with the names in the placement and
// area files, so those must spell it exactly the same way, the leading "../" included.
const char* const HangingMantisFile = "../Data/Objects/Creatures/HangingMantis.lua";

// Adds nothing to its base: it only gives these tests a suite name of their own.
class HangingCreatureFilesTest : public DataFilesTest
{
};
} // namespace

// Reads go two deep: the creature's file gives the sprites, and each sprite names an animation
// file that is opened in turn inside the sprite's callback.
TEST_F(HangingCreatureFilesTest, ItsSpritesHaveTheSevenAnimationsAndTheFirstPlaysTheBiteOnce)
{
    WithFile(HangingMantisFile, [&](ScriptTableAccessor& creature) {
        EXPECT_EQ("HangingCreature", creature.GetString("objectType", "", true));
        ScriptTableAccessor sprites;
        ASSERT_TRUE(creature.GetTable("sprites", sprites));
        // Counts across the whole sprite loop, because only the sprite at position 0 has its bite
        // checked.
        int spriteIndex = 0;
        std::set<std::string> names;
        sprites.ForEachTableEntry(
            [&](ScriptTableAccessor& sprite) {
                const bool first = spriteIndex++ == 0;
                names.insert(sprite.GetString("name", "", true));
                ScriptTableAccessor texture;
                // A failed ASSERT inside a lambda returns from that lambda only: this sprite is
                // given up, while the checks after the loop still run.
                ASSERT_TRUE(sprite.GetTable("texture", texture));
                const std::string sheet = texture.GetString("fileName", "", true);
                EXPECT_TRUE(Exists(sheet)) << sheet;
                const std::string animations = sprite.GetString("animationConfig", "", true);
                ASSERT_TRUE(Exists(animations)) << animations;
                WithFile(animations, [&](ScriptTableAccessor& config) {
                    ScriptTableAccessor list;
                    ASSERT_TRUE(config.GetTable("Animations", list));
                    int index = 0;
                    list.ForEachTableEntry(
                        [&](ScriptTableAccessor& animation) {
                            ++index;
                            // The defaults are picked to fail: a missing start frame reads as -1
                            // and breaks the lower bound below.
                            const int frames = animation.GetInt("maxFramesInSheet", 0, true);
                            const int start = animation.GetInt("startFrameInSheet", -1, true);
                            const int count = animation.GetInt("numFrames", 0, true);
                            EXPECT_GE(start, 0) << animations << " " << index;
                            // The end is exclusive: in a sheet of 10 frames, start 8 with 2 frames
                            // gives 10 and passes, with 3 frames gives 11 and fails.
                            EXPECT_LE(start + count, frames) << animations << " " << index;
                            // The index is raised before use, so it counts from 1 and 5 is the
                            // fifth table in the list, the bite.
                            if (index == 5 && first)
                            {
                                // The default is true, so a file that leaves the key out fails
                                // just as one that loops does. The speed below must be above zero,
                                // or the animation would never reach its end.
                                EXPECT_FALSE(animation.GetBool("looping", true, true)) << animations;
                                EXPECT_GT(animation.GetFloat("framesPerSecond", 0.0f, true), 0.0f) << animations;
                            }
                        },
                        []() {});
                    // An entry that is not a table goes to the empty callback and is not counted,
                    // so six animations and a stray number give 6 and fail here.
                    EXPECT_EQ(7, index) << animations;
                });
            },
            []() {});
        EXPECT_TRUE(names.count("Default"));
    });
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HangingCreatureFilesTest, EveryKeyIsGivenAndTheThreadHasItsMaterialAndPicture)
{
    WithFile(HangingMantisFile, [&](ScriptTableAccessor& creature) {
        // The default of -1 makes a missing key fail along with a negative one; zero is accepted.
        for (const char* key : {"groundRaycastLength", "aliveGravity", "deadGravity", "onGroundAccel",
                                "onGroundMaxSpeed", "inAirAccel", "inAirMaxSpeedForControl", "inAirMaxSpeed",
                                "jumpImpulse", "timeBetweenHits", "webRayLength", "webMaxLength", "hangMaxSpeed"})
            EXPECT_GE(creature.GetFloat(key, -1.0f, true), 0.0f) << key;
        EXPECT_GT(creature.GetVector3("anchorOffset", Vector3(), true).y, 0.0f);
        // The two defaults differ on purpose: with both keys missing, 0 against 1 still fails
        // instead of comparing equal.
        EXPECT_EQ(creature.GetFloat("idleDangerLevel", 0.0f, true), creature.GetFloat("aggressiveDangerLevel", 1.0f, true));
        ScriptTableAccessor damage;
        EXPECT_TRUE(creature.GetTable("damage", damage));
        ScriptTableAccessor ai;
        // Asserted, unlike the damage table above, because the loop below reads from it.
        ASSERT_TRUE(creature.GetTable("AI", ai));
        for (const char* key : {"changeMoveMinTime", "changeMoveMaxTime", "returnToIdleTime", "maxSightRange",
                                "idleMoveWeight", "moveToTargetStopWeight", "moveToTargetForwardWeight",
                                "moveToTargetBackwardWeight", "maxLookForwardAmount", "maxLookUpDownAmount",
                                "minIdleWaitMoveTime", "maxIdleWaitMoveTime", "minHangingMoveTime",
                                "maxHangingMoveTime"})
            EXPECT_GE(ai.GetFloat(key, -1.0f, true), 0.0f) << key;
        // From the proving ground's floor (row 12's top) to its high beam (row 30's underside).
        EXPECT_GE(creature.GetFloat("webRayLength", 0.0f, true), 30.0f - 13.0f);
    });
    EXPECT_TRUE(Exists("../Data/Materials/WebMaterial.lua"));
    EXPECT_TRUE(Exists("../Data/Materials/Textures/Creatures/WebStrand.tga"));
    EXPECT_TRUE(Exists("../Data/Materials/Shaders/Web.frag"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HangingCreatureFilesTest, ItHangsUnderIslandsCaveRoofsAndTheProvingGroundsBeam)
{
    // A set, so several entries for one region count once; the comparison after the read fails on
    // a missing region and on an extra one.
    std::set<std::string> regions;
    WithFile("../Data/Areas/Placement/NpcPlacement.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor list;
        ASSERT_TRUE(globals.GetTable("npcPlacementInfo", list));
        list.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                // Leaves the callback for this entry only; the loop goes on to the next.
                if (entry.GetString("objectName", "", true) != HangingMantisFile)
                    return;
                regions.insert(entry.GetString("placementRegionType", "", true));
                // Under the roof: below the spot, with room under it.
                EXPECT_LT(entry.GetVector3("perspectiveOffsetMax", Vector3(), true).y, 0.0f);
                EXPECT_GT(entry.GetFloat("dangerAmount", 0.0f, true), 0.0f);
            },
            []() {});
    });
    EXPECT_EQ((std::set<std::string>{"IslandCeiling", "CaveCeiling"}), regions);

    // Stays 0 if the area file has no creature list, so the count below then fails too.
    int underBeam = 0;
    WithFile("../Data/Areas/Tests/ProvingGround.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor creatures;
        ASSERT_TRUE(globals.GetTable("Creatures", creatures));
        creatures.ForEachTableEntry(
            [&](ScriptTableAccessor& creature) {
                if (creature.GetString("file", "", true) == HangingMantisFile)
                    ++underBeam;
            },
            []() {});
    });
    EXPECT_EQ(2, underBeam);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

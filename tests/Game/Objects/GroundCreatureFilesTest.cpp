// The object files of the wild creatures, read as the game reads them: every sprite's sheet
// and animation file are there (the texture tool writes them at build time) and every
// animation the creature asks of all its sprites lies inside its sheet; the bodies carry
// the fixtures the creature and its AI look for, and a mount a back for its rider; the wild
// islands place the creatures with a danger each.

#include "DataFilesFixture.h"

#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const CreatureFiles[] = {
    "../Data/Objects/Creatures/Basilisk.lua",
    "../Data/Objects/Creatures/KitingBasilisk.lua",
    "../Data/Objects/Creatures/Bat.lua",
    "../Data/Objects/Creatures/Mantis.lua",
    "../Data/Objects/Creatures/BasiliskMantis.lua",
    "../Data/Objects/Creatures/MerchantOfClouds.lua",
    "../Data/Objects/Creatures/Glider.lua",
};
// The creatures that ruins place, not the wild islands.
const char* const DungeonCreatureFiles[] = {
    "../Data/Objects/Characters/Enemies/BossCultist.lua",
};
// The creatures only the upper atmosphere places.
const char* const UpperCreatureFiles[] = {
    "../Data/Objects/Creatures/MerchantOfClouds.lua",
};

class GroundCreatureFilesTest : public DataFilesTest
{
protected:
    // Width and height of a Targa picture; 0 when it cannot be read.
    static std::pair<int, int> TargaSize(const std::string& path)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return {0, 0};
        unsigned char header[18] = {};
        const size_t read = std::fread(header, 1, sizeof(header), file);
        std::fclose(file);
        if (read != sizeof(header))
            return {0, 0};
        return {header[12] | (header[13] << 8), header[14] | (header[15] << 8)};
    }

    // The lowest row (0 the bottom) with an opaque pixel in the columns [x0, x0 + width) of an
    // uncompressed 32-bit Targa stored bottom row first, as the texture tool writes them; -1
    // when there is none or the file cannot be read.
    static int LowestOpaqueRow(const std::string& path, int x0, int width)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return -1;
        std::vector<unsigned char> bytes;
        unsigned char chunk[4096];
        size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + read);
        std::fclose(file);
        if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 32)
            return -1;
        const int w = bytes[12] | (bytes[13] << 8), h = bytes[14] | (bytes[15] << 8);
        const size_t pixels = 18u + bytes[0];
        if (bytes.size() < pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u)
            return -1;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x0 + width && x < w; ++x)
                if (bytes[pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u + 3u] > 0)
                    return y;
        return -1;
    }
};
} // namespace

TEST_F(GroundCreatureFilesTest, EverySpriteHasItsSheetAndTheSevenAnimationsInsideIt)
{
    std::vector<const char*> files(std::begin(CreatureFiles), std::end(CreatureFiles));
    files.insert(files.end(), std::begin(DungeonCreatureFiles), std::end(DungeonCreatureFiles));
    for (const char* path : files)
    {
        SCOPED_TRACE(path);
        WithFile(path, [&](ScriptTableAccessor& creature) {
            EXPECT_EQ("OnGroundCreature", creature.GetString("objectType", "", true));
            ScriptTableAccessor sprites;
            ASSERT_TRUE(creature.GetTable("sprites", sprites));
            std::set<std::string> names;
            sprites.ForEachTableEntry(
                [&](ScriptTableAccessor& sprite) {
                    const std::string name = sprite.GetString("name", "", true);
                    names.insert(name);
                    SCOPED_TRACE(name);
                    ScriptTableAccessor texture;
                    ASSERT_TRUE(sprite.GetTable("texture", texture));
                    const std::string sheet = texture.GetString("fileName", "", true);
                    const std::pair<int, int> size = TargaSize(sheet);
                    ASSERT_GT(size.first, 0) << sheet;
                    const std::string animations = sprite.GetString("animationConfig", "", true);
                    ASSERT_TRUE(Exists(animations)) << animations;
                    WithFile(animations, [&](ScriptTableAccessor& config) {
                        ScriptTableAccessor list;
                        ASSERT_TRUE(config.GetTable("Animations", list));
                        // Every animation the creature sets on all its sprites at once, and the
                        // head's four: 1 to 7, in order.
                        int index = 0;
                        list.ForEachTableEntry(
                            [&](ScriptTableAccessor& animation) {
                                ++index;
                                SCOPED_TRACE(index);
                                ScriptTableAccessor colorMap;
                                ASSERT_TRUE(animation.GetTable("colorMap", colorMap));
                                EXPECT_EQ(sheet, colorMap.GetString("value", "", true));
                                const int frames = animation.GetInt("maxFramesInSheet", 0, true);
                                const int start = animation.GetInt("startFrameInSheet", -1, true);
                                const int count = animation.GetInt("numFrames", 0, true);
                                const int width = animation.GetInt("frameWidth", 0, true);
                                EXPECT_EQ(size.first, frames * width);
                                EXPECT_GE(start, 0);
                                EXPECT_GE(count, 1);
                                EXPECT_LE(start + count, frames);
                                // The legs' lean frames are chosen by the creature: they never
                                // run on.
                                if (name == "Legs" && index == 3)
                                {
                                    EXPECT_EQ(0.0f, animation.GetFloat("framesPerSecond", -1.0f, true));
                                    EXPECT_GE(count, 3);
                                }
                            },
                            [&]() { ADD_FAILURE() << "an animation that is not a table"; });
                        EXPECT_EQ(7, index);
                    });
                },
                []() {});
            EXPECT_EQ((std::set<std::string>{"Default", "Legs", "Head"}), names);
        });
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GroundCreatureFilesTest, TheBodiesCarryTheFixturesTheBiteAndTheRicochetLookFor)
{
    for (const char* path : CreatureFiles)
    {
        SCOPED_TRACE(path);
        WithFile(path, [&](ScriptTableAccessor& creature) {
            ScriptTableAccessor physics;
            ASSERT_TRUE(creature.GetTable("physics", physics));
            ScriptTableAccessor fixtures;
            ASSERT_TRUE(physics.GetTable("fixtures", fixtures));
            std::map<int, std::pair<Vector2, bool>> byId;
            // Each fixture's friction and its bottom and top, by id.
            std::map<int, Vector3> grip;
            fixtures.ForEachTableEntry(
                [&](ScriptTableAccessor& fixture) {
                    // The islands' raster shape meets polygons only: a circle falls through.
                    EXPECT_NE("circle", fixture.GetString("shapeType", "", true));
                    const int id = fixture.GetInt("fixtureId", 0, true);
                    byId[id] = {fixture.GetVector2("localPosition", Vector2(0.0f, 0.0f), false),
                                fixture.GetBool("sensor", false, false)};
                    const float half = fixture.GetFloat("halfExtentY", 0.0f, false);
                    grip[id] = Vector3(fixture.GetFloat("friction", 0.2f, false), byId[id].first.y - half,
                                       byId[id].first.y + half);
                },
                []() {});
            ASSERT_EQ(1u, byId.count(1));
            ASSERT_EQ(1u, byId.count(2));
            ASSERT_EQ(1u, byId.count(3));
            // The fronts are solid (the bite ignores sensors): 2 on the left, 3 on the right.
            EXPECT_FALSE(byId[2].second);
            EXPECT_FALSE(byId[3].second);
            EXPECT_LT(byId[2].first.x, byId[1].first.x);
            EXPECT_GT(byId[3].first.x, byId[1].first.x);
            const bool flies = creature.GetBool("canFly", false, true);
            if (!flies && creature.GetString("tameSize", "", true) != "NoBeastTaming")
            {
                // A mount walks with a rider more than twice its weight on it: its underside
                // (the body, what stands on the ground) has no grip, or that weight would pin it
                // to the ground; the rider stands on a back of its own (6) that grips, on top of
                // the body, so that a rider is never taken for ground under the beast.
                EXPECT_EQ(0.0f, grip[1].x);
                ASSERT_EQ(1u, grip.count(6));
                EXPECT_GT(grip[6].x, 0.0f);
                EXPECT_NEAR(grip[1].z, grip[6].y, 0.01f);
            }
            ScriptTableAccessor behaviour;
            const bool glides = creature.GetTable("AI", behaviour) &&
                                behaviour.GetString("objectType", "", true) == "GlidingCreatureAI";
            if (glides)
            {
                // The glider has no crest: shots strike it anywhere. It is a mount to tame,
                // whose hops glide under a light pull.
                EXPECT_EQ(0u, byId.count(4));
                EXPECT_EQ("SmallToMediumBeastTaming", creature.GetString("tameSize", "", true));
                EXPECT_GT(creature.GetFloat("aliveGravity", 0.0f, true), -30.0f);
            }
            else if (!flies)
            {
                // The walkers' crest rides on their back, where shots glance off.
                ASSERT_EQ(1u, byId.count(4));
                EXPECT_GT(byId[4].first.y, byId[1].first.y);
                // The mantis has no tamed state: it cannot be tamed.
                ScriptTableAccessor ai;
                ASSERT_TRUE(creature.GetTable("AI", ai));
                const bool mantis = ai.GetString("objectType", "", true) == "MantisAI";
                EXPECT_EQ(mantis ? "NoBeastTaming" : "SmallToMediumBeastTaming", creature.GetString("tameSize", "", true));
            }
            else
            {
                // A flyer never lands; the bat only bites, the merchant of clouds holds its
                // station with one weapon its pattern times.
                EXPECT_FALSE(creature.GetBool("allowOnGround", true, true));
                ScriptTableAccessor ai;
                ASSERT_TRUE(creature.GetTable("AI", ai));
                if (ai.GetString("objectType", "", true) == "MerchantOfCloudsAI")
                {
                    EXPECT_EQ(0.0f, creature.GetFloat("aliveGravity", -1.0f, true));
                    ScriptTableAccessor pattern;
                    ASSERT_TRUE(ai.GetTable("firingPattern", pattern));
                    EXPECT_EQ("SpiralFiringPattern", pattern.GetString("objectType", "", true));
                    ScriptTableAccessor weapons;
                    ASSERT_TRUE(creature.GetTable("Weapons", weapons));
                    int count = 0;
                    weapons.ForEachTableEntry([&](ScriptTableAccessor&) { ++count; }, []() {});
                    EXPECT_EQ(1, count);
                }
                else
                {
                    EXPECT_EQ("BasiliskAI", ai.GetString("objectType", "", true));
                    EXPECT_EQ(0.0f, ai.GetFloat("maxFireDist", -1.0f, true));
                    EXPECT_FALSE(ai.IsTable("firingPattern"));
                }
            }
            // The in-air tilt divides by it.
            EXPECT_GT(creature.GetFloat("inAirMaxSpeed", 0.0f, true), 0.0f);
        });
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GroundCreatureFilesTest, TheWildIslandsPlaceEveryCreatureWithADanger)
{
    std::set<std::string> placed;
    WithFile("../Data/Areas/Placement/NpcPlacement.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor list;
        ASSERT_TRUE(globals.GetTable("npcPlacementInfo", list));
        list.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                const std::string file = entry.GetString("objectName", "", true);
                EXPECT_TRUE(Exists(file)) << file;
                EXPECT_GT(entry.GetFloat("dangerAmount", 0.0f, true), 0.0f) << file;
                placed.insert(file);
            },
            []() {});
        // Room for several of them.
        EXPECT_GE(globals.GetFloat("goalDangerAmount", 0.0f, true), 8.0f);
    });
    for (const char* path : CreatureFiles)
    {
        const bool upperOnly = std::find_if(std::begin(UpperCreatureFiles), std::end(UpperCreatureFiles),
                                            [&](const char* upper) { return std::string(upper) == path; }) !=
                               std::end(UpperCreatureFiles);
        EXPECT_EQ(upperOnly ? 0u : 1u, placed.count(path)) << path;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GroundCreatureFilesTest, TheUpperAtmosphereAddsItsSkyCreaturesHighOverTheWildOnes)
{
    std::set<std::string> wild;
    WithFile("../Data/Areas/Placement/NpcPlacement.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor list;
        ASSERT_TRUE(globals.GetTable("npcPlacementInfo", list));
        list.ForEachTableEntry([&](ScriptTableAccessor& entry) { wild.insert(entry.GetString("objectName", "", true)); },
                               []() {});
    });
    std::string placement;
    WithFile("../Data/Areas/Descriptors/UpperArea.lua", [&](ScriptTableAccessor& globals) {
        placement = globals.GetString("npcPlacement", "", true);
    });
    std::set<std::string> upper;
    WithFile(placement, [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor list;
        ASSERT_TRUE(globals.GetTable("npcPlacementInfo", list));
        list.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                const std::string file = entry.GetString("objectName", "", true);
                upper.insert(file);
                if (wild.count(file))
                    return;
                // In the open sky: well over the ground, with room above.
                EXPECT_TRUE(Exists(file)) << file;
                EXPECT_GT(entry.GetFloat("dangerAmount", 0.0f, true), 0.0f) << file;
                EXPECT_GE(entry.GetVector3("perspectiveOffsetMin", Vector3(), true).y, 10.0f) << file;
                EXPECT_GT(entry.GetFloat("minHeight", 0.0f, true),
                          entry.GetVector3("perspectiveOffsetMax", Vector3(), true).y)
                    << file;
            },
            []() {});
    });
    for (const std::string& file : wild)
        EXPECT_EQ(1u, upper.count(file)) << file;
    for (const char* path : UpperCreatureFiles)
        EXPECT_EQ(1u, upper.count(path)) << path;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The ruin's cultist warden is built on the basilisk's body but wears a look and a size of its
// own: every sheet is its own creature's, its sprites and sheets are drawn at its own box
// (the warden's half again as large as the basilisk's every way, 3.75 x 3 units), and its
// body fits that box: the fixtures lie inside the box and the feet of the body stand where
// the standing legs are drawn, so that the beast neither floats over nor sinks into the
// floor it walks on.
TEST_F(GroundCreatureFilesTest, TheBasiliskAndTheCultistWardenWearSheetsAndBodiesOfTheirOwnSize)
{
    const struct
    {
        const char* file;
        const char* sheet; // every sheet's name begins with it
        float width, height;
    } cases[] = {
        {"../Data/Objects/Creatures/Basilisk.lua", "Basilisk_", 2.5f, 1.75f},
        {"../Data/Objects/Characters/Enemies/BossCultist.lua", "BossCultist_", 3.75f, 3.0f},
    };
    const float pixelsPerUnit = 32.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::string legsSheet, legsAnimations;
        float lowest = 0.0f;
        int fixtures = 0;
        WithFile(c.file, [&](ScriptTableAccessor& creature) {
            ScriptTableAccessor sprites, physics, list;
            ASSERT_TRUE(creature.GetTable("sprites", sprites));
            sprites.ForEachTableEntry(
                [&](ScriptTableAccessor& sprite) {
                    ScriptTableAccessor texture;
                    ASSERT_TRUE(sprite.GetTable("texture", texture));
                    const std::string sheet = texture.GetString("fileName", "", true);
                    SCOPED_TRACE(sheet);
                    EXPECT_NE(std::string::npos, sheet.find(std::string("/Creatures/") + c.sheet));
                    EXPECT_FLOAT_EQ(c.width, sprite.GetFloat("width", 0.0f, true));
                    EXPECT_FLOAT_EQ(c.height, sprite.GetFloat("height", 0.0f, true));
                    const std::pair<int, int> size = TargaSize(sheet);
                    const int frameWidth = static_cast<int>(c.width * pixelsPerUnit + 0.5f);
                    ASSERT_GT(size.first, 0);
                    EXPECT_EQ(0, size.first % frameWidth);
                    EXPECT_EQ(static_cast<int>(c.height * pixelsPerUnit + 0.5f), size.second);
                    if (sprite.GetString("name", "", true) == "Legs")
                    {
                        legsSheet = sheet;
                        legsAnimations = sprite.GetString("animationConfig", "", true);
                    }
                },
                []() {});
            ASSERT_TRUE(creature.GetTable("physics", physics));
            ASSERT_TRUE(physics.GetTable("fixtures", list));
            list.ForEachTableEntry(
                [&](ScriptTableAccessor& fixture) {
                    const Vector2 at = fixture.GetVector2("localPosition", Vector2(0.0f, 0.0f), true);
                    const float halfX = fixture.GetFloat("halfExtentX", 0.0f, true);
                    const float halfY = fixture.GetFloat("halfExtentY", 0.0f, true);
                    SCOPED_TRACE(fixture.GetInt("fixtureId", 0, true));
                    EXPECT_LE(std::fabs(at.x) + halfX, c.width * 0.5f);
                    EXPECT_LE(std::fabs(at.y) + halfY, c.height * 0.5f);
                    lowest = std::min(lowest, at.y - halfY);
                    ++fixtures;
                },
                []() {});
        });
        ASSERT_GE(fixtures, 5);
        ASSERT_FALSE(legsSheet.empty());

        // The standing legs: the first frame of animation 1.
        int standing = -1;
        WithFile(legsAnimations, [&](ScriptTableAccessor& config) {
            ScriptTableAccessor list;
            ASSERT_TRUE(config.GetTable("Animations", list));
            list.ForEachTableEntry(
                [&](ScriptTableAccessor& animation) {
                    if (standing < 0)
                        standing = animation.GetInt("startFrameInSheet", -1, true);
                },
                []() {});
        });
        ASSERT_GE(standing, 0);
        const int frameWidth = static_cast<int>(c.width * pixelsPerUnit + 0.5f);
        const int row = LowestOpaqueRow(legsSheet, standing * frameWidth, frameWidth);
        ASSERT_GE(row, 0) << legsSheet;
        const float drawnFeet = static_cast<float>(row) / pixelsPerUnit - c.height * 0.5f;
        EXPECT_NEAR(lowest, drawnFeet, 0.1f) << "the body's feet and the drawn feet";
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The object files of the upper sky's beasts (the sky whale, the giant squid and their two
// great ones), read as the game reads them: each sprite's sheet and animation file are
// there with the animations the creature plays (and the one-shot ones not looping), the
// squid's fixtures carry the ids it tells them apart by (its tentacles and mouth sensors),
// the minds are the right ones, and each hulk is a wreck-marked ship file: the whales' sink
// and carry "Whale" in their names, the squids' hang.

#include "DataFilesFixture.h"

#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Checks creature data files against a table of expectations, without building a game world. The
// test opens each creature file in turn, reads its identity fields, then follows the paths stored
// in it to sheets, animation files, hulks and projectile files. Animations turns an animation file
// into a map the test can query, and ExpectHulk checks one ship file. Whales leave the callback
// once their two hulks are checked, while squids go on to their mind and fixtures. The checks run
// inside callbacks, so a failed ASSERT ends only the innermost callback or helper and the
// remaining cases still run.
class SkyCreatureFilesTest : public DataFilesTest
{
protected:
    // Index -> looping of the animations of the sprite's animation file.
    static std::map<int, bool> Animations(const std::string& file)
    {
        // Filled through the reference capture, because an ASSERT needs a function returning void
        // and this one returns a map. If the table is missing the map stays empty, and the caller
        // then reports each index it expected.
        std::map<int, bool> out;
        WithFile(file, [&](ScriptTableAccessor& config) {
            ScriptTableAccessor list;
            ASSERT_TRUE(config.GetTable("Animations", list));
            ScriptTableIterator entry(list);
            while (entry.Next())
            {
                ScriptTableAccessor animation;
                // The script table's own integer key is the animation index, so an entry under key
                // 3 becomes out[3] whatever its place in the iteration.
                const int index = entry.GetKeyInt(0, true);
                if (entry.GetTable(animation))
                    out[index] = animation.GetBool("looping", true, true);
            }
        });
        return out;
    }

    // The hulk file: a wreck-marked airship of the body type.
    static void ExpectHulk(const std::string& file, bool sinks)
    {
        SCOPED_TRACE(file);
        // Stops here when the path leads nowhere. Only this helper returns, so the caller still
        // checks the creature's other hulk.
        ASSERT_TRUE(Exists(file));
        WithFile(file, [&](ScriptTableAccessor& ship) {
            EXPECT_EQ("Airship", ship.GetString("objectType", "", true));
            EXPECT_TRUE(ship.GetBool("isCorpse", false, true));
            const std::string name = ship.GetString("name", "", true);
            // A creature crushed under a whale's hulk is crushed by a whale.
            EXPECT_EQ(sinks, name.find("Whale") != std::string::npos && name.find("Whale") > 0) << name;
            ScriptTableAccessor physics;
            ASSERT_TRUE(ship.GetTable("physics", physics));
            // The body type decides whether the hulk falls: a dynamic Box2D body is moved by
            // gravity, a static one stays where it is put.
            EXPECT_EQ(sinks ? "b2_dynamicBody" : "b2_staticBody", physics.GetString("objectType", "", true));
            ScriptTableAccessor stamp;
            ASSERT_TRUE(ship.GetTable("islandStamp", stamp));
            EXPECT_TRUE(Exists(stamp.GetString("path", "", true)));
        });
    }
};
} // namespace

TEST_F(SkyCreatureFilesTest, TheBeastsHaveTheirSpritesMindsAndHulks)
{
    struct Case
    {
        const char* file;
        const char* objectType;
        const char* characterName;
        const char* ai;                               // empty: no AI table
        std::map<std::string, std::set<int>> oneShot; // sprite -> its animations that play once
        std::map<std::string, std::set<int>> loops;   // sprite -> its looping animations
    };
    // Within a row, oneShot and loops must have the same sprite names as keys: the loop below
    // tests a name against oneShot only, then calls at() on both, which throws for a missing key.
    const std::vector<Case> cases = {
        {"../Data/Objects/Creatures/SkyWhale.lua", "SkyWhale", "SkyWhale", "", {{"Whale", {3, 6}}},
         {{"Whale", {1, 2, 5}}}},
        {"../Data/Objects/Creatures/Leviathan.lua", "SkyWhale", "Leviathan", "", {{"Whale", {3, 6}}},
         {{"Whale", {1, 2, 5}}}},
        {"../Data/Objects/Creatures/GiantSquid.lua", "GiantSquid", "GiantSquid", "NormalSquidAI",
         {{"InnerTentacle", {2}}, {"OuterTentacle", {2}}}, {{"InnerTentacle", {1, 4}}, {"OuterTentacle", {1, 4}}}},
        {"../Data/Objects/Creatures/Mammon.lua", "GiantSquid", "Mammon", "MammonAI",
         {{"InnerTentacle", {2}}, {"OuterTentacle", {2}}}, {{"InnerTentacle", {1, 4}}, {"OuterTentacle", {1, 4}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WithFile(c.file, [&](ScriptTableAccessor& creature) {
            EXPECT_EQ(c.objectType, creature.GetString("objectType", "", true));
            EXPECT_EQ(c.characterName, creature.GetString("CharacterName", "", true));
            EXPECT_EQ("LargeBeastTaming", creature.GetString("tameSize", "", true));

            ScriptTableAccessor sprites;
            ASSERT_TRUE(creature.GetTable("sprites", sprites));
            std::set<std::string> checked;
            sprites.ForEachTableEntry(
                [&](ScriptTableAccessor& sprite) {
                    const std::string name = sprite.GetString("name", "", true);
                    SCOPED_TRACE(name);
                    ScriptTableAccessor texture;
                    ASSERT_TRUE(sprite.GetTable("texture", texture));
                    EXPECT_TRUE(Exists(texture.GetString("fileName", "", true)));
                    // A sprite with no expectations needs only its sheet. This return leaves the
                    // sprite callback alone, so the next sprite is still visited.
                    if (!c.oneShot.count(name))
                        return;
                    checked.insert(name);
                    const std::string config = sprite.GetString("animationConfig", "", true);
                    ASSERT_TRUE(Exists(config)) << config;
                    const std::map<int, bool> animations = Animations(config);
                    // The count is tested before at(), so a missing index gives 0 and a readable
                    // failure, not an exception. For the whale's index 3, present with looping
                    // false gives 1 and passes; looping true gives 0 and fails.
                    for (int index : c.oneShot.at(name))
                        EXPECT_EQ(1u, animations.count(index) && !animations.at(index) ? 1u : 0u) << index;
                    for (int index : c.loops.at(name))
                        EXPECT_EQ(1u, animations.count(index) && animations.at(index) ? 1u : 0u) << index;
                },
                []() {});
            // Catches an expected sprite that is absent from the file, whose checks above would
            // otherwise be skipped silently. Squids must reach 2 here and whales 1; being a set,
            // it counts a repeated name once.
            EXPECT_EQ(c.oneShot.size(), checked.size());

            // Wrapped in std::string because comparing a const char* with a literal would compare
            // addresses, not text.
            const bool whale = std::string(c.objectType) == "SkyWhale";
            if (whale)
            {
                EXPECT_EQ("SkyWhales", creature.GetString("faction", "", true));
                ExpectHulk(creature.GetString("leftCorpseFile", "", true), true);
                ExpectHulk(creature.GetString("rightCorpseFile", "", true), true);
                // Ends this creature's callback, not the test: the loop moves on to the next case.
                return;
            }
            ExpectHulk(creature.GetString("corpseFile", "", true), false);
            ExpectHulk(creature.GetString("corpseFileFlipped", "", true), false);
            ScriptTableAccessor ai;
            ASSERT_TRUE(creature.GetTable("AI", ai));
            EXPECT_EQ(c.ai, ai.GetString("objectType", "", true));
            // The five fixture ids name five fixtures; tentacles and mouth are sensors.
            std::map<int, bool> fixtures;
            ScriptTableAccessor physics;
            ScriptTableAccessor list;
            ASSERT_TRUE(creature.GetTable("physics", physics));
            ASSERT_TRUE(physics.GetTable("fixtures", list));
            list.ForEachTableEntry(
                [&](ScriptTableAccessor& fixture) {
                    // Keyed by id, so the squid's id fields can be looked up whatever order the
                    // fixtures are listed in. If two share an id, the later one's sensor flag
                    // replaces the earlier.
                    fixtures[fixture.GetInt("fixtureId", 0, true)] = fixture.GetBool("sensor", false, false);
                },
                []() {});
            const struct
            {
                const char* key;
                bool sensor;
            } ids[] = {{"headFixtureId", false},
                       {"shellFixtureId", false},
                       {"mouthTentaclesFixtureId", true},
                       {"innerTentacleFixtureId", true},
                       {"outerTentacleFixtureId", true}};
            for (const auto& id : ids)
            {
                const int value = creature.GetInt(id.key, 0, true);
                // Must be an ASSERT, since at() on the next line would throw for an id no fixture
                // carries.
                ASSERT_EQ(1u, fixtures.count(value)) << id.key;
                EXPECT_EQ(id.sensor, fixtures.at(value)) << id.key;
            }
            if (std::string(c.ai) == "MammonAI")
            {
                ScriptTableAccessor pattern;
                EXPECT_TRUE(ai.GetTable("firingPattern", pattern));
                ScriptTableAccessor weapons;
                ASSERT_TRUE(creature.GetTable("Weapons", weapons));
                int count = 0;
                weapons.ForEachTableEntry(
                    [&](ScriptTableAccessor& entry) {
                        // Counted before the ASSERT below, so an entry without a weapon table
                        // still adds to the total.
                        ++count;
                        ScriptTableAccessor weapon;
                        ASSERT_TRUE(entry.GetTable("weapon", weapon));
                        EXPECT_TRUE(Exists(weapon.GetString("projectileFile", "", true)));
                    },
                    []() {});
                EXPECT_EQ(1, count);
            }
        });
    }
    EXPECT_TRUE(Exists("../Data/GameEffects/SquidTentacleStrike.lua"));
    // Checked last, so it covers reports logged by any of the reads above, including ones that no
    // expectation noticed.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

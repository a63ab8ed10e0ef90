// The armed people of the wild as their files make them: the bandit, hostile to all and
// driven by a shooting behaviour, and the miner, neutral and driven by the behaviour that
// switches between working, fighting back and running; the guns they and the raiders'
// deckhands carry; and where the east island puts them: each on open ground, the bandits at
// the old camp.

#include "TestSupport.h"

#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
class WildPeopleFilesTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        if (HasFatalFailure())
            return;
        bringUp.Start(GameBringUp::Files());
    }
    void TearDown() override
    {
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    static void WithFile(const std::string& path, const std::function<void(ScriptTableAccessor&)>& visit)
    {
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile(path.c_str())) << path;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        visit(globals);
    }

    // The name of the first item a person's file gives him to carry.
    static std::string CarriedBy(ScriptTableAccessor& person)
    {
        std::string weapon;
        ScriptTableAccessor inventory;
        if (!person.GetTable("inventory", inventory))
            return weapon;
        inventory.ForEachTableEntry(
            [&](ScriptTableAccessor& slot) {
                slot.ForEachTableEntry(
                    [&](ScriptTableAccessor& item) {
                        if (weapon.empty())
                            weapon = item.GetString("name", "", true);
                    },
                    []() {});
            },
            []() {});
        return weapon;
    }
};
} // namespace

TEST_F(WildPeopleFilesTest, TheBanditAndTheMinerAreArmedAndDrivenByTheirBehaviours)
{
    struct Case
    {
        const char* file;
        const char* name;
        const char* faction;
        const char* behaviour;
        const char* weapon;
    };
    const Case cases[] = {
        // Kill quests count bandits by this name.
        {"../Data/Objects/Characters/Bandit.lua", "Bandit", "Aggressive", "RandomMoveEnemyAI", "Rifle"},
        {"../Data/Objects/Characters/Miner.lua", "Miner", "Neutral", "AggregateAI", "Handgun"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WithFile(c.file, [&](ScriptTableAccessor& person) {
            EXPECT_EQ(c.name, person.GetString("name", "", true));
            EXPECT_EQ(c.faction, person.GetString("faction", "", true));
            EXPECT_FALSE(person.GetBool("shouldInteract", true, true));
            // Fighting weighs more in the director's danger than standing about.
            EXPECT_GT(person.GetFloat("aggressiveDangerLevel", 0.0f, true),
                      person.GetFloat("idleDangerLevel", 0.0f, true));
            // The gun is one the catalogue sells, fired with the ammunition it drops.
            EXPECT_EQ(c.weapon, CarriedBy(person));
            std::string aiFile;
            WithFile(person.GetString("controller", "", true), [&](ScriptTableAccessor& controller) {
                EXPECT_EQ("SimpleAIController", controller.GetString("objectType", "", true));
                aiFile = controller.GetString("ai", "", true);
            });
            WithFile(aiFile, [&](ScriptTableAccessor& ai) { EXPECT_EQ(c.behaviour, ai.GetString("objectType", "", true)); });
        });
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The guns the armed people carry, as the catalogue makes them: each fires one bullet of
// the common rifle ammunition a shot; the rifle fires slower than the handgun but steadier
// and further; and every behaviour that fires a gun at what it sees sees no further than that
// gun's bullets fly, so nobody shoots at what his shots cannot reach.
TEST_F(WildPeopleFilesTest, ThePeoplesGunsFireOneBulletAShotAndReachWhatTheirBehavioursAimAt)
{
    struct Gun
    {
        float timeBetweenShots = 0.0f;
        float accuracy = 0.0f;
        float damage = 0.0f;
        float reach = 0.0f;
    };
    std::map<std::string, Gun> guns;
    WithFile("../Data/Objects/Crafting/CraftingItems.lua", [&](ScriptTableAccessor& catalogue) {
        ScriptTableAccessor list;
        ASSERT_TRUE(catalogue.GetTable("ItemList", list));
        list.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                const std::string name = entry.GetString("name", "", false);
                if (name != "Rifle" && name != "Handgun")
                    return;
                SCOPED_TRACE(name);
                EXPECT_EQ("RangedWeapon", entry.GetString("objectType", "", true));
                ScriptTableAccessor setup, damage;
                ASSERT_TRUE(entry.GetTable("rangedWeaponSetupInfo", setup));
                EXPECT_EQ(1, setup.GetInt("shotsPerBurst", 0, true));
                EXPECT_EQ("RifleAmmo", setup.GetString("ammoItem", "", true));
                Gun gun;
                gun.timeBetweenShots = setup.GetFloat("timeBetweenShots", 0.0f, true);
                gun.accuracy = setup.GetFloat("accuracyRads", 0.0f, true);
                ASSERT_TRUE(setup.GetTable("damageDesc", damage));
                gun.damage = damage.GetFloat("physicalDamage", 0.0f, true);
                WithFile(setup.GetString("projectileFile", "", true), [&](ScriptTableAccessor& projectile) {
                    gun.reach = projectile.GetFloat("maxRange", 0.0f, true);
                });
                EXPECT_TRUE(guns.insert({name, gun}).second) << "twice in the catalogue";
            },
            []() {});
    });
    ASSERT_EQ(2u, guns.size());
    const Gun& rifle = guns["Rifle"];
    const Gun& handgun = guns["Handgun"];
    EXPECT_GT(rifle.timeBetweenShots, handgun.timeBetweenShots);
    EXPECT_LT(rifle.accuracy, handgun.accuracy);
    EXPECT_GT(rifle.damage, handgun.damage);
    EXPECT_GT(rifle.reach, handgun.reach);

    struct Case
    {
        const char* file;
        const char* weapon;
        const char* aiFile; // the behaviour that fires the gun; null: the controller's
        const char* rangeKey; // the farthest it fires at
    };
    const Case cases[] = {
        {"../Data/Objects/Characters/Bandit.lua", "Rifle", nullptr, "maxFireRange"},
        {"../Data/Objects/Characters/BanditGuard.lua", "Rifle", nullptr, "maxFireRange"},
        {"../Data/Objects/Characters/Crew/RaiderDeckhand.lua", "Rifle", nullptr, "maxSightRange"},
        {"../Data/Objects/Characters/Miner.lua", "Handgun", "../Data/Objects/Characters/AI/MinerAggressive.lua",
         "maxFireRange"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WithFile(c.file, [&](ScriptTableAccessor& person) {
            EXPECT_EQ(c.weapon, CarriedBy(person));
            std::string aiFile = c.aiFile ? c.aiFile : "";
            if (aiFile.empty())
                WithFile(person.GetString("controller", "", true), [&](ScriptTableAccessor& controller) {
                    aiFile = controller.GetString("ai", "", true);
                });
            WithFile(aiFile, [&](ScriptTableAccessor& ai) {
                const float range = ai.GetFloat(c.rangeKey, 0.0f, true);
                EXPECT_GT(range, 0.0f);
                EXPECT_LE(range, guns[c.weapon].reach);
            });
        });
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WildPeopleFilesTest, TheEastIslandsPeopleStandOnOpenGroundAndTheBanditsHoldTheCamp)
{
    // The cells that hold a block, and how a world position falls into a cell: the area's
    // grid is centred on its position (the area's origin) and drawn at the collision offset
    // of the world area's object file.
    Vector3 offset;
    WithFile("../Data/Objects/WorldArea.lua",
             [&](ScriptTableAccessor& area) { offset = area.GetVector3("collisionOffset", Vector3(), true); });
    std::set<std::pair<int, int>> solid;
    int width = 0;
    int height = 0;
    std::vector<std::pair<std::string, Vector3>> people;
    WithFile("../Data/Areas/EastIsland.lua", [&](ScriptTableAccessor& area) {
        width = area.GetInt("gridWidth", 0, true);
        height = area.GetInt("gridHeight", 0, true);
        ScriptTableAccessor blocks;
        ASSERT_TRUE(area.GetTable("Blocks2", blocks));
        blocks.ForEachTableEntry(
            [&](ScriptTableAccessor& group) {
                if (group.GetString("foreground", "", true) == "ForegroundEmptyType")
                    return;
                std::vector<int> coords;
                ScriptTableAccessor list;
                ASSERT_TRUE(group.GetTable("coords", list));
                ScriptTableIterator value(list, ScriptTableIterator::ListElements);
                while (value.Next())
                    coords.push_back(value.GetInt(-1, true));
                for (size_t i = 0; i + 1 < coords.size(); i += 2)
                    solid.insert({coords[i], coords[i + 1]});
            },
            []() {});
        ScriptTableAccessor creatures;
        ASSERT_TRUE(area.GetTable("Creatures", creatures));
        creatures.ForEachTableEntry(
            [&](ScriptTableAccessor& creature) {
                const std::string file = creature.GetString("file", "", true);
                if (file.find("/Characters/") != std::string::npos)
                    people.push_back({file, creature.GetVector3("position", Vector3(), true)});
            },
            []() {});
    });
    ASSERT_GT(width, 0);
    auto cellOf = [&](float x, float y) {
        return std::make_pair(static_cast<int>(std::floor(x - offset.x + 0.5f * static_cast<float>(width))),
                              static_cast<int>(std::floor(y - offset.y + 0.5f * static_cast<float>(height))));
    };

    int bandits = 0;
    int miners = 0;
    for (const auto& [file, feet] : people)
    {
        SCOPED_TRACE(file + " at x " + std::to_string(feet.x));
        const std::pair<int, int> cell = cellOf(feet.x, feet.y);
        // The body, three cells high, is in the open, and ground is at most two cells below
        // the feet: a person neither starts in rock nor falls off the island.
        for (int up = 0; up < 3; ++up)
            EXPECT_EQ(0u, solid.count({cell.first, cell.second + up}));
        int below = 1;
        while (below <= 2 && !solid.count({cell.first, cell.second - below}))
            ++below;
        EXPECT_LE(below, 2);
        if (file == "../Data/Objects/Characters/BanditGuard.lua")
        {
            ++bandits;
            // Their post: the vault's floor (its first row is 10) at its west end (its wall is
            // column 24), short of the first barnacle's reach (column 27), out of sight of the
            // arrivals at the island's edges and of the shaft's mouth.
            EXPECT_GT(cell.first, 24);
            EXPECT_LT(cell.first, 27);
            EXPECT_EQ(10, cell.second);
        }
        miners += file == "../Data/Objects/Characters/Miner.lua" ? 1 : 0;
    }
    EXPECT_EQ(2, bandits);
    EXPECT_EQ(2, miners);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Bandits are placed on the wild islands' ground with their danger. The creature play tests'
// copies of the generated areas are the same areas (seed, name, everything but the people
// placed): their lists keep every creature of the real list, in its order and with its
// weights, and no person, so that people joining the wild move none of their scenes.
TEST_F(WildPeopleFilesTest, TheWildPlacesBanditsAndTheCreatureScenesAreTheSameAreasWithoutPeople)
{
    struct Entry
    {
        std::string file;
        std::string region;
        float weight;
        float danger;
        bool operator==(const Entry& other) const
        {
            return file == other.file && region == other.region && weight == other.weight && danger == other.danger;
        }
    };
    const auto entriesOf = [&](const std::string& placement) {
        std::vector<Entry> entries;
        WithFile(placement, [&](ScriptTableAccessor& list) {
            ScriptTableAccessor info;
            ASSERT_TRUE(list.GetTable("npcPlacementInfo", info)) << placement;
            info.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    entries.push_back({entry.GetString("objectName", "", true),
                                       entry.GetString("placementRegionType", "", true),
                                       entry.GetFloat("placementWeight", 0.0f, true),
                                       entry.GetFloat("dangerAmount", 0.0f, true)});
                },
                []() {});
        });
        return entries;
    };
    const auto isPerson = [](const Entry& entry) { return entry.file.find("/Objects/Characters/") != std::string::npos; };

    struct Case
    {
        const char* descriptor;
        const char* scene;
    };
    const Case cases[] = {
        {"../Data/Areas/Descriptors/WildArea.lua", "../Data/Areas/Tests/CreatureScenes/WildAreaDescriptor.lua"},
        {"../Data/Areas/Descriptors/WildRocksArea.lua", "../Data/Areas/Tests/CreatureScenes/WildRocksAreaDescriptor.lua"},
        {"../Data/Areas/Descriptors/UpperArea.lua", "../Data/Areas/Tests/CreatureScenes/UpperAreaDescriptor.lua"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.descriptor);
        std::string realPlacement, scenePlacement;
        std::vector<std::string> real, scene;
        const auto describe = [](ScriptTableAccessor& area, std::string& placement, std::vector<std::string>& keys) {
            placement = area.GetString("npcPlacement", "", true);
            keys = {area.GetString("areaName", "", true), std::to_string(area.GetInt("seed", -1, true)),
                    area.GetString("objectPlacement", "", true), area.GetString("gameDirection", "", true),
                    std::to_string(area.GetFloat("dungeonProbability", -1.0f, false))};
        };
        WithFile(c.descriptor, [&](ScriptTableAccessor& area) { describe(area, realPlacement, real); });
        WithFile(c.scene, [&](ScriptTableAccessor& area) { describe(area, scenePlacement, scene); });
        EXPECT_EQ(real, scene);
        EXPECT_NE(realPlacement, scenePlacement);

        const std::vector<Entry> all = entriesOf(realPlacement);
        const std::vector<Entry> creatures = entriesOf(scenePlacement);
        int bandits = 0;
        std::vector<Entry> withoutPeople;
        for (const Entry& entry : all)
        {
            if (!isPerson(entry))
                withoutPeople.push_back(entry);
            else if (entry.file == "../Data/Objects/Characters/Bandit.lua")
            {
                ++bandits;
                EXPECT_EQ("IslandGround", entry.region);
                EXPECT_GT(entry.weight, 0.0f);
                EXPECT_GT(entry.danger, 0.0f);
            }
        }
        EXPECT_EQ(1, bandits) << "the wild places bandits";
        EXPECT_FALSE(creatures.empty());
        EXPECT_TRUE(creatures == withoutPeople) << creatures.size() << " creatures of " << all.size();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

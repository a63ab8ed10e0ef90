// Collision categories: the built-in names, and the filters read from the data file.

#include "TestSupport.h"

#include "Box2D/CollisionFilters.h"
#include "Core/IO/GameFileSystem.h"
#include "Lua/GlobalScriptConfig.h"

#include <gtest/gtest.h>

#include <string>

// Checks how category names turn into bits and how CollisionFilters builds its masks from Lua
// tables. LoadText writes a table to a file and loads it, after which the tests read filters back
// by name. Bad input shows up as messages in the error log, so tests clear the log between steps
// to keep earlier messages out of later checks. The script config and the file system are created
// before each test and destroyed in reverse order after it.
class CollisionFiltersTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
    }
    void TearDown() override
    {
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // Loads a filter file written to the test's own folder.
    void LoadText(CollisionFilters& filters, const std::string& text)
    {
        const std::string path = TempRoot() + "/CollisionFilters.lua";
        TestSupport::WriteFileBytes(path, text);
        filters.Load(path.c_str());
    }
};

TEST_F(CollisionFiltersTest, BuiltInNamesIgnoreCase)
{
    struct Case
    {
        const char* name;
        CollisionCategory category;
        uint16_t bits;
    };
    // An unknown name such as Ghost parses to the World category but to no bits. Only the zero
    // bits tell it apart from the real World, whose bit is 0x0004.
    const Case cases[] = {
        {"Player", CollisionCategoryPlayer, 0x0001},
        {"PLAYER", CollisionCategoryPlayer, 0x0001},
        {"character", CollisionCategoryCharacter, 0x0002},
        {"CharacterNonCollide", CollisionCategoryCharacterNonCollide, 0x0008},
        {"barrier", CollisionCategoryBarrier, 0x0100},
        {"Ghost", CollisionCategoryWorld, 0},
        {"", CollisionCategoryWorld, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseCollisionCategory(c.name), c.category) << c.name;
        EXPECT_EQ(ParseCollisionCategoryBits(c.name), c.bits) << c.name;
    }
}

TEST_F(CollisionFiltersTest, CategoriesCollideOnlyWhenBothListEachOther)
{
    CollisionFilters filters;
    // The names are written in mixed case on purpose: both the keys and the entries of the lists
    // have to match without regard to case.
    LoadText(filters, "categories = { player = { 'World', 'Pickup' }, World = { 'WORLD' }, Pickup = { 'Player' } }\n"
                      "defaultCategory = 'world'\n");
    EXPECT_TRUE(ErrorLogMessages().empty());

    const b2Filter player = filters.GetCollisionFilter("PLAYER");
    const b2Filter world = filters.GetCollisionFilter("World");
    EXPECT_EQ(player.categoryBits, 0x0001);
    // World 0x0004 | Pickup 0x0010 = 0x0014.
    EXPECT_EQ(player.maskBits, 0x0014);
    // With group 0 Box2D decides by the category and mask bits; two fixtures sharing a nonzero
    // group would bypass them.
    EXPECT_EQ(player.groupIndex, 0);
    EXPECT_EQ(world.maskBits, 0x0004);
    EXPECT_EQ(world.maskBits & player.categoryBits, 0); // World does not list Player

    // A built-in category the file does not list touches nothing.
    const b2Filter trigger = filters.GetCollisionFilter("Trigger");
    EXPECT_EQ(trigger.categoryBits, 0x0080);
    EXPECT_EQ(trigger.maskBits, 0);

    // Unknown names fall back to the default category, with a message.
    const b2Filter unknown = filters.GetCollisionFilter("Ghost");
    EXPECT_EQ(unknown.categoryBits, 0x0004);
    EXPECT_EQ(unknown.maskBits, 0x0004);
    EXPECT_TRUE(ErrorLogHas("Invalid collision category Ghost, using default category"));
    // Cleared so that the check below shows that asking for the default filter directly logs
    // nothing.
    ClearErrorLog();
    EXPECT_EQ(filters.GetDefaultCollisionFilter().categoryBits, 0x0004);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(CollisionFiltersTest, AddedCategoriesTakeSixBitsAndTheSeventhIsRefused)
{
    // Which of the seven is refused depends on Lua's traversal order.
    CollisionFilters filters;
    // Every category lists all seven, so each one accepted should end up with a mask of all the
    // added bits.
    const std::string all = "{ 'A', 'B', 'C', 'D', 'E', 'F', 'G' }";
    LoadText(filters, "categories = { A = " + all + ", B = " + all + ", C = " + all + ", D = " + all +
                          ", E = " + all + ", F = " + all + ", G = " + all + " }\ndefaultCategory = 'Player'\n");
    // Player is a built-in name, but this file's categories do not list it, so it is not accepted
    // as the default.
    EXPECT_TRUE(ErrorLogHas("Invalid default category Player"));

    int tooMany = 0;
    std::string refusedName;
    for (const std::string& message : ErrorLogMessages())
    {
        const std::string prefix = "Too many collision categories, skipping category ";
        if (message.compare(0, prefix.size(), prefix) == 0)
        {
            ++tooMany;
            // One character is enough, because the names in this file are single letters.
            refusedName = message.substr(prefix.size(), 1);
        }
    }
    // The checks below need refusedName, so the test stops here unless exactly one category was
    // refused.
    ASSERT_EQ(tooMany, 1);
    EXPECT_EQ(ErrorLogCount("Invalid collision category " + refusedName + " listed in mask for category A"), 1);

    uint16_t seen = 0;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
    {
        ClearErrorLog();
        const b2Filter filter = filters.GetCollisionFilter(name);
        if (refusedName == name)
        {
            EXPECT_EQ(ErrorLogCount(std::string("Invalid collision category ") + name + ", using default category"), 1);
            EXPECT_EQ(filter.categoryBits, 0); // the default names no category here
            continue;
        }
        EXPECT_GE(filter.categoryBits, 0x0200) << name;
        EXPECT_LE(filter.categoryBits, 0x4000) << name;
        EXPECT_EQ(seen & filter.categoryBits, 0) << name;
        // The six bits from 0x0200 to 0x4000 add up to 0x7E00; the refused category adds nothing
        // to the mask.
        EXPECT_EQ(filter.maskBits, 0x7E00) << name;
        seen |= filter.categoryBits;
    }
    EXPECT_EQ(seen, 0x7E00);
}

TEST_F(CollisionFiltersTest, BadFilesAreReportedAndLeaveSafeDefaults)
{
    {
        CollisionFilters filters;
        // World is given a string where a list is expected, so its mask stays empty instead of
        // gaining Player's bit.
        LoadText(filters, "categories = { World = 'Player' }\ndefaultCategory = 'Nothing'\n");
        EXPECT_TRUE(ErrorLogHas("Invalid default category Nothing"));
        EXPECT_EQ(filters.GetCollisionFilter("World").maskBits, 0);
        const b2Filter fallback = filters.GetDefaultCollisionFilter();
        EXPECT_EQ(fallback.categoryBits, 0);
        EXPECT_EQ(fallback.maskBits, 0);
    }
    // Without this, messages left by the first block would satisfy the check that a missing file
    // is reported.
    ClearErrorLog();
    {
        CollisionFilters filters;
        filters.Load((TempRoot() + "/Missing.lua").c_str());
        EXPECT_FALSE(ErrorLogMessages().empty());
        // Lookups must still work after a failed load, giving a filter that collides with nothing.
        EXPECT_EQ(filters.GetCollisionFilter("Player").maskBits, 0);
    }
}

TEST_F(CollisionFiltersTest, TheGamesFileLoadsCleanly)
{
    CollisionFilters filters;
    filters.Load();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(filters.GetDefaultCategory(), "World");
    const b2Filter player = filters.GetCollisionFilter("Player");
    const b2Filter world = filters.GetCollisionFilter("World");
    // Both directions are checked, since a pair collides only when each mask holds the other's
    // category bit.
    EXPECT_NE(player.maskBits & world.categoryBits, 0);
    EXPECT_NE(world.maskBits & player.categoryBits, 0);
}

// Values no writer makes, put into a save the world wrote: each refuses the whole file, at
// the load page's check and at the load alike, with a line saying why; the world stays as
// it was and the unchanged save still loads.

#include "WorldSaveTestSupport.h"

#include "../GameObject/Character/CharacterTestSupport.h"

#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef TestObjectOf<WorldArea> UnwrittenValuesArea;

const wchar_t* const UnwrittenValuesCrewFile = L"../Data/Objects/Characters/Crew/Deckhand.lua";

class WorldArchiveUnwrittenValuesTest : public PlayerFileWorldTest
{
protected:
    void SetUp() override
    {
        PlayerFileWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterTestClass<UnwrittenValuesArea>("UnwrittenValuesArea");
        WriteData("../Data/Objects/Area.lua", "objectType = 'UnwrittenValuesArea'\nname = 'WorldArea'\n");
        // Ids: the area 1, the player 2, the crew member 3; the member's ship (id 40) is
        // not in the file, as a ship sunk before the save is not.
        world->SetNextId(1);
        WriteData("../Data/Areas/Descriptors/Small.lua",
                  "seed = 1\nworldMaxTilesX = 1\nworldMaxTilesY = 1\ncellsPerTile = 4\nboundarySize = {0, 0}\n");
        UnwrittenValuesArea* area = Spawn<UnwrittenValuesArea>(L"../Data/Objects/Area.lua");
        ASSERT_NE(nullptr, area);
        area->InitFromDescriptor(AreaDescriptor(L"../Data/Areas/Descriptors/Small.lua"));
        player = AddPlayer(Vector3(0.5f, -1.0f, 0.0f), "CharacterName = 'Hero'");
        ASSERT_NE(nullptr, player) << ReadErrorLog();
        crew = Spawn<CrewCharacter>(UnwrittenValuesCrewFile, Vector3(3.0f, -1.0f, 0.0f));
        ASSERT_NE(nullptr, crew) << ReadErrorLog();
        ASSERT_EQ(3, crew->GetId());
        crew->SetShipReference(40, nullptr);
        crewOwner = WideToUtf8(crew->GetShipOwnerName());
        savePath = Root() + "/written.bin";
        ASSERT_TRUE(world->Save(NarrowToWide(savePath), true)) << ReadErrorLog();
        written = InflateFile(savePath);
        ASSERT_FALSE(written.empty());
        // The file is checked and loaded as a saved game is: by a world of its own.
        FreshWorld();
    }

    void FreshWorld()
    {
        delete world;
        world = nullptr;
        player = nullptr;
        crew = nullptr;
        MakeWorld();
        RegisterTestClass<UnwrittenValuesArea>("UnwrittenValuesArea");
        ClearErrorLog();
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        PlayerFileWorldTest::TearDown();
    }

    // The bytes of the object record of the id, from its opening tag to the next record's.
    std::string RecordOf(int32_t id, const std::string& serializeId, const std::string& nextSerializeId) const
    {
        const size_t at = written.find(ByteTable().I32(0).I32(id).W(serializeId).bytes);
        const size_t next = written.find(ByteTable().I32(0).I32(id + 1).W(nextSerializeId).bytes);
        if (at == std::string::npos || next == std::string::npos || next < at)
            return std::string();
        return written.substr(at, next - at);
    }

    std::string savePath;
    std::string written;
    std::string crewOwner;
    PlayerCharacter* player = nullptr;
    CrewCharacter* crew = nullptr;
};
} // namespace

TEST_F(WorldArchiveUnwrittenValuesTest, ValuesNoWriterMakesRefuseTheWholeSave)
{
    // The written save passes the check (what the small area and the member's files lack
    // is logged, and no refusal).
    ASSERT_TRUE(world->CheckSave(NarrowToWide(savePath))) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Error loading file")) << ReadErrorLog();

    const int32_t crewProps = static_cast<int32_t>(SerialProperty::CrewMemberProps);
    const int32_t inventory = static_cast<int32_t>(SerialProperty::Inventory);
    const int32_t name = static_cast<int32_t>(SerialProperty::PlayerName);
    const std::string area = RecordOf(1, "WorldArea", "PlayerCharacter");
    ASSERT_FALSE(area.empty());
    std::string secondArea = area;
    secondArea.replace(0, 8, ByteTable().I32(0).I32(60).bytes);

    struct Case
    {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
        const char* words;
    };
    // The player's empty inventory (the first of the file; the member's follows): money
    // and item count 0, ten empty quick slots, four empty hands, then its 18 worn places,
    // each empty.
    const std::string quickSlots = ByteTable().I32(inventory).I32(0).I32(0).I32(-1).bytes;
    const std::string places = ByteTable().I32(-1).I32(18).I32(0).I32(-1).I32(1).I32(-1).bytes;
    const Case cases[] = {
        {"two world areas", area, area + secondArea,
         "The save holds a second world area, 'WorldArea' (id 60), besides 'WorldArea' (id 1).",
         "it holds two world areas."},
        {"quick slot 9999", quickSlots, ByteTable().I32(inventory).I32(0).I32(0).I32(9999).bytes,
         "Invalid inventory index for quick slot: 9999",
         "a character in it carries an inventory that names items or places it does not hold."},
        {"equipment location 99", places, ByteTable().I32(-1).I32(18).I32(99).I32(-1).I32(1).I32(-1).bytes,
         "Unknown equipment location 99",
         "a character in it carries an inventory that names items or places it does not hold."},
        {"a second player name", ByteTable().I32(name).W("Hero").I32(1).bytes,
         ByteTable().I32(name).W("Hero").I32(name).W("Eve").I32(1).bytes,
         "Object record 'PlayerCharacter' holds its property PlayerName more than once.",
         "an object in it holds one of its values twice."},
        {"a crew member on the player", ByteTable().I32(crewProps).I32(40).bytes,
         ByteTable().I32(crewProps).I32(2).bytes, "The saved crew member Deckhand (id 3) belongs to the object PlayerCharacter (id 2)",
         "a crew member in it belongs to something that is not a ship."},
        {"a crew member on the area", ByteTable().I32(crewProps).I32(40).bytes,
         ByteTable().I32(crewProps).I32(1).bytes, "The saved crew member Deckhand (id 3) belongs to the object WorldArea (id 1)",
         "a crew member in it belongs to something that is not a ship."},
        {"a 200,000-character ship owner", ByteTable().I32(static_cast<int32_t>(SerialProperty::ShipOwner)).W(crewOwner).bytes,
         ByteTable().I32(static_cast<int32_t>(SerialProperty::ShipOwner)).W(std::string(200000, 'o')).bytes,
         "The saved ship owner of crew member Deckhand is 200000 characters long (at most 4096).",
         "a crew member in it holds a text far longer than any the game writes."},
        {"a crew member on itself", ByteTable().I32(crewProps).I32(40).bytes,
         ByteTable().I32(crewProps).I32(3).bytes, "The saved crew member Deckhand (id 3) belongs to the object Deckhand3 (id 3)",
         "a crew member in it belongs to something that is not a ship."},
    };
    const size_t objectsBefore = world->GetObjects().size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t at = written.find(c.from);
        ASSERT_NE(std::string::npos, at);
        std::string hostile = written;
        hostile.replace(at, c.from.size(), c.to);
        const std::string path = Root() + "/hostile.bin";
        ASSERT_TRUE(DeflateToFile(path, hostile));
        const std::string failure = "Error loading file " + path + ": " + c.words;
        for (const bool load : {false, true})
        {
            SCOPED_TRACE(load ? "load" : "check");
            ClearErrorLog();
            const bool taken = load ? world->Load(NarrowToWide(path)) : world->CheckSave(NarrowToWide(path));
            EXPECT_FALSE(taken);
            EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << ReadErrorLog();
            EXPECT_EQ(1, ErrorLogCount(failure)) << ReadErrorLog();
            EXPECT_EQ(objectsBefore, world->GetObjects().size());
            EXPECT_EQ(nullptr, world->GetCurrentArea());
        }
    }

    // The written save still loads whole, the member still on its sunk ship.
    ClearErrorLog();
    ASSERT_TRUE(world->Load(NarrowToWide(savePath))) << ReadErrorLog();
    CrewCharacter* loaded = dynamic_cast<CrewCharacter*>(world->FindObjectById(3));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(40, loaded->GetShipId());
    EXPECT_NE(nullptr, dynamic_cast<PlayerCharacter*>(world->FindObjectById(2)));
    EXPECT_NE(nullptr, world->GetCurrentArea());
}

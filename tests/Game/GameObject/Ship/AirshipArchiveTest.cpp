// The airship's archive properties in a game world on a GL context: their order and
// golden bytes for a ship drawn from blocks and one drawn from a stamp, a ship saved,
// loaded and saved again giving the same bytes, and damaged or odd records read without
// harm.

#include "../Island/AreaGLTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/FactionManager.h"
#include "Core/Math/Frustum.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const wchar_t* const SquidFile = L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua";
const wchar_t* const ShipFile = L"../Data/Objects/Airship.lua";
const char* const SquidStampPath = "../Data/Objects/IslandStamps/SquidShip.lua";

using Bytes = std::vector<uint8_t>;

// Lowest byte first, so 7 becomes 07 00 00 00. The cast to unsigned comes before the shift so that
// negative values give a defined result: -1 becomes four FF bytes.
void AddInt32(Bytes& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFFu));
}
// A wide string of ASCII text: the count of UTF-16 units, then the units.
void AddText(Bytes& bytes, const std::string& text)
{
    // "ab" gives 02 00 00 00 61 00 62 00. The count is of units, not bytes, so the text takes
    // twice that many bytes after it. The zero high byte is right for ASCII only.
    AddInt32(bytes, static_cast<int32_t>(text.size()));
    for (char c : text)
    {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
}
// A faction record whose relations are all inherited.
void AddFaction(Bytes& bytes, FactionType faction)
{
    // The record is the faction's number, the count of relations, then an index and a relation for
    // each: 8 + 8 * FactionCount bytes. With a number such as 99 only the first field is odd and
    // the rest stays well formed, so a refusal can only be due to the number.
    AddInt32(bytes, static_cast<int32_t>(faction));
    AddInt32(bytes, FactionCount);
    for (int32_t i = 0; i < FactionCount; ++i)
    {
        AddInt32(bytes, i);
        AddInt32(bytes, RelationInherit);
    }
}
// Copies just the bytes written so far, up to Tell(), so the size an archive was created with
// never shows in a comparison.
Bytes BytesOf(MemoryOutputArchive& archive)
{
    const unsigned char* data = archive.GetBuffer();
    return Bytes(data, data + archive.Tell());
}

// The order matters: it is the order in which the ship must register these at the end of its
// property list, and the order GoldenProperties writes them in. A change here needs the same
// change there.
const SerialProperty ShipProperties[] = {SerialProperty::ShipWaitingAtDock, SerialProperty::ShipAnchored,
                                         SerialProperty::SingleIslandStampRenderObject, SerialProperty::Faction,
                                         SerialProperty::ShipDockId};

// Gives each test a GL world with the game's object and physics data and one small ship definition
// of its own. The tests share the builders for ships and for expected bytes. A test compares what
// the ship writes with bytes put together by hand, or feeds bytes back and looks at the ship.
class AirshipArchiveTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        const std::string copy = "cp -r '" + TestSupport::RepoRoot() + "/Data/Objects' '" + TestSupport::RepoRoot() +
                                 "/Data/Physics' ../Data/";
        SetUpManagers(true, 320, 240);
        // A fatal failure inside the helper only leaves the helper, so it has to be asked for here
        // before going on.
        if (HasFatalFailure())
            return;
        // The copy has to come before Airship.lua is written below, or it would put the game's own
        // file back over the test's.
        ASSERT_EQ(0, std::system(copy.c_str()));
        // The faction manager is made before the world starts and goes after the world has ended,
        // so it outlives the ships that have a faction.
        FactionManager::Create();
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        // Replaces the copied definition with a bare one of 6 by 3 blocks. The three blocks
        // MakeDockedShip lays at x 0 to 2 fit inside it.
        WriteData("../Data/Objects/Airship.lua",
                  "objectType = \"Airship\"\nname = \"TestShip\"\nsimulateFakeMovement = false\n"
                  "maxBlocksX = 6\nmaxBlocksY = 3\n"
                  "physics = { objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"raster\", "
                  "cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
        // Tests that expect an empty log must not see messages from the setup.
        ClearErrorLog();
    }
    void TearDown() override
    {
        EndAreaWorld();
        // SetUp may have returned before the manager was created, so it is looked up first.
        if (FactionManager::Find())
            FactionManager::Destroy();
        RenderManagersTest::TearDown();
    }

    // Gives null both when the file makes no ship and when the world does not take it, so one
    // check is enough for the caller.
    Airship* MakeShip(const wchar_t* file, const Vector3& position = Vector3(0.0f, 0.0f, 0.0f))
    {
        Airship* ship = world->CreateObjectOfType<Airship>(file, &position, 0.0f);
        if (ship && !world->AddObject(ship))
            return nullptr;
        return ship;
    }
    // A held ship of a few blocks, of a side with a captain, waiting at dock 7.
    Airship* MakeDockedShip(const wchar_t* file)
    {
        Airship* ship = MakeShip(file, Vector3(3.0f, 5.0f, 0.0f));
        if (!ship)
            return nullptr;
        // Each value set here differs from that of a new ship, which is not anchored, not waiting,
        // Neutral and at dock -1. A property lost on the way through a save therefore shows.
        ship->SetAnchored(true);
        for (int32_t x = 0; x < 3; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetFaction(FactionType::Cultist);
        ship->SetDockId(7);
        ship->GetDockWait().SetWaiting(true);
        return ship;
    }
    // The ship's own properties, each after its tag, as an object record holds them.
    static Bytes OwnProperties(Airship& ship)
    {
        MemoryOutputArchive out(256);
        for (SerialProperty property : ShipProperties)
        {
            // SerializeProperty writes the value alone, so the tag is put in front of it here.
            out.WriteInt32(static_cast<int32_t>(property));
            ship.SerializeProperty(SaveKind_FullSave, out, property);
        }
        return BytesOf(out);
    }
    // The bytes of the ship's five properties, given the stamp part.
    static Bytes GoldenProperties(const Bytes& stampRecord)
    {
        Bytes bytes;
        // The tags are plain numbers, not SerialProperty names. OwnProperties would follow a
        // renumbered enumerator, but these would not, so a change that breaks old saves fails the
        // comparison.
        AddInt32(bytes, 32);
        bytes.push_back(1);
        AddInt32(bytes, 31);
        // Anchoring takes a whole int32, while the dock wait before it takes a single byte.
        AddInt32(bytes, 1);
        AddInt32(bytes, 29);
        bytes.insert(bytes.end(), stampRecord.begin(), stampRecord.end());
        AddInt32(bytes, 53);
        AddFaction(bytes, FactionType::Cultist);
        AddInt32(bytes, 30);
        AddInt32(bytes, 7);
        return bytes;
    }
    // The whole record of the ship.
    static Bytes Record(Airship& ship)
    {
        MemoryOutputArchive out(4096);
        ship.Serialize(out, SaveKind_FullSave);
        return BytesOf(out);
    }
    // Takes the ship out of the world and reads its record back as a new ship.
    Airship* Reload(Airship* ship, const Bytes& record)
    {
        // The old ship has to be gone before its record is read, since the new one comes back
        // under the saved id. The caller's pointer is dead after this, so anything needed from the
        // old ship must be read before the call.
        world->DestroyObject(ship);
        world->ProcessPendingDestruction();
        MemoryInputArchive in(record.data(), static_cast<int32_t>(record.size()));
        // The record's leading int32 is taken off here, because UnSerializeGameObjectT reads from
        // the field after it.
        EXPECT_EQ(0, in.ReadInt32());
        Airship* loaded = UnSerializeGameObjectT<Airship>(in, world);
        EXPECT_NE(nullptr, loaded) << ReadErrorLog();
        if (!loaded)
            return nullptr;
        EXPECT_TRUE(world->AddObject(loaded));
        // Comes after the ship is in the world. The captain is made here rather than read with the
        // ship, so without this call GetCaptain() would be null.
        loaded->PostLoad();
        return loaded;
    }
};

TEST_F(AirshipArchiveTest, TheShipsPropertiesFollowTheGridsInAFixedOrderAndEncoding)
{
    struct Case
    {
        const char* what;
        const wchar_t* file;
        bool stamp;
    };
    const Case cases[] = {{"drawn from blocks", ShipFile, false}, {"drawn from a stamp", SquidFile, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeDockedShip(c.file);
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        ASSERT_EQ(c.stamp, ship->GetStampRenderObject() != nullptr);
        // The bytes are dropped. The call is there for the full save it runs before the property
        // list is looked at.
        Record(*ship);
        const Vector<SerialProperty>& registered = ship->GetProperties();
        // Must stop the test on failure: the sizes are unsigned, so size() - 5 below would wrap
        // round for a shorter list.
        ASSERT_GE(registered.size(), 5u);
        // Only the last five are compared. With 12 registered these would be indices 7 to 11, and
        // whatever comes before them is left open.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(ShipProperties[i], registered[registered.size() - 5 + i]) << i;

        // A ship drawn from blocks has just the byte 0. The stamped one has the flag 1, the path
        // and a byte for not flipped: 1 + 4 + 2 * 42 + 1 = 90 bytes.
        Bytes stampRecord;
        stampRecord.push_back(c.stamp ? 1 : 0);
        if (c.stamp)
        {
            AddText(stampRecord, SquidStampPath);
            stampRecord.push_back(0);
        }
        EXPECT_EQ(GoldenProperties(stampRecord), OwnProperties(*ship));
        world->DestroyObject(ship);
        world->ProcessPendingDestruction();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AirshipArchiveTest, ASavedShipLoadsAndSavesTheSameBytes)
{
    for (const wchar_t* file : {ShipFile, SquidFile})
    {
        // Comparing the pointers is enough, as the list holds these same two constants.
        SCOPED_TRACE(file == ShipFile ? "drawn from blocks" : "drawn from a stamp");
        Airship* ship = MakeDockedShip(file);
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        // Read now because Reload destroys this ship.
        const bool stamp = ship->GetStampRenderObject() != nullptr;
        const int32_t cells = ship->GetBlockCellCount();
        const Bytes first = Record(*ship);
        Airship* loaded = Reload(ship, first);
        ASSERT_NE(nullptr, loaded);
        // Equal bytes show that nothing saved was lost. The checks after this cover what the bytes
        // do not show, such as the captain and the way the ship is drawn.
        EXPECT_EQ(first, Record(*loaded));
        EXPECT_TRUE(loaded->IsAnchored());
        EXPECT_TRUE(loaded->GetDockWait().IsWaiting());
        EXPECT_EQ(7, loaded->GetDockId());
        EXPECT_EQ(FactionType::Cultist, loaded->GetFaction().GetFactionId());
        EXPECT_NE(nullptr, loaded->GetCaptain()) << "the post-load makes the captain again";
        EXPECT_EQ(cells, loaded->GetBlockCellCount());
        EXPECT_EQ(stamp, loaded->GetStampRenderObject() != nullptr);
        // A ship has either batches of its own blocks or a stamp to draw, not both.
        EXPECT_EQ(stamp, loaded->GetForegroundBatches() == nullptr);
        if (stamp)
        {
            // The path could come back without its stamp having loaded, so both are checked.
            ASSERT_NE(nullptr, loaded->GetStampRenderObject()->GetStamp());
            EXPECT_EQ(NarrowToWide(SquidStampPath), loaded->GetStampRenderObject()->GetPath());
        }
        world->DestroyObject(loaded);
        world->ProcessPendingDestruction();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AirshipArchiveTest, DamagedOrOddRecordsLeaveTheShipAsItWas)
{
    Bytes unknownFaction;
    AddFaction(unknownFaction, static_cast<FactionType>(99));
    // The text claims 40 characters but one byte follows, so the read has to stop at the count.
    Bytes cutStamp = {1};
    AddInt32(cutStamp, 40);
    cutStamp.push_back('x');
    // Well formed to the end, so the archive reads on without a failure, but the path leads to no
    // stamp.
    Bytes missingStamp = {1};
    AddText(missingStamp, "../Data/Objects/IslandStamps/NoSuchStamp.lua");
    missingStamp.push_back(0);
    Bytes notOne;
    AddInt32(notOne, 2);

    struct Case
    {
        const char* what;
        SerialProperty property;
        Bytes bytes;
        bool loadFailed;  // the rest of the archive is not read
        bool batchesKept; // still drawn from its own blocks
        // Null means the log must stay empty, "" means the log is not looked at, and other text
        // must be found in it.
        const char* message;
    };
    // The bytes hold values only, with no tag. In {1, 0} and {7, 0} the first byte is already the
    // low byte of a valid value, so a reader that accepted half an int32 would show up as an
    // anchored ship or as dock 7.
    const Case cases[] = {
        {"anchoring cut short", SerialProperty::ShipAnchored, {1, 0}, false, true, nullptr},
        {"anchoring by a value other than 1", SerialProperty::ShipAnchored, notOne, false, true, nullptr},
        {"no dock wait byte", SerialProperty::ShipWaitingAtDock, {}, false, true, nullptr},
        {"dock id cut short", SerialProperty::ShipDockId, {7, 0}, false, true, nullptr},
        {"a faction that does not exist", SerialProperty::Faction, unknownFaction, true, true,
         "Faction: the saved faction 99 does not exist."},
        {"no stamp flag", SerialProperty::SingleIslandStampRenderObject, {}, false, true, nullptr},
        {"a stamp record cut short", SerialProperty::SingleIslandStampRenderObject, cutStamp, true, true,
         "Archive string of 40 characters is longer than the 1 bytes left."},
        {"a stamp path that gives no stamp", SerialProperty::SingleIslandStampRenderObject, missingStamp, false, false,
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // A new ship for each case, with nothing set on it, so the same defaults are expected
        // every time.
        Airship* ship = MakeShip(ShipFile);
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        ship->UnserializeProperty(in, c.property);
        // All four values are checked in each case, so a bad record of one property that disturbs
        // another is caught too.
        EXPECT_FALSE(ship->IsAnchored());
        EXPECT_FALSE(ship->GetDockWait().IsWaiting());
        EXPECT_EQ(-1, ship->GetDockId());
        EXPECT_EQ(FactionType::Neutral, ship->GetFaction().GetFactionId());
        EXPECT_EQ(c.loadFailed, ship->GetGridArchive().HasLoadFailed());
        EXPECT_EQ(c.batchesKept, ship->GetForegroundBatches() != nullptr);
        // With the missing stamp the ship still changes over: it has a stamp render object and no
        // batches, although there is no stamp to draw.
        EXPECT_EQ(c.batchesKept, ship->GetStampRenderObject() == nullptr);
        if (!c.message)
        {
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        }
        else if (*c.message)
        {
            EXPECT_TRUE(ErrorLogHas(c.message)) << ReadErrorLog();
        }
        // The ship still updates and queues its drawing.
        ship->Update(1.0f / 60.0f);
        ship->AddToRenderQueue(Frustum(), nullptr);
        world->DestroyObject(ship);
        world->ProcessPendingDestruction();
    }
}

// A saved world holding a ship whose record names a stamp it may not, or a side the game
// does not have, is refused whole by the load page's check and by the load, in words that
// say why; the world stays as it was and the named file is never read. A record cut inside
// the stamp is still cut short.
TEST_F(AirshipArchiveTest, ASavedWorldWhoseShipNamesAStampItMayNotIsRefusedWithWordsSayingSo)
{
    // The script creates this file when it runs, so the file's presence later would prove that a
    // named script was executed. One copy lies outside the data folder and one inside it.
    const std::string marker = Root() + "/ran.txt";
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n";
    WriteRootFile("Evil.lua", script);
    WriteData("../Data/Scripts/Marker.lua", script);
    Airship* ship = MakeDockedShip(SquidFile);
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    ASSERT_NE(nullptr, ship->GetStampRenderObject());
    MemoryOutputArchive out(1 << 16);
    world->WriteArchive(out, true);
    const Bytes bytes = BytesOf(out);
    // The world the files are loaded over holds another ship: the saved one's ids are free.
    world->DestroyObject(ship);
    world->ProcessPendingDestruction();
    // Has to stay the very same object through all the refusals below.
    Airship* standing = MakeDockedShip(ShipFile);
    ASSERT_NE(nullptr, standing) << ReadErrorLog();
    // The world as a full save writes it, to compare after each refusal.
    auto worldBytes = [this]() {
        MemoryOutputArchive now(1 << 16);
        world->WriteArchive(now, true);
        return BytesOf(now);
    };
    // Nothing updates the world between the cases, so a later save must give these bytes exactly.
    const Bytes before = worldBytes();

    // The saved stamp record (its tag, the flag, the path, not flipped) and the faction's.
    Bytes stampRecord;
    // The tag is part of what is searched for, which makes a chance match elsewhere in the save
    // less likely.
    AddInt32(stampRecord, static_cast<int32_t>(SerialProperty::SingleIslandStampRenderObject));
    stampRecord.push_back(1);
    AddText(stampRecord, SquidStampPath);
    stampRecord.push_back(0);
    Bytes factionRecord;
    AddInt32(factionRecord, static_cast<int32_t>(SerialProperty::Faction));
    AddFaction(factionRecord, FactionType::Cultist);
    // Gives the offset of a part that must occur exactly once. The second search starts one byte
    // after the first hit; a second match would leave it unclear which record the edit below
    // changes.
    auto at = [&bytes](const Bytes& part) {
        const auto found = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
        EXPECT_TRUE(found != bytes.end());
        EXPECT_TRUE(std::search(found + 1, bytes.end(), part.begin(), part.end()) == bytes.end());
        return static_cast<size_t>(found - bytes.begin());
    };
    const size_t stampAt = at(stampRecord);
    const size_t factionAt = at(factionRecord);
    // Works on a copy, so each case starts from the good save and differs from it in one place.
    // The new part may be longer or shorter than the old one.
    auto replaced = [&bytes](size_t where, size_t length, const Bytes& with) {
        Bytes changed(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(where));
        changed.insert(changed.end(), with.begin(), with.end());
        changed.insert(changed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(where + length), bytes.end());
        return changed;
    };
    // Only the path differs from the saved record and its count is written to match, so the
    // refusal can only come from the path.
    auto withStamp = [&](const std::string& path) {
        Bytes record;
        AddInt32(record, static_cast<int32_t>(SerialProperty::SingleIslandStampRenderObject));
        record.push_back(1);
        AddText(record, path);
        record.push_back(0);
        return replaced(stampAt, stampRecord.size(), record);
    };
    Bytes unknownFaction;
    AddInt32(unknownFaction, static_cast<int32_t>(SerialProperty::Faction));
    AddFaction(unknownFaction, static_cast<FactionType>(99));
    // Starts with the quote that closes the path in the message.
    const std::string outside = "', which lies outside the data folder's island stamps.";

    struct Case
    {
        std::string what;
        Bytes file;
        std::string words;
    };
    // The climbing path begins with the stamps folder but leads to ../Evil.lua, so looking at its
    // beginning alone would accept it. The cut file ends 12 bytes into the stamp record: 4 of tag,
    // 1 of flag, 4 of count and 3 of text, which is halfway through the path's second character.
    const Case cases[] = {
        {"an absolute stamp", withStamp(Root() + "/Evil.lua"),
         "a ship in it names the island stamp '" + Root() + "/Evil.lua" + outside},
        {"a stamp climbing out", withStamp("../Data/Objects/IslandStamps/../../../Evil.lua"),
         "a ship in it names the island stamp '../Data/Objects/IslandStamps/../../../Evil.lua" + outside},
        {"a script of the data as the stamp", withStamp("../Data/Scripts/Marker.lua"),
         "a ship in it names the island stamp '../Data/Scripts/Marker.lua" + outside},
        {"an object file that is no stamp", withStamp("../Data/Objects/Airship.lua"),
         "a ship in it names the island stamp '../Data/Objects/Airship.lua" + outside},
        {"a side the game does not have", replaced(factionAt, factionRecord.size(), unknownFaction),
         "an object record is damaged."},
        {"a file cut inside the stamp's path",
         Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stampAt + 12)),
         "an object record is cut short."},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Root() + "/ship" + std::to_string(index++) + ".bin";
        // Saves are read from compressed files, so the changed bytes are compressed again. The
        // damage then lies in the records and not in the file around them.
        ASSERT_TRUE(
            CompressBufferToFile(NarrowToWide(path).c_str(), c.file.data(), static_cast<int32_t>(c.file.size())));
        const std::string expected = "Error loading file " + path + ": " + c.words;
        ClearErrorLog();
        EXPECT_FALSE(world->CheckSave(NarrowToWide(path)));
        EXPECT_EQ(1, ErrorLogCount(expected)) << ReadErrorLog();
        // Cleared again so that the count of 1 below belongs to the load and not to the check
        // before it.
        ClearErrorLog();
        EXPECT_FALSE(world->Load(NarrowToWide(path)));
        EXPECT_EQ(1, ErrorLogCount(expected)) << ReadErrorLog();
        // The same pointer under the same id shows that the ship was not destroyed and built anew.
        EXPECT_EQ(standing, world->FindObjectById(standing->GetId()));
        EXPECT_TRUE(before == worldBytes()) << "the world is not as it was";
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));
    }
}
} // namespace

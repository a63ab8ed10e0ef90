// The docks and their ship cache in a game world on a GL context: the docks' chunk and a
// cache file byte for byte, storing, loading, renaming and deleting ships, the slots and
// dock ids, the dock checks, an empty hull, damaged chunks, and the write of an active ship
// that goes.

#include "../GameObject/Island/AreaGLTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/FactionManager.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Drives the dock manager inside a live area whose dock covers a corner, with small ships of three
// blocks placed in the dock or away from it. Tests register, store, fetch, exchange and delete
// ships, then compare the records in memory, the cache file of each slot and the chunk that Save
// writes. Expected bytes are put together by the small Add helpers and set against what is read
// back from disk. A destroyed ship leaves the world only when pending destruction is processed, so
// tests do that before they look for it by its slot.
const wchar_t* const ShipFile = L"../Data/Objects/Airship.lua";
using Bytes = std::vector<uint8_t>;

// Lowest byte first, whatever the machine's own order: 54 becomes 36 00 00 00 in hex. The shift is
// done on the unsigned value, so -1 gives four FF bytes.
void AddInt32(Bytes& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFFu));
}
void AddFloat(Bytes& bytes, float value)
{
    // The bit pattern is copied, not the value converted, so the float is compared exactly.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    AddInt32(bytes, static_cast<int32_t>(bits));
}
// The length counts characters, not bytes, and each character takes two bytes with the high one
// zero, so this suits plain ASCII only. "Gull" gives 4 + 8 = 12 bytes.
void AddText(Bytes& bytes, const std::string& text)
{
    AddInt32(bytes, static_cast<int32_t>(text.size()));
    for (char c : text)
    {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
}
Bytes BytesOf(MemoryOutputArchive& archive)
{
    // Tell marks the end of what was written; the buffer itself may be larger.
    return Bytes(archive.GetBuffer(), archive.GetBuffer() + archive.Tell());
}
Bytes FileBytes(const std::wstring& path)
{
    std::string text;
    Platform::ReadWholeFile(path, 1 << 26, text);
    return Bytes(text.begin(), text.end());
}

class DockManagerTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        const std::string copy = "cp -r '" + TestSupport::RepoRoot() + "/Data/Objects' ../Data/";
        SetUpManagers(true, 320, 240);
        // A failed ASSERT inside a called function only leaves that function, so SetUp has to ask
        // before it goes on.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(0, std::system(copy.c_str()));
        FactionManager::Create();
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        // Written after the folder is copied, so that this definition wins over a copied file of
        // the same name.
        WriteData("../Data/Objects/Airship.lua",
                  "objectType = \"Airship\"\nname = \"TestShip\"\nsimulateFakeMovement = false\n"
                  "maxBlocksX = 6\nmaxBlocksY = 3\n"
                  "physics = { objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"raster\", "
                  "cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
        const Vector3 origin;
        area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        ASSERT_NE(nullptr, area);
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = 64;
        descriptor.m_worldMaxTilesY = 64;
        area->InitFromDescriptor(descriptor);
        // The dock: cells (0, 0) to (10, 10).
        area->SetDockArea(IntVector2(0, 0), IntVector2(10, 10));
        world->SetCurrentArea(area);
        DockManager::Create();
        docks = DockManager::GetInstance();
        docks->SetWorld(world);
        docks->Init();
        // Messages from the setup are dropped, so that tests can demand an exact or empty log.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp stopped early. The docks are shut down while the
        // world they were given still exists.
        if (docks)
        {
            docks->Shutdown();
            DockManager::Destroy();
        }
        if (world)
            world->SetCurrentArea(nullptr);
        EndAreaWorld();
        if (FactionManager::Find())
            FactionManager::Destroy();
        RenderManagersTest::TearDown();
    }

    // A point of the world relative to the dock's corner cell.
    Vector3 At(float x, float y) const
    {
        // Measured from the centre of cell (0, 0), so the default offset of (3, 3) in MakeShip
        // lies well inside the dock.
        return area->GetCellCentre(IntVector2(0, 0)) + area->GetCollisionOffset() + Vector3(x, y, 0.0f);
    }
    // A ship of three blocks at the position (relative to the dock's corner; in the dock by
    // default).
    Airship* MakeShip(const Vector3& offset = Vector3(3.0f, 3.0f, 0.0f), const wchar_t* name = L"Swift")
    {
        const Vector3 position = At(offset.x, offset.y);
        Airship* ship = world->CreateObjectOfType<Airship>(ShipFile, &position, 0.0f);
        // The ship joins the world before it gets its blocks, and callers get null if either step
        // fails.
        if (!ship || !world->AddObject(ship))
            return nullptr;
        for (int32_t x = 0; x < 3; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetName(name);
        return ship;
    }
    // Tests that fetch a ship from its slot call this first, because the fetched ship is placed at
    // this point.
    void MakeSpawnPoint(const Vector3& offset)
    {
        const Vector3 position = At(offset.x, offset.y);
        GameObject* point = world->CreateObject(L"../Data/Objects/Spawnpoint.lua", &position, 0.0f);
        ASSERT_NE(nullptr, point);
        point->SetName(L"LeftDockSpawnPoint");
        ASSERT_TRUE(world->AddObject(point));
    }
    // Destroys the ship and lets the world delete it.
    void RemoveShip(Airship* ship)
    {
        world->DestroyObject(ship);
        // The ship's pointer is dead after this, so callers take what they still need, such as its
        // id, beforehand.
        world->ProcessPendingDestruction();
    }
    std::wstring PathOf(int32_t slot) const { return docks->GetShipCacheDir() + DockManager::CacheFileName(slot); }
    Bytes Chunk()
    {
        // The chunk carries the contents of the cache files too, so it grows with the ships
        // stored.
        MemoryOutputArchive out(1024);
        docks->Save(out);
        return BytesOf(out);
    }

    DockManager* docks = nullptr;
};
} // namespace

TEST_F(DockManagerTest, AFreshManagerSavesTheEmptyChunk)
{
    Bytes expected;
    AddInt32(expected, 54);
    AddInt32(expected, 0);
    AddInt32(expected, 0);
    expected.push_back(0);
    AddInt32(expected, -1);
    AddInt32(expected, -1);
    AddFloat(expected, 0.0f);
    AddFloat(expected, 0.0f);
    AddFloat(expected, 0.0f);
    AddInt32(expected, -1);
    // The number of cache files that follow, here none. The chunk ends with it, 41 bytes long.
    AddInt32(expected, 0);
    EXPECT_EQ(expected, Chunk());
    // SaveEmpty needs no manager, yet must give the same bytes as a manager without ships.
    MemoryOutputArchive empty(64);
    DockManager::SaveEmpty(empty);
    EXPECT_EQ(expected, BytesOf(empty));
    EXPECT_NE(std::wstring::npos, docks->GetShipCacheDir().find(L"ShipCache"));
}

TEST_F(DockManagerTest, AStoredShipIsWrittenToItsSlotsFileAndComesBackFromTheCache)
{
    Airship* ship = MakeShip();
    ASSERT_NE(nullptr, ship);
    // StoreShip takes no ship: it finds the one lying in the dock and gives it the name passed in.
    ASSERT_EQ(DockStatus_Ok, docks->StoreShip(L"Gull"));
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    const DockShipRecord record = docks->GetShipRecords().front();
    EXPECT_EQ(0, record.slot);
    EXPECT_EQ(0, record.dockId);
    EXPECT_TRUE(record.isActive);
    EXPECT_EQ(std::wstring(L"Gull"), record.name);
    EXPECT_EQ(ship->GetId(), docks->GetActiveShipId());
    EXPECT_EQ(1, docks->GetNextSlotHint());
    EXPECT_EQ(1, docks->GetNextDockId());

    // The header, then the object record: tag 0, the id, the serialize id and the file.
    const Bytes file = FileBytes(PathOf(0));
    Bytes header;
    // The header is 4 + 12 + 4 + 1 = 21 bytes: the version, the name, a number and a single byte.
    // The record's tag and the ship's id bring the compared part to 29.
    AddInt32(header, 43);
    AddText(header, "Gull");
    AddInt32(header, 0);
    header.push_back(1);
    AddInt32(header, 0);
    AddInt32(header, ship->GetId());
    // Must stop the test on failure: the comparison below would otherwise step past the end of a
    // short file.
    ASSERT_GT(file.size(), header.size());
    EXPECT_EQ(header, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(header.size())));
    Bytes end;
    AddInt32(end, 1);
    EXPECT_EQ(end, Bytes(file.end() - 4, file.end()));
    // No temporary file is left beside it.
    EXPECT_FALSE(Platform::FileExists(PathOf(0) + L".tmp"));

    // Out of the world, the ship lives only in its file: the slot loads it anew.
    MakeSpawnPoint(Vector3(40.0f, 20.0f, 0.0f));
    // Taken now, because the ship is deleted in the next line.
    const GameObjectId oldId = ship->GetId();
    RemoveShip(ship);
    ASSERT_EQ(nullptr, docks->FindShipBySlot(0));
    ASSERT_EQ(DockStatus_Ok, docks->LoadShipBySlot(0));
    Airship* loaded = docks->FindShipBySlot(0);
    ASSERT_NE(nullptr, loaded);
    // Loading makes a new object with a new id, and the active ship id has to follow it, while the
    // dock id stays 0.
    EXPECT_NE(oldId, loaded->GetId());
    EXPECT_EQ(std::wstring(L"Gull"), loaded->GetName());
    EXPECT_EQ(0, loaded->GetDockId());
    EXPECT_EQ(loaded->GetId(), docks->GetActiveShipId());
    EXPECT_TRUE(loaded->GetDockWait().IsWaiting());
    // Left of the spawn point by half its width.
    const AABB box = loaded->GetWorldAABB();
    // The spawn point stands at x = 40, so the right edge of the ship's box touches it.
    EXPECT_NEAR(At(40.0f, 0.0f).x, box.max.x, 0.01f);
    EXPECT_EQ(3, loaded->GetBlockCellCount());
    // A ship by dock id comes from the cache too.
    EXPECT_EQ(nullptr, docks->LoadShipByDockId(5));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(DockManagerTest, SaveAndLoadReproduceTheCacheFilesByteForByte)
{
    Airship* first = MakeShip(Vector3(3.0f, 3.0f, 0.0f), L"One");
    // RegisterShip answers 0 when the ship's file is written. Other tests here show 1 when no slot
    // is free and -1 when the write fails.
    ASSERT_EQ(0, docks->RegisterShip(first, true));
    Airship* second = MakeShip(Vector3(30.0f, 30.0f, 0.0f), L"Two");
    ASSERT_EQ(0, docks->RegisterShip(second, true));
    ParkedShipInfo parked;
    parked.areaCoords = IntVector2(2, 3);
    parked.position = Vector3(1.5f, 2.5f, 0.0f);
    parked.dockId = 1;
    docks->SetParkedShip(parked);
    // Copies of both files are taken now, as StartNewGame deletes the files along with the
    // records.
    const Bytes one = FileBytes(PathOf(0));
    const Bytes two = FileBytes(PathOf(1));
    const Bytes chunk = Chunk();

    docks->StartNewGame();
    EXPECT_FALSE(Platform::FileExists(PathOf(0)));
    EXPECT_TRUE(docks->GetShipRecords().empty());

    MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
    // The leading number is read off by the caller; Load expects the archive to stand just behind
    // it.
    ASSERT_EQ(54, in.ReadInt32());
    ASSERT_TRUE(docks->Load(in));
    // Load has to use up the chunk exactly, with no byte left over.
    EXPECT_EQ(static_cast<int32_t>(chunk.size()), in.Tell());
    // The files were deleted above, so equal bytes can only have come out of the chunk.
    EXPECT_EQ(one, FileBytes(PathOf(0)));
    EXPECT_EQ(two, FileBytes(PathOf(1)));
    ASSERT_EQ(2u, docks->GetShipRecords().size());
    // Rebuilt in slot order, every one active as written.
    EXPECT_EQ(std::wstring(L"One"), docks->GetShipRecords()[0].name);
    EXPECT_EQ(1, docks->GetShipRecords()[1].slot);
    EXPECT_TRUE(docks->GetShipRecords()[0].isActive && docks->GetShipRecords()[1].isActive);
    // Dock ids 0 and 1 were given out before saving, and the count goes on from there after
    // loading.
    EXPECT_EQ(2, docks->GetNextDockId());
    EXPECT_EQ(IntVector2(2, 3), docks->GetParkedShip().areaCoords);
    // Saving once more gives the same chunk, so nothing was lost or changed on the way through
    // Load.
    EXPECT_EQ(chunk, Chunk());
}

TEST_F(DockManagerTest, RenamingChangesOnlyTheNameInTheHeader)
{
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    const Bytes before = FileBytes(PathOf(0));
    docks->RenameShip(L"Albatross", 0);
    const Bytes after = FileBytes(PathOf(0));
    EXPECT_EQ(std::wstring(L"Albatross"), ship->GetName());
    EXPECT_EQ(std::wstring(L"Albatross"), docks->GetShipRecords().front().name);
    // "Swift" (5 units) became "Albatross" (9 units): 8 more bytes, the rest unchanged.
    const size_t headBefore = 4 + 4 + 10;
    // Version, length, then two bytes per character: the name ends at byte 18 for "Swift" and at
    // byte 26 for "Albatross". Everything behind those points must match.
    const size_t headAfter = 4 + 4 + 18;
    ASSERT_EQ(before.size() + 8, after.size());
    EXPECT_EQ(Bytes(before.begin() + headBefore, before.end()), Bytes(after.begin() + headAfter, after.end()));
    Bytes name;
    AddText(name, "Albatross");
    // Bytes 4 to 26 hold the new length and the new characters.
    EXPECT_EQ(name, Bytes(after.begin() + 4, after.begin() + headAfter));

    // Slot 7 has no record. The log must hold this one message, so the valid rename above has to
    // stay silent as well.
    docks->RenameShip(L"Nobody", 7);
    EXPECT_EQ(std::vector<std::string>{"Invalid slot id when renaming ship: 7"}, ErrorLogMessages());
}

TEST_F(DockManagerTest, SlotsAreReusedButDockIdsNeverAndTenShipsFillTheDocks)
{
    std::vector<Airship*> ships;
    for (int32_t i = 0; i < DockManager::SlotCount; ++i)
    {
        // Eight units apart and starting at x = 20, so the ships lie beside the dock and clear of
        // each other.
        ships.push_back(MakeShip(Vector3(20.0f + 8.0f * static_cast<float>(i), 30.0f, 0.0f)));
        ASSERT_EQ(0, docks->RegisterShip(ships.back(), true)) << i;
    }
    EXPECT_EQ(DockManager::NoFreeSlot, docks->FindFreeSlot());
    // An eleventh ship gets a dock id but no record, and nothing is written for it.
    Airship* extra = MakeShip(Vector3(20.0f, 60.0f, 0.0f));
    EXPECT_EQ(1, docks->RegisterShip(extra, true));
    // The first ten ships took dock ids 0 to 9.
    EXPECT_EQ(10, extra->GetDockId());
    EXPECT_EQ(10u, docks->GetShipRecords().size());
    // A registered ship is still written into its own slot.
    ships[3]->SetName(L"Renamed");
    // A ship that already has a slot needs no free one, so this works with full docks and also
    // brings the record's name up to date.
    EXPECT_EQ(0, docks->RegisterShip(ships[3], true));
    EXPECT_EQ(std::wstring(L"Renamed"), docks->FindRecordBySlot(3)->name);

    // Slot 0 freed: the next new ship takes it, with a fresh dock id.
    EXPECT_EQ(0, docks->DestroyShip(0));
    // DestroyShip also destroys the ship in the world, which is deleted only here.
    world->ProcessPendingDestruction();
    EXPECT_FALSE(Platform::FileExists(PathOf(0)));
    Airship* newcomer = MakeShip(Vector3(20.0f, 80.0f, 0.0f));
    ASSERT_EQ(0, docks->RegisterShip(newcomer, true));
    EXPECT_EQ(0, docks->FindRecordBySlot(0)->slot);
    // Id 10 went to the extra ship even though it got no record, and the freed id 0 is not handed
    // out again.
    EXPECT_EQ(11, newcomer->GetDockId());
}

TEST_F(DockManagerTest, DeletingTheLastShipIsRefused)
{
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    // With a single record left, the refusal comes before anything is touched: both record and
    // file remain.
    EXPECT_EQ(DockStatus_LastShip, docks->DeleteShipFile(0));
    EXPECT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_TRUE(Platform::FileExists(PathOf(0)));
    // A record whose file is missing still goes, answering -1.
    Airship* other = MakeShip(Vector3(30.0f, 30.0f, 0.0f));
    // A second record is needed here, or the rule about the last ship would refuse the deletion
    // below.
    ASSERT_EQ(0, docks->RegisterShip(other, true));
    Platform::RemoveFile(PathOf(1));
    EXPECT_EQ(-1, docks->DeleteShipFile(1));
    EXPECT_EQ(1u, docks->GetShipRecords().size());
}

TEST_F(DockManagerTest, TheDockChecksAnswerAsTheyShould)
{
    // How many ships lie in the dock, how many the caller allows, and the status that has to come
    // back.
    struct Case
    {
        int ships;
        uint32_t maxShips;
        int32_t expected;
    };
    // A maximum of 0 asks for an empty dock, so any ship in it is in the way. A maximum of 1 asks
    // for exactly one: none gives NoShip and two give TooManyShips. Two ships with two allowed fit
    // neither question and give Unexpected.
    const Case cases[] = {
        {0, 0, DockStatus_Ok},       {0, 1, DockStatus_NoShip},       {1, 0, DockStatus_ShipInDock},
        {1, 1, DockStatus_Ok},       {2, 1, DockStatus_TooManyShips}, {2, 0, DockStatus_ShipInDock},
        {2, 2, DockStatus_Unexpected},
    };
    for (const Case& c : cases)
    {
        std::vector<Airship*> made;
        for (int i = 0; i < c.ships; ++i)
            made.push_back(MakeShip(Vector3(2.0f + 3.0f * static_cast<float>(i), 3.0f, 0.0f)));
        EXPECT_EQ(c.expected, docks->GetDockStatus(c.maxShips, true)) << c.ships << " ships, " << c.maxShips;
        // Each case has to start with an empty dock, or its ships would add to those of the next
        // one.
        for (Airship* ship : made)
            RemoveShip(ship);
    }
    // Storing or exchanging with nothing in the dock stores nothing.
    EXPECT_EQ(DockStatus_NoShip, docks->StoreShip(L"Ghost"));
    EXPECT_EQ(DockStatus_NoShip, docks->ExchangeShip(0));
    // A refused exchange must not leave its mark set, because fetching with a ship in the dock is
    // let through during an exchange.
    EXPECT_FALSE(docks->IsExchangeInProgress());
    EXPECT_TRUE(docks->GetShipRecords().empty());
    // Fetching while a ship lies in the dock is refused outside an exchange.
    Airship* docked = MakeShip();
    // Slot 0 holds no record at this point, yet the answer is about the ship in the dock.
    EXPECT_EQ(DockStatus_ShipInDock, docks->LoadShipBySlot(0));
    (void)docked;
}

TEST_F(DockManagerTest, ExchangingStoresTheDockedShipAndFetchesTheOther)
{
    MakeSpawnPoint(Vector3(40.0f, 20.0f, 0.0f));
    Airship* far = MakeShip(Vector3(50.0f, 50.0f, 0.0f), L"Far");
    ASSERT_EQ(0, docks->RegisterShip(far, true));
    // The far ship now exists only in the file of slot 0, so the exchange has to load it from
    // there.
    RemoveShip(far);
    Airship* near = MakeShip(Vector3(3.0f, 3.0f, 0.0f), L"Near");
    // The near ship was not registered before: the exchange itself finds it in the dock and stores
    // it in the next free slot, 1.
    EXPECT_EQ(DockStatus_Ok, docks->ExchangeShip(0));
    // The stored ship leaves the world here; until then it could still be found by its slot.
    world->ProcessPendingDestruction();
    ASSERT_EQ(2u, docks->GetShipRecords().size());
    EXPECT_TRUE(Platform::FileExists(PathOf(1)));
    Airship* fetched = docks->FindShipBySlot(0);
    ASSERT_NE(nullptr, fetched);
    EXPECT_EQ(std::wstring(L"Far"), fetched->GetName());
    EXPECT_EQ(nullptr, docks->FindShipBySlot(1));
    EXPECT_EQ(fetched->GetId(), docks->GetActiveShipId());
    (void)near;
}

TEST_F(DockManagerTest, AnEmptyHullIsNeverWrittenAndLeavesNoActiveShip)
{
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    Airship* other = MakeShip(Vector3(30.0f, 30.0f, 0.0f));
    ASSERT_EQ(0, docks->RegisterShip(other, true));
    // The other ship was registered last, so the first is made active explicitly: the test is
    // about losing the active one.
    docks->SetActiveShip(ship);
    // Shot to pieces: the ship's last block goes, the ship with it, and with them its
    // record and file.
    for (int32_t x = 0; x < 3; ++x)
        ship->SetBlockInstance(IntVector2(x, 0), BlockInstance());
    ASSERT_TRUE(ship->IsEmpty());
    // Losing its last block may already have destroyed the ship, and it should not be destroyed
    // twice. The pointer stays valid until the pending destruction below.
    if (!ship->IsDestroyed())
        world->DestroyObject(ship);
    world->ProcessPendingDestruction();
    EXPECT_EQ(nullptr, docks->FindShipBySlot(0));
    EXPECT_FALSE(Platform::FileExists(PathOf(0)));
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(1, docks->GetShipRecords().front().slot);
    // The remaining ship does not take over: there is no active ship, and its record is not marked
    // as active either.
    EXPECT_EQ(-1, docks->GetActiveShipId());
    EXPECT_FALSE(docks->GetShipRecords().front().isActive);
}

TEST_F(DockManagerTest, TheActiveShipIsWrittenAsItGoesButNotIntoTheNextGamesCache)
{
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    // Only the ship object knows the new name so far; the record learns it when the active ship is
    // written on leaving the world.
    ship->SetName(L"Changed");
    RemoveShip(ship);
    EXPECT_EQ(std::wstring(L"Changed"), docks->GetShipRecords().front().name);

    // Game A's ship is live when game B starts: B's cache holds a ship of the same dock id.
    Airship* shipA = MakeShip(Vector3(3.0f, 3.0f, 0.0f), L"ShipOfA");
    docks->SetActiveShip(nullptr);
    ClearErrorLog();
    ASSERT_EQ(0, docks->RegisterShip(shipA, true));
    // Saved while the ship of game A is registered; loaded again below, this chunk plays the part
    // of game B's save.
    const Bytes chunk = Chunk();
    // Clears the records and files but leaves the ship itself in the world, which is the situation
    // under test.
    docks->StartNewGame();
    MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
    ASSERT_EQ(54, in.ReadInt32());
    ASSERT_TRUE(docks->Load(in));
    const Bytes fileOfB = FileBytes(PathOf(0));
    // Unlike the first ship above, this one must leave the world without its file being written
    // again.
    RemoveShip(shipA);
    EXPECT_EQ(fileOfB, FileBytes(PathOf(0)));
}

TEST_F(DockManagerTest, ACacheFileOfAnotherVersionStillLoads)
{
    MakeSpawnPoint(Vector3(40.0f, 20.0f, 0.0f));
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    RemoveShip(ship);
    Bytes file = FileBytes(PathOf(0));
    // The version is stored lowest byte first, so changing this byte alone turns 43 into 42.
    file[0] = 42;
    TestSupport::WriteFileBytes(Platform::ToOsPath(PathOf(0)), std::string(file.begin(), file.end()));
    ClearErrorLog();
    EXPECT_EQ(DockStatus_Ok, docks->LoadShipBySlot(0));
    EXPECT_NE(nullptr, docks->FindShipBySlot(0));
    // The other version is reported once, but it does not stop the ship from being loaded.
    ASSERT_EQ(1u, ErrorLogMessages().size());
    EXPECT_NE(std::string::npos, ErrorLogMessages()[0].find("The archive that we're loading is version 42.  The "
                                                             "current version is 43."));
    // No spawn point: reported.
    Airship* loaded = docks->FindShipBySlot(0);
    ClearErrorLog();
    EXPECT_EQ(-1, docks->PlaceShipAtDockSpawnPoint(nullptr));
    EXPECT_EQ(std::vector<std::string>{"Cannot find a dock spawn point"}, ErrorLogMessages());
    (void)loaded;
}

TEST_F(DockManagerTest, DamagedChunksAreRefusedAndLeaveTheCacheAlone)
{
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    // The file as it must still be after each refused chunk.
    const Bytes kept = FileBytes(PathOf(0));
    // Builds what Load reads, so the leading number is left out. The count is passed apart from
    // the entries, so that a chunk can claim more files than it holds.
    auto chunkWith = [](uint32_t count, const std::vector<std::pair<std::string, int32_t>>& entries) {
        Bytes bytes;
        AddInt32(bytes, 0);
        AddInt32(bytes, 0);
        bytes.push_back(0);
        AddInt32(bytes, -1);
        AddInt32(bytes, -1);
        AddFloat(bytes, 0.0f);
        AddFloat(bytes, 0.0f);
        AddFloat(bytes, 0.0f);
        AddInt32(bytes, -1);
        AddInt32(bytes, static_cast<int32_t>(count));
        for (const auto& entry : entries)
        {
            AddText(bytes, entry.first);
            AddInt32(bytes, entry.second);
            // At most 16 bytes are written whatever size is claimed: the huge entry announces
            // 2,147,483,632 bytes but brings 16, and a negative size brings none.
            for (int32_t i = 0; i < entry.second && i < 16; ++i)
                bytes.push_back(7);
        }
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // Slots run from 0 to 9, so savedship_10.dock is just past the end. The last case stops after
    // five bytes, inside the second number.
    const Case cases[] = {
        {"another name", chunkWith(1, {{"notes.txt", 4}})},
        {"slot ten", chunkWith(1, {{"savedship_10.dock", 4}})},
        {"a folder", chunkWith(1, {{"../savedship_0.dock", 4}})},
        {"a negative size", chunkWith(1, {{"savedship_0.dock", -5}})},
        {"a huge size", chunkWith(1, {{"savedship_0.dock", 0x7FFFFFF0}})},
        {"a slot twice", chunkWith(2, {{"savedship_1.dock", 4}, {"savedship_1.dock", 4}})},
        {"more than ten", chunkWith(11, {})},
        {"cut short", Bytes(5, 0)},
    };
    for (const Case& c : cases)
    {
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_FALSE(docks->Load(in)) << c.what;
        // Nothing may be replaced before the whole chunk has been checked: in the case of the slot
        // given twice, the first entry is good on its own and still must not be applied.
        EXPECT_EQ(kept, FileBytes(PathOf(0))) << c.what;
        EXPECT_EQ(1u, docks->GetShipRecords().size()) << c.what;
    }
    // A whole chunk of a good file name is taken.
    const Bytes good = chunkWith(1, {{"savedship_4.dock", 3}});
    MemoryInputArchive in(good.data(), static_cast<int32_t>(good.size()));
    EXPECT_TRUE(docks->Load(in));
    // An accepted chunk replaces the whole cache, so the old ship's file in slot 0 goes.
    EXPECT_FALSE(Platform::FileExists(PathOf(0)));
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(4, docks->GetShipRecords().front().slot);
}

// A ship's name no player gives (200,000 characters) refuses its file's header: its ship
// is not loaded.
TEST_F(DockManagerTest, AShipNameFarLongerThanAnyGivenRefusesItsFile)
{
    MakeSpawnPoint(Vector3(40.0f, 20.0f, 0.0f));
    Airship* ship = MakeShip();
    ASSERT_NE(nullptr, ship);
    ASSERT_EQ(DockStatus_Ok, docks->StoreShip(L"Gull"));
    RemoveShip(ship);
    // Read only after the ship has gone, since an active ship is written once more as it leaves
    // the world.
    Bytes file = FileBytes(PathOf(0));
    Bytes name;
    AddText(name, "Gull");
    Bytes longName;
    AddText(longName, std::string(200000, 'g'));
    // The name begins at byte 4, behind the version. If it were elsewhere, the replacement below
    // would cut into other data.
    ASSERT_TRUE(std::equal(name.begin(), name.end(), file.begin() + 4));
    file.erase(file.begin() + 4, file.begin() + 4 + static_cast<std::ptrdiff_t>(name.size()));
    // The long name takes 4 + 400,000 bytes, all of them present, so the header is refused for the
    // length and not for missing data.
    file.insert(file.begin() + 4, longName.begin(), longName.end());
    TestSupport::WriteFileBytes(Platform::ToOsPath(PathOf(0)), std::string(file.begin(), file.end()));

    MemoryInputArchive header(file.data(), static_cast<int32_t>(file.size()));
    ShipCacheHeader read;
    ClearErrorLog();
    // The header is tried on its own first, then through the loading of the slot, which has to
    // pass the refusal on.
    EXPECT_FALSE(DockManager::ReadHeader(header, read));
    EXPECT_TRUE(read.name.empty());
    EXPECT_EQ(1, ErrorLogCount("The saved ship's name is 200000 characters long (at most 4096).")) << ReadErrorLog();

    ClearErrorLog();
    EXPECT_NE(DockStatus_Ok, docks->LoadShipBySlot(0));
    EXPECT_EQ(nullptr, docks->FindShipBySlot(0));
    EXPECT_EQ(1, ErrorLogCount("The saved ship's name is 200000 characters long (at most 4096).")) << ReadErrorLog();
}

// Returning to the ship puts the player at the ship's last control panel; without panels at
// the ship itself; without an active ship nowhere.
TEST_F(DockManagerTest, TheReturnToTheShipAimsAtItsLastControlPanel)
{
    Vector3 target;
    // No ship is active yet, so there is nowhere to return to.
    EXPECT_FALSE(docks->GetReturnPosition(target));
    Airship* ship = MakeShip();
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    // Without panels the target is the ship's own position.
    ASSERT_TRUE(docks->GetReturnPosition(target));
    EXPECT_EQ(ship->GetPosition().x, target.x);
    EXPECT_EQ(ship->GetPosition().y, target.y);

    WriteData("../Data/Objects/TestPanel.lua",
              "objectType = \"ShipControlPanel\"\nname = \"Panel\"\nnumCellsX = 1\nnumCellsY = 1\n"
              "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n"
              "anchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
    // The blocks fill only row 0; the grid has to grow first so that the panels' cells in row 1
    // exist.
    ship->ExpandToInclude(IntVector2(0, 0), IntVector2(3, 2));
    std::vector<PlaceableObject*> panels;
    // Two panels at different x, so that the last one can be told from the first.
    for (int32_t x : {0, 2})
    {
        PlaceableObject* panel =
            world->CreateObjectOfType<PlaceableObject>(L"../Data/Objects/TestPanel.lua", nullptr, 0.0f);
        ASSERT_NE(nullptr, panel) << ReadErrorLog();
        panel->PlaceOnGrid(IntVector2(x, 1), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        panels.push_back(panel);
    }
    ASSERT_TRUE(docks->GetReturnPosition(target));
    // The last panel of the ship's list wins.
    Vector3 last;
    // Slots can be empty, so null entries are skipped and the last panel found is kept. The panels
    // are the only objects this test places on the ship.
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
        if (placeable)
            last = placeable->GetPosition();
    EXPECT_EQ(last.x, target.x);
    EXPECT_EQ(last.y, target.y);
    // Rules out that the target is still the ship's own position, the answer given before there
    // were panels.
    EXPECT_NE(ship->GetPosition().x, target.x);
}

// A ship parked in another area comes back from its cache file by its dock id: put into the
// world, neither placed nor made active.
TEST_F(DockManagerTest, AShipIsLoadedByItsDockIdFromTheCache)
{
    Airship* ship = MakeShip(Vector3(30.0f, 30.0f, 0.0f), L"Parked");
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    RemoveShip(ship);
    // Cleared so that the check below would notice if loading by dock id made the ship active.
    docks->SetActiveShipId(-1);
    Airship* loaded = docks->LoadShipByDockId(0);
    ASSERT_NE(nullptr, loaded);
    // Found by its id, so the loaded ship has really been added to the world.
    EXPECT_EQ(loaded, world->GetObjectAs<Airship>(loaded->GetId(), true));
    EXPECT_EQ(std::wstring(L"Parked"), loaded->GetName());
    EXPECT_EQ(3, loaded->GetBlockCellCount());
    EXPECT_EQ(-1, docks->GetActiveShipId());
    // A ship fetched by its slot is waiting at this point, as the storing test shows; one loaded
    // by its dock id is not.
    EXPECT_FALSE(loaded->GetDockWait().IsWaiting());
    EXPECT_EQ(nullptr, docks->LoadShipByDockId(1));
}

TEST_F(DockManagerTest, ACacheFileThatCannotBeWrittenIsReportedAndLeavesNoTemporaryFile)
{
    Airship* ship = MakeShip();
    ASSERT_NE(nullptr, ship);
    // A folder where slot 0's file belongs: the rename over it fails.
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(PathOf(0)));
    ship->SetName(L"Gull");
    // The file is written under a temporary name and then renamed, so the failure comes at the
    // last step and the temporary file has to be cleared away.
    EXPECT_EQ(-1, docks->RegisterShip(ship, true));
    // The record stays; the ship is not made active without its file.
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(0, docks->GetShipRecords().front().slot);
    EXPECT_EQ(-1, docks->GetActiveShipId());
    EXPECT_FALSE(Platform::FileExists(PathOf(0) + L".tmp"));
    EXPECT_EQ(1, ErrorLogCount("Couldn't write ship cache: '" + WideToUtf8(PathOf(0)) + "'")) << ReadErrorLog();
    // rmdir removes only an empty folder, so this also shows that nothing was written into it.
    EXPECT_EQ(0, std::system(("rmdir '" + Platform::ToOsPath(PathOf(0)) + "'").c_str()));
}

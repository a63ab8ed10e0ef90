// Spawn points: the object they create, where and under which id, the game's own player
// spawn point, and what a save keeps of them.

#include "GameObjectTestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Spawnpoint.h"

#include <cstring>

namespace
{
// Each test starts from a world with physics running and holding the game's real spawn point and
// player files, copied from the repository into the test's own folder. The tests spawn a point
// from such a file or from a small one written on the spot, call SpawnObject on it, and compare
// the result with the point's place, the world's id counter and the error log. The save test
// instead checks the point's archive byte by byte and then reads it back into a second point.
class SpawnpointTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // Found from the working directory, before the test moves into its own folder.
        m_repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the setup would carry on with a half-built fixture.
        if (HasFatalFailure())
            return;
        StartPhysicsWithCharacters(m_repoRoot);
        // The game's own spawn point and player files.
        CopyGameFile("Data/Objects/Spawnpoint.lua");
        CopyGameFile("Data/Objects/Characters/Player.lua");
        MakeWorld();
    }

    // Keeps the relative path the same on both sides, so that the "../Data/..." names used by the
    // tests and by the copied files lead to the copies.
    void CopyGameFile(const std::string& relative)
    {
        WriteRootFile(relative, TestSupport::ReadFileBytes(m_repoRoot + "/" + relative));
    }

    std::string m_repoRoot;
};
} // namespace

TEST_F(SpawnpointTest, ThePlayerSpawnPointCreatesThePlayerAtItsPlaceWithTheNextId)
{
    const Vector3 where(12.0f, -3.5f, 0.0f);
    Spawnpoint* point = Spawn<Spawnpoint>(L"../Data/Objects/Spawnpoint.lua", where);
    ASSERT_NE(nullptr, point) << ReadErrorLog();
    // Turned only after the point exists, so the 0.5 expected of the player below shows that
    // SpawnObject reads the point's current rotation.
    point->SetRotation(0.5f);
    EXPECT_EQ(L"PlayerSpawnPoint", point->GetNameString());
    EXPECT_EQ(point, world->FindAnyObjectByName(L"PlayerSpawnPoint"));

    // Read after the point is in place, so the difference of one below counts the player alone.
    const GameObjectId nextId = world->GetNextId();
    GameObject* spawned = point->SpawnObject();
    ASSERT_NE(nullptr, spawned) << ReadErrorLog();
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(spawned);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(nextId, player->GetId());
    EXPECT_EQ(nextId + 1, world->GetNextId());
    EXPECT_EQ(L"../Data/Objects/Characters/Player.lua", player->GetObjectFile());
    EXPECT_NEAR(12.0f, player->GetPosition().x, 1e-4f);
    EXPECT_NEAR(-3.5f, player->GetPosition().y, 1e-4f);
    EXPECT_NEAR(0.5f, player->GetRotation(), 1e-4f);
    EXPECT_EQ(nullptr, world->FindObjectById(player->GetId())) << "the caller adds it";

    ASSERT_TRUE(world->AddObject(player));
    ASSERT_EQ(1u, world->GetPlayers().size());
    EXPECT_EQ(player, world->GetPlayers().front());
    EXPECT_EQ(1u, world->GetCreatures().size());
    // The player falls under its own gravity like any body once the world steps.
    player->SetApplyGravity(true);
    // Ten steps of 1/30 s make a third of a second of falling; physics moves the bodies before the
    // world updates its objects.
    for (int i = 0; i < 10; ++i)
    {
        Box2DManager::GetInstance()->Update(1.0f / 30.0f);
        world->Update(1.0f / 30.0f);
    }
    EXPECT_LT(player->GetPosition().y, -3.5f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SpawnpointTest, AnUnknownSpawnFileGivesNothingAndKeepsTheIdCounter)
{
    // The named spawn file is never written, so creating the object fails after the point itself
    // has loaded properly.
    WriteData("../Data/Objects/Nowhere.lua", "objectType = 'Spawnpoint'\nname = 'Nowhere'\nspawn = '../Data/Objects/Missing.lua'\n");
    Spawnpoint* point = Spawn<Spawnpoint>(L"../Data/Objects/Nowhere.lua");
    ASSERT_NE(nullptr, point);
    const GameObjectId nextId = world->GetNextId();
    EXPECT_EQ(nullptr, point->SpawnObject());
    EXPECT_EQ(nextId, world->GetNextId());

    // A point file without "spawn" reports it and spawns nothing.
    ClearErrorLog();
    WriteData("../Data/Objects/Blank.lua", "objectType = 'Spawnpoint'\nname = 'Blank'\n");
    Spawnpoint* blank = Spawn<Spawnpoint>(L"../Data/Objects/Blank.lua");
    ASSERT_NE(nullptr, blank);
    EXPECT_TRUE(blank->GetSpawnFile().empty());
    EXPECT_EQ(nullptr, blank->SpawnObject());
    // Exactly one report for loading the point, asking for its file and trying to spawn; the log
    // was cleared first, so nothing from the missing file counts here.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting string")) << ReadErrorLog();
}

TEST_F(SpawnpointTest, ASavedPointKeepsPositionAndRotationExactlyAndTakesTheRestFromItsFile)
{
    // Neither 0.1 nor 1/3 is exact in binary, and 1e-40 is a subnormal float, so rounding through
    // text or flushing to zero would show.
    Spawnpoint* point = Spawn<Spawnpoint>(L"../Data/Objects/Spawnpoint.lua", Vector3(0.1f, -7.25f, 1e-40f));
    ASSERT_NE(nullptr, point);
    point->SetRotation(1.0f / 3.0f);

    MemoryOutputArchive out(256);
    point->Serialize(out, SaveKind_FullSave);
    // Header, then SpawnPoint (position, rotation), Basic, end.
    MemoryOutputArchive expected(256);
    expected.WriteInt32(0);
    expected.WriteInt32(point->GetId());
    expected.WriteWString(point->GetSerializeId());
    expected.WriteWString(L"../Data/Objects/Spawnpoint.lua");
    expected.WriteWString(L"PlayerSpawnPoint");
    expected.WriteInt8(0);
    expected.WriteInt32(50);
    expected.WriteVector3(Vector3(0.1f, -7.25f, 1e-40f));
    expected.WriteFloat(1.0f / 3.0f);
    expected.WriteInt32(5);
    expected.WriteInt32(1);
    // Sizes must agree before the bytes are compared, or memcmp could run past the end of the
    // shorter buffer.
    ASSERT_EQ(expected.Size(), out.Size());
    EXPECT_EQ(0, std::memcmp(expected.GetBuffer(), out.GetBuffer(), static_cast<size_t>(out.Size())));

    // Read back into a fresh point of the same file: the properties follow the header.
    GameObject* fresh = world->CreateObject(L"../Data/Objects/Spawnpoint.lua", nullptr, 0.0f);
    Spawnpoint* loaded = dynamic_cast<Spawnpoint*>(fresh);
    ASSERT_NE(nullptr, loaded);
    MemoryInputArchive in(out.GetBuffer(), out.Size());
    // These six reads step over the header in the order it was written: two integers, three
    // strings and a byte. Unserialize then starts at the value 50.
    in.ReadInt32();
    in.ReadInt32();
    std::wstring skip;
    in.ReadWString(skip);
    in.ReadWString(skip);
    in.ReadWString(skip);
    in.ReadInt8();
    loaded->Unserialize(in);
    EXPECT_EQ(0.1f, loaded->GetPosition().x);
    EXPECT_EQ(-7.25f, loaded->GetPosition().y);
    EXPECT_EQ(1e-40f, loaded->GetPosition().z);
    EXPECT_EQ(1.0f / 3.0f, loaded->GetRotation());
    // The archive holds no spawn path, so this one can only come from the object file.
    EXPECT_EQ(L"../Data/Objects/Characters/Player.lua", loaded->GetSpawnFile());
    // This point was never added to the world, so the test has to shut it down and delete it
    // itself.
    loaded->Uninitialize();
    delete loaded;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Island stamps from their object files: sprites placed by position and scale, the box
// that ignores the scale, snapping to a grid's cells, the background sprite that outlives
// Uninitialize, and the position as the only saved property.

#include "GridTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

#include <memory>

namespace
{
// Non-fatal checks, so one call reports every component that differs.
void ExpectVector(const Vector3& expected, const Vector3& actual, const std::string& what = "")
{
    EXPECT_FLOAT_EQ(expected.x, actual.x) << what;
    EXPECT_FLOAT_EQ(expected.y, actual.y) << what;
    EXPECT_FLOAT_EQ(expected.z, actual.z) << what;
}

const wchar_t* const StampFile = L"../Data/Objects/IslandStamps/SmallIsland.lua";

class IslandStampObjectTest : public GridWorldTest
{
protected:
    // The fixture keeps ownership: the returned pointer stays valid until TearDown, and tests must
    // not delete it.
    IslandStamp* MakeStamp(const Vector3& position)
    {
        IslandStamp* stamp = gameWorld->CreateObjectOfType<IslandStamp>(StampFile, &position, 0.0f);
        EXPECT_NE(nullptr, stamp);
        if (stamp)
            stamps.push_back(std::unique_ptr<IslandStamp, void (*)(IslandStamp*)>(stamp, &Destroy));
        return stamp;
    }
    // Static so that its address can serve as the deleter in stamps; a plain delete would skip
    // Uninitialize.
    static void Destroy(IslandStamp* stamp)
    {
        stamp->Uninitialize();
        delete stamp;
    }
    // The stamps go first, because the base class deletes the world they were created in.
    void TearDown() override
    {
        stamps.clear();
        GridWorldTest::TearDown();
    }

    std::vector<std::unique_ptr<IslandStamp, void (*)(IslandStamp*)>> stamps;
};

TEST_F(IslandStampObjectTest, SpritesFollowPositionAndScaleWhileTheBoxIgnoresTheScale)
{
    IslandStamp* stamp = MakeStamp(Vector3(10.0f, 20.0f, 3.0f));
    ASSERT_NE(nullptr, stamp);
    ASSERT_NE(nullptr, stamp->GetSprite());
    ASSERT_NE(nullptr, stamp->GetBackgroundSprite());
    ASSERT_TRUE(stamp->HasCollisionPicture());
    ExpectVector(Vector3(10.0f, 20.0f, 3.0f), stamp->GetSprite()->GetPosition());
    ExpectVector(Vector3(10.0f, 20.0f, 1.0f), stamp->GetBackgroundSprite()->GetPosition(), "the background lies behind");

    // The box is centred on the position: 10 - 64 = -54 and 10 + 64 = 74 across, 20 - 32 = -12 and
    // 20 + 32 = 52 up, and flat at the stamp's z.
    const AABB before = stamp->GetAABB();
    ExpectVector(Vector3(-54.0f, -12.0f, 3.0f), before.min);
    ExpectVector(Vector3(74.0f, 52.0f, 3.0f), before.max);
    // Mirroring shows up only in the sprite's matrix: m[0] carries the x scale and m[12] the x
    // position, while the box must stay as it was.
    stamp->SetScale(Vector3(-1.0f, 1.0f, 1.0f));
    stamp->SetFlipped(true);
    const AABB flipped = stamp->GetAABB();
    ExpectVector(before.min, flipped.min);
    ExpectVector(before.max, flipped.max);
    const Matrix44& world = stamp->GetSprite()->GetQuad()->GetWorldMatrixRef();
    EXPECT_FLOAT_EQ(-1.0f, world.m[0]);
    EXPECT_FLOAT_EQ(10.0f, world.m[12]);

    // Rotation is refused with a log entry, and the stored angle stays 0.
    stamp->SetRotation(1.0f);
    EXPECT_TRUE(ErrorLogHas("This function hasn't been implemented"));
    EXPECT_FLOAT_EQ(0.0f, stamp->GetRotation());
}

TEST_F(IslandStampObjectTest, SnappingMovesTheCornerOntoACellCorner)
{
    // A grid whose minimum corner is the origin; snapping aligns with the cells' squares
    // whether or not the collision offset shifts their bodies.
    BlockGridObject* grid = MakeBareGrid(256, 128, false);
    const Vector3 corner = grid->GetWorldBounds().min;
    struct Case
    {
        Vector3 position;
        Vector3 snapped;
    };
    // Positions are relative to the grid's corner. The stamp's half size is 64 x 32 whole cells,
    // so aligning its corner rounds its position too: 10.3 - 64 = -53.7 goes to -54, which puts
    // the position at 10.0.
    const Case cases[] = {
        {Vector3(10.3f, 5.0f, 0.0f), Vector3(10.0f, 5.0f, 0.0f)},
        {Vector3(10.0f, 5.0f, 2.0f), Vector3(10.0f, 5.0f, 2.0f)},
        {Vector3(-3.75f, 7.9f, 0.0f), Vector3(-4.0f, 8.0f, 0.0f)},
    };
    // The second offset has half-cell parts, so a snap that took it into account would miss the
    // expected whole numbers.
    for (const Vector3& offset : {Vector3(0.0f, 0.0f, 0.0f), Vector3(-2.5f, 0.5f, 0.0f)})
    {
        grid->SetCollisionOffset(offset);
        for (const Case& c : cases)
        {
            IslandStamp* stamp = MakeStamp(corner + c.position);
            ASSERT_NE(nullptr, stamp);
            IslandStamp::SnapToGrid(*grid, *stamp);
            // Back to the corner's frame; the subtraction can cost precision, hence the tolerance.
            // The z must come through untouched.
            const Vector3 moved = stamp->GetPosition() - corner;
            EXPECT_NEAR(c.snapped.x, moved.x, 1e-4f) << c.position.x << " offset " << offset.x;
            EXPECT_NEAR(c.snapped.y, moved.y, 1e-4f) << c.position.y << " offset " << offset.x;
            EXPECT_FLOAT_EQ(c.position.z, stamp->GetPosition().z);
        }
    }
}

TEST_F(IslandStampObjectTest, UninitialisingKeepsTheBackgroundUntilDeletion)
{
    IslandStamp* stamp = MakeStamp(Vector3());
    ASSERT_NE(nullptr, stamp);
    // Destroy calls Uninitialize again at TearDown, so a stamp has to stand a second call.
    stamp->Uninitialize();
    EXPECT_EQ(nullptr, stamp->GetSprite());
    EXPECT_NE(nullptr, stamp->GetBackgroundSprite());
    EXPECT_FALSE(stamp->GetAABB().IsValid()) << "without its art the stamp has the empty box";
}

TEST_F(IslandStampObjectTest, OnlyThePositionIsSaved)
{
    IslandStamp* stamp = MakeStamp(Vector3(1.5f, -2.0f, 0.25f));
    ASSERT_NE(nullptr, stamp);
    MemoryOutputArchive out(64);
    stamp->Serialize(out, SaveKind_FullSave);
    ASSERT_GT(out.Size(), 0);

    IslandStamp* copy = MakeStamp(Vector3());
    ASSERT_NE(nullptr, copy);
    MemoryInputArchive in(out.GetBuffer(), out.Size());
    // This value comes ahead of the header and has to be consumed before
    // ReadSerializedObjectHeader.
    ASSERT_EQ(0, in.ReadInt32());
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(in, header);
    EXPECT_EQ(StampFile, header.objectFile);
    // The tag is read here, since UnserializeProperty takes just the value after it. The end tag
    // following directly proves that no other property was written.
    ASSERT_EQ(static_cast<int32_t>(SerialProperty::Position), in.ReadInt32());
    copy->UnserializeProperty(in, SerialProperty::Position);
    EXPECT_EQ(static_cast<int32_t>(SerialProperty::GameObjectEnd), in.ReadInt32());
    ExpectVector(Vector3(1.5f, -2.0f, 0.25f), copy->GetPosition());
    ExpectVector(Vector3(1.5f, -2.0f, 0.25f), copy->GetSprite()->GetPosition());

    // Done last, because the input archive reads from the buffer of the archive written to here.
    copy->SerializeProperty(SaveKind_FullSave, out, SerialProperty::Velocity);
    EXPECT_TRUE(ErrorLogHas("Trying to serialize unknown property Velocity")) << ReadErrorLog();
}

TEST_F(IslandStampObjectTest, AStampWithoutArtSaysSo)
{
    // With no sprite entries in its file the stamp is still created, and both failures are logged.
    // It is not in stamps, so the test frees it by hand.
    WriteText("Bare.lua", "objectType = \"IslandStamp\"\nname = \"Bare\"\n");
    const Vector3 origin;
    IslandStamp* stamp = gameWorld->CreateObjectOfType<IslandStamp>(WidePath("Bare.lua"), &origin, 0.0f);
    ASSERT_NE(nullptr, stamp);
    EXPECT_TRUE(ErrorLogHas("Could not create sprite."));
    EXPECT_TRUE(ErrorLogHas("Could not create background sprite."));
    EXPECT_FALSE(stamp->GetAABB().IsValid());
    stamp->Uninitialize();
    delete stamp;
}
} // namespace

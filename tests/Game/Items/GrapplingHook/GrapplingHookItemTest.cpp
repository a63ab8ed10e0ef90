// The grappling hook's rope in a world of block grids: a throw that strikes nothing hangs at
// its range, the spring never pushes, reeling's rate and limits, the rope resting slack
// near the ground, wrapping around a block corner and unwrapping, and a sweep that starts
// at the block never wrapping.

#include "CharacterWorldFixture.h"

#include "Game/Items/GrapplingHook/CableNode.h"
#include "Game/Items/GrapplingHook/CableSegment.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Render/Sprite.h"

#include <cmath>
#include <memory>

class GrapplingHookItemTest : public CharacterWorldTest
{
protected:
    std::unique_ptr<GrapplingHookItem> MakeHook(float latchRange, float throwRange)
    {
        std::unique_ptr<GrapplingHookItem> hook(ENGINE_NEW GrapplingHookItem(L"GrapplingGun", InventorySetupInfo()));
        GrapplingHookSetupInfo setup;
        setup.latchRange = latchRange;
        setup.throwRange = throwRange;
        hook->ApplySetupInfo(setup);
        return hook;
    }

    // The rope's corner nodes: every node but the hand and the hook.
    static int WrapNodes(const GrapplingHookItem& hook) { return hook.GetNodeCount() - 2; }
};

TEST_F(GrapplingHookItemTest, AThrowStraightUpThatStrikesNothingHangsAtItsRangeBelowTheHand)
{
    Character* user = SpawnCharacter(Vector3(200.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, user);
    std::unique_ptr<GrapplingHookItem> hook = MakeHook(50.0f, 20.0f);
    hook->SetCharacterAnchorOffset(Vector3(0.0f, 10.0f, 0.0f));
    user->GetController()->SetAimTarget(Vector3(0.0f, 100.0f, 0.0f));
    user->SetVelocity(Vector3());
    hook->Throw(user);
    ASSERT_EQ(GrapplingHook_Flying, hook->GetState());
    ASSERT_EQ(2, hook->GetNodeCount());
    ASSERT_EQ(1, hook->GetSegmentCount());

    float highest = -1e9f;
    for (int i = 0; i < 10 * 60; ++i)
    {
        hook->Update(Dt);
        highest = std::max(highest, hook->GetHookPosition().y);
        ASSERT_TRUE(hook->GetHookPosition().IsFinite());
    }
    EXPECT_EQ(GrapplingHook_Flying, hook->GetState()) << "still out, until the next press";
    EXPECT_LE(highest, 10.0f + 20.0f + 1e-3f) << "never beyond the throw range";
    EXPECT_NEAR(0.0f, hook->GetHookPosition().x, 0.05f);
    EXPECT_NEAR(10.0f - 20.0f, hook->GetHookPosition().y, 0.1f) << "hanging below the hand";

    // The next press lets go.
    hook->Use(user, gameWorld);
    EXPECT_EQ(GrapplingHook_Held, hook->GetState());
    EXPECT_EQ(0, hook->GetNodeCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GrapplingHookItemTest, TheSpringPullsWhenStretchedAndNeverPushes)
{
    struct Case
    {
        float current, rope, speedAlongPull;
        float force;
    };
    // latchRange 48: stiffness 1000 + 9000 * 47/49, damping 10 + 90 * 47/49; / (48 + 2).
    std::unique_ptr<GrapplingHookItem> hook = MakeHook(48.0f, 48.0f);
    const float k = hook->GetStiffness();
    const float c = hook->GetDamping();
    EXPECT_NEAR(1000.0f + 9000.0f * 47.0f / 49.0f, k, 1e-2f);
    EXPECT_NEAR(10.0f + 90.0f * 47.0f / 49.0f, c, 1e-3f);
    const Case cases[] = {
        {30.0f, 20.0f, 0.0f, 10.0f * k / 50.0f},
        {30.0f, 20.0f, 2.0f, 10.0f * k / 50.0f - 2.0f * c},
        {10.0f, 40.0f, 0.0f, 0.0f},   // slack by 30: no push
        {20.0f, 20.0f, -5.0f, 5.0f * c}, // moving away from the hook at the rest length: pulled back
        {20.0f, 20.0f, 5.0f, 0.0f},   // moving toward the hook: nothing
    };
    for (const Case& test : cases)
        EXPECT_NEAR(test.force,
                    GrapplingHookItem::SpringForce(test.current, test.rope, 48.0f, k, c, test.speedAlongPull), 1e-2f)
            << test.current << " " << test.rope << " " << test.speedAlongPull;
    // The ends of the latch range's scale.
    std::unique_ptr<GrapplingHookItem> shortest = MakeHook(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(1000.0f, shortest->GetStiffness());
    EXPECT_FLOAT_EQ(10.0f, shortest->GetDamping());
    std::unique_ptr<GrapplingHookItem> longest = MakeHook(50.0f, 50.0f);
    EXPECT_FLOAT_EQ(10000.0f, longest->GetStiffness());
    EXPECT_FLOAT_EQ(100.0f, longest->GetDamping());
}

TEST_F(GrapplingHookItemTest, ReelingRunsAtFiftyPerSecondCappedPerUpdateAndClamped)
{
    BlockGridObject* island = MakeIsland({"##########"}, Vector3(-5.0f, 20.0f, 0.0f));
    Character* user = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(island && user);
    std::unique_ptr<GrapplingHookItem> hook = MakeHook(30.0f, 30.0f);
    const Vector3 at = user->GetPosition() + Vector3(0.0f, 12.0f, 0.0f);
    hook->Latch(at, island, island->GetId(), user);
    ASSERT_TRUE(hook->IsLatched());
    ASSERT_TRUE(hook->IsGroundedGrace()) << "a fresh latch rests slack";
    EXPECT_NEAR(12.0f, hook->GetRopeLength(), 1e-3f);

    struct Step
    {
        float direction, dt;
        float ropeAfter;
    };
    const Step steps[] = {
        {-1.0f, 0.1f, 12.0f - 5.0f}, // 50 per second, from the rope's real length
        {1.0f, 10.0f, 22.0f},        // at most 15 in one update
        {1.0f, 10.0f, 30.0f},        // up to the latch range
        {-1.0f, 1.0f, 15.0f},
        {-1.0f, 1.0f, 0.0f},
        {-1.0f, 1.0f, -2.0f},        // never below -2
    };
    for (const Step& step : steps)
    {
        hook->ReelRope(step.direction, step.dt);
        EXPECT_NEAR(step.ropeAfter, hook->GetRopeLength(), 1e-3f) << step.direction << " " << step.dt;
        EXPECT_FALSE(hook->IsGroundedGrace()) << "reeling clears the grace";
    }
}

TEST_F(GrapplingHookItemTest, TheRopeRestsSlackOnTheGroundAndAQuarterSecondAfter)
{
    BlockGridObject* island = MakeIsland({"##########"}, Vector3(-5.0f, 20.0f, 0.0f));
    BlockGridObject* ground = MakeIsland({"##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_TRUE(island && ground);
    Character* user = SpawnCharacter(CellTop(ground, 5, 0));
    ASSERT_NE(nullptr, user);
    Frames(10);
    ASSERT_EQ(CharacterState_OnGround, user->GetMovementState());
    std::unique_ptr<GrapplingHookItem> hook = MakeHook(30.0f, 30.0f);
    hook->Latch(user->GetPosition() + Vector3(0.0f, 15.0f, 0.0f), island, island->GetId(), user);
    hook->SetReleaseLocked(false);

    // On the ground: grace, and the rope rests at the latch range.
    EXPECT_TRUE(hook->UpdateGroundedGrace(Dt));
    hook->Update(Dt);
    EXPECT_FLOAT_EQ(30.0f, hook->GetRopeLength());

    // Off the ground: the grace lasts a quarter of a second.
    user->EnterFallingState();
    ASSERT_NE(CharacterState_OnGround, user->GetMovementState());
    ASSERT_NE(CharacterState_FreeFlying, user->GetMovementState());
    float held = 0.0f;
    while (hook->UpdateGroundedGrace(0.05f) && held < 1.0f)
        held += 0.05f;
    EXPECT_NEAR(0.25f, held, 0.051f);
    EXPECT_FALSE(hook->IsGroundedGrace()) << "a jump may let go now";
    user->SetGrapplingHook(nullptr);
}

TEST_F(GrapplingHookItemTest, SwingingPastABlockCornerWrapsTheRopeThereAndSwingingBackUnwraps)
{
    // One block, the world square (0..1, 0..1); the hook holds far to its upper right.
    BlockGridObject* block = MakeIsland({"#"}, Vector3(0.0f, 0.0f, 0.0f));
    BlockGridObject* holder = MakeIsland({"#"}, Vector3(6.0f, 6.0f, 0.0f));
    Character* user = SpawnCharacter(Vector3(-30.0f, 20.0f, 0.0f));
    ASSERT_TRUE(block && holder && user);
    const Vector3 blockMin = CellCorner(block, 0, 0);
    std::unique_ptr<GrapplingHookItem> hook = MakeHook(50.0f, 50.0f);
    const Vector3 hookPoint = blockMin + Vector3(6.0f, 3.3f, 0.0f);
    hook->SetCharacterAnchorOffset(blockMin + Vector3(-3.0f, 3.0f, 0.0f));
    hook->Latch(hookPoint, holder, holder->GetId(), user);
    hook->Update(Dt);
    hook->Update(Dt);
    ASSERT_TRUE(hook->IsLatched());
    ASSERT_EQ(0, WrapNodes(*hook));

    // The hand swings down past the block's corner: one node, 0.15 out from a corner.
    hook->SetCharacterAnchorOffset(blockMin + Vector3(-3.0f, -3.0f, 0.0f));
    hook->Update(Dt);
    ASSERT_EQ(1, WrapNodes(*hook));
    ASSERT_EQ(2, hook->GetSegmentCount());
    const Vector3 wrap = hook->GetNode(1)->position;
    bool nearCorner = false;
    for (float cx : {0.0f, 1.0f})
        for (float cy : {0.0f, 1.0f})
        {
            const Vector3 corner = blockMin + Vector3(cx, cy, 0.0f);
            const Vector3 out((cx - 0.5f) * 2.0f * 0.15f, (cy - 0.5f) * 2.0f * 0.15f, 0.0f);
            nearCorner = nearCorner || ((wrap - (corner + out)).Length() < 1e-3f);
        }
    EXPECT_TRUE(nearCorner) << wrap.x << ", " << wrap.y;
    EXPECT_EQ(block, hook->GetNode(1)->GetAttachedObject(gameWorld)) << "held by the block's grid";
    // What the rope holds by now is the first attached node's object: the corner's grid.
    EXPECT_EQ(block, hook->GetLatchedObject());

    // Back up: the rope straightens past the corner and the node goes.
    hook->SetCharacterAnchorOffset(blockMin + Vector3(-3.0f, 3.0f, 0.0f));
    hook->Update(Dt);
    EXPECT_EQ(0, WrapNodes(*hook));
    EXPECT_EQ(1, hook->GetSegmentCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GrapplingHookItemTest, ASweepThatMeetsTheBlockAtItsStartNeverWrapsAndAZeroSegmentStaysFinite)
{
    BlockGridObject* block = MakeIsland({"#"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, block);
    const Vector3 blockMin = CellCorner(block, 0, 0);
    CableNode a, b;
    a.previousPosition = blockMin + Vector3(-0.05f, 0.52f, 0.0f);
    a.position = blockMin + Vector3(-0.05f, 0.5f, 0.0f);
    b.previousPosition = b.position = blockMin + Vector3(5.0f, 0.5f, 0.0f);
    CableSegment segment;
    segment.Take(nullptr, &a, &b);
    Vector3 wrapPoint;
    BlockGridObject* grid = nullptr;
    EXPECT_FALSE(segment.RayCastBlockGrids(wrapPoint, grid));
    EXPECT_EQ(nullptr, grid);

    // Away from the block the same sweep wraps.
    a.previousPosition = blockMin + Vector3(-3.0f, 3.0f, 0.0f);
    a.position = blockMin + Vector3(-3.0f, -3.0f, 0.0f);
    b.previousPosition = b.position = blockMin + Vector3(6.0f, 3.3f, 0.0f);
    EXPECT_TRUE(segment.RayCastBlockGrids(wrapPoint, grid));
    EXPECT_EQ(block, grid);

    // Both ends at one place (the first update of a throw): the quad keeps its last shape.
    segment.UpdateGeometry();
    b.position = a.position;
    segment.UpdateGeometry();
    EXPECT_FALSE(segment.isNew);
    EXPECT_FLOAT_EQ(0.0f, segment.GetLength());
    if (segment.sprite)
    {
        AABB box;
        segment.sprite->GetBoundingBox(box);
        EXPECT_TRUE(box.min.IsFinite() && box.max.IsFinite());
    }
}

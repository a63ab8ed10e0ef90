// The giant squid's hunter on a fake world: what it sees (a target at exactly the sight
// range is seen), where it swims around the goal band, how it turns back from each edge
// of the area, how a hit or taming changes its mind, and the box it strikes at when the
// player flies a ship.

#include "../../GameObject/Ship/ShipComponentStandIns.h"
#include "GiantSquidFixture.h"

#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"

#include <cmath>

namespace
{
class NormalSquidAITest : public GiantSquidWorldTest
{
protected:
    static NormalSquidAI* AIOf(const GiantSquid* squid)
    {
        return squid ? dynamic_cast<NormalSquidAI*>(squid->GetAI()) : nullptr;
    }
};
} // namespace

// Sight reaches exactly maxSightRange (150): a target right at it is seen, a hair farther
// is not.
TEST_F(NormalSquidAITest, ATargetAtExactlyTheSightRangeIsSeen)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    Character* player = SpawnCharacter(Vector3(0.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && player);
    NormalSquidAI* ai = AIOf(squid);
    ASSERT_NE(nullptr, ai);
    ai->OnDamaged(From(player));
    EXPECT_EQ(SquidBehaviorState_Attacking, ai->GetState());
    EXPECT_EQ(player->GetId(), ai->GetTargetId());
    ai->RefreshTarget();
    const Vector3 point = ai->GetTargetPoint();
    // The squid straight left of the target point, 150 away (exact in floats).
    squid->SetPosition(Vector3(std::floor(point.x) - 150.0f, point.y, 0.0f));
    player->SetPosition(player->GetPosition() + Vector3(std::floor(point.x) - point.x, 0.0f, 0.0f));
    ai->RefreshTarget();
    ASSERT_EQ(150.0f, ai->GetTargetPoint().x - squid->GetPosition().x);
    struct Case
    {
        float range;
        bool seen;
    };
    const Case cases[] = {{150.0f, true}, {149.99f, false}, {200.0f, true}, {10.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.seen, ai->CanSeeTarget(c.range)) << c.range;
}

// With weight 0 a squid nearer than minGoalAttackDist (1) moves straight away from its
// target, one farther than maxGoalAttackDist (10) straight towards it; in between it picks
// at random. Each pick sets a new move time in [changeMoveMinTime, changeMoveMaxTime].
TEST_F(NormalSquidAITest, TheGoalBandDecidesWhereTheSquidSwims)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    Character* player = SpawnCharacter(Vector3(0.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && player);
    NormalSquidAI* ai = AIOf(squid);
    ai->OnDamaged(From(player));
    ai->RefreshTarget();
    const Vector3 point = ai->GetTargetPoint();
    struct Case
    {
        float distance;
        float expectedX; // 0: random
    };
    const Case cases[] = {{0.5f, -1.0f}, {20.0f, 1.0f}, {5.0f, 0.0f}};
    for (const Case& c : cases)
    {
        // The target lies to the right of the squid.
        squid->SetPosition(point - Vector3(c.distance, 0.0f, 0.0f));
        ai->SetMoveChangeTimer(0.0f);
        ai->PickMoveDirection(0.1f, true, 0.0f);
        const Vector3 dir = squid->GetMoveDirection();
        EXPECT_NEAR(1.0f, dir.Length(), 0.001f) << c.distance;
        if (c.expectedX != 0.0f)
        {
            EXPECT_NEAR(c.expectedX, dir.x, 0.001f) << c.distance;
        }
        EXPECT_GE(ai->GetMoveChangeTimer(), 3.0f);
        EXPECT_LE(ai->GetMoveChangeTimer(), 8.0f);
        // While the timer runs nothing changes.
        squid->SetMoveDirection(Vector3(0.0f, 1.0f, 0.0f));
        ai->PickMoveDirection(0.1f, true, 0.0f);
        EXPECT_EQ(1.0f, squid->GetMoveDirection().y);
    }
}

// A squid whose reach (its box's diagonal plus boundaryTurnAroundDist) crosses the edge it
// heads for turns back on that axis; heading away, or well inside, it keeps its way.
TEST_F(NormalSquidAITest, KeepInAreaTurnsBackFromEachEdge)
{
    WorldArea* area = MakeArea(200, 200);
    ASSERT_NE(nullptr, area);
    GiantSquid* squid = SpawnSquid(Vector3(100.0f, 100.0f, 0.0f));
    ASSERT_NE(nullptr, squid);
    NormalSquidAI* ai = AIOf(squid);
    const AABB bounds = area->GetBoundsWithBorder();
    const Vector3 middle = (bounds.min + bounds.max) * 0.5f;
    const AABB box = squid->GetAABB();
    const float reach = (box.max - box.min).Length() + 10.0f;
    const Vector3 centreOffset = (box.min + box.max) * 0.5f - squid->GetPosition();
    struct Case
    {
        const char* what;
        Vector3 centre;
        Vector3 heading;
        Vector3 expected;
    };
    const Case cases[] = {
        {"right edge", Vector3(bounds.max.x - reach + 1.0f, middle.y, 0.0f), Vector3(1, 0, 0), Vector3(-1, 0, 0)},
        {"left edge", Vector3(bounds.min.x + reach - 1.0f, middle.y, 0.0f), Vector3(-1, 0, 0), Vector3(1, 0, 0)},
        {"top edge", Vector3(middle.x, bounds.max.y - reach + 1.0f, 0.0f), Vector3(0, 1, 0), Vector3(0, -1, 0)},
        {"bottom edge", Vector3(middle.x, bounds.min.y + reach - 1.0f, 0.0f), Vector3(0, -1, 0), Vector3(0, 1, 0)},
        {"leaving the right edge", Vector3(bounds.max.x - reach + 1.0f, middle.y, 0.0f), Vector3(-1, 0, 0),
         Vector3(-1, 0, 0)},
        {"just short of the right edge", Vector3(bounds.max.x - reach - 1.0f, middle.y, 0.0f), Vector3(1, 0, 0),
         Vector3(1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        squid->SetPosition(c.centre - centreOffset);
        squid->SetMoveDirection(c.heading);
        ai->SetMoveChangeTimer(0.5f);
        ai->KeepInArea();
        EXPECT_NEAR(c.expected.x, squid->GetMoveDirection().x, 0.001f) << c.what;
        EXPECT_NEAR(c.expected.y, squid->GetMoveDirection().y, 0.001f) << c.what;
        const bool turned = c.expected.x != c.heading.x || c.expected.y != c.heading.y;
        EXPECT_EQ(turned, ai->GetMoveChangeTimer() >= 3.0f) << c.what;
    }
}

// A hit makes the attacker the target and the squid hunt it; a tamed squid ignores hits,
// and a dead one is Dead to its AI.
TEST_F(NormalSquidAITest, HitsTamingAndDeathChangeItsMind)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    Character* shooter = SpawnCharacter(Vector3(300.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && shooter);
    NormalSquidAI* ai = AIOf(squid);
    EXPECT_EQ(SquidBehaviorState_Idle, ai->GetState());
    EXPECT_FALSE(squid->IsAggressive());
    squid->ApplyDamage(Damage(1.0f), From(shooter));
    EXPECT_EQ(SquidBehaviorState_Attacking, ai->GetState());
    EXPECT_EQ(shooter->GetId(), ai->GetTargetId());
    EXPECT_TRUE(squid->IsAggressive());

    squid->SetTamed(true);
    squid->Update(0.01f);
    EXPECT_EQ(SquidBehaviorState_Tamed, ai->GetState());
    ai->OnDamaged(From(shooter));
    EXPECT_EQ(SquidBehaviorState_Tamed, ai->GetState());
    EXPECT_EQ(InvalidGameObjectId, ai->GetTargetId());

    squid->SetTamed(false);
    squid->ApplyDamage(Damage(500.0f), From(shooter));
    squid->Update(0.01f);
    EXPECT_EQ(SquidBehaviorState_Dead, ai->GetState());
    ai->OnDamaged(From(shooter));
    EXPECT_EQ(SquidBehaviorState_Dead, ai->GetState());
}

// A player at a ship's control panel is struck wherever the tentacles touch the ship: the
// target box becomes the ship's box while the squid still aims at the player. Off the panel
// the player's own box counts again.
TEST_F(NormalSquidAITest, APilotIsStruckThroughTheBoxOfItsShip)
{
    RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                      &CreateBlueprint<GameObject, ControlPanelShipComponent>);
    WriteText("Panel.lua", "objectType = \"ShipControlPanel\"\n" + ShipStandIns::PartFile("Panel") +
                               "anchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
    Airship* ship = MakeShip({"................", "................", "################"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel =
        gameWorld->CreateObjectOfType<ControlPanelShipComponent>(WidePath("Panel.lua"), nullptr, 0.0f);
    ASSERT_NE(nullptr, panel) << ReadErrorLog();
    panel->PlaceOnGrid(IntVector2(4, 1), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship, panel->GetGrid());
    Character* pilot = SpawnCharacter(CellTop(ship, 5, 0), "Character.lua");
    GiantSquid* squid = SpawnSquid(Vector3(8.0f, 80.0f, 0.0f));
    ASSERT_TRUE(pilot && squid);
    NormalSquidAI* ai = AIOf(squid);
    ai->OnDamaged(From(pilot));

    const auto expectBox = [](const AABB& expected, const AABB& actual) {
        EXPECT_FLOAT_EQ(expected.min.x, actual.min.x);
        EXPECT_FLOAT_EQ(expected.min.y, actual.min.y);
        EXPECT_FLOAT_EQ(expected.max.x, actual.max.x);
        EXPECT_FLOAT_EQ(expected.max.y, actual.max.y);
    };
    ai->RefreshTarget();
    expectBox(pilot->GetAABB(), ai->GetTargetBox());

    panel->StartInteraction(pilot);
    ASSERT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    ai->RefreshTarget();
    expectBox(ship->GetWorldAABB(), ai->GetTargetBox());
    const AABB own = pilot->GetAABB();
    EXPECT_FLOAT_EQ((own.min.x + own.max.x) * 0.5f, ai->GetTargetPoint().x);
    EXPECT_FLOAT_EQ((own.min.y + own.max.y) * 0.5f, ai->GetTargetPoint().y);
    EXPECT_GT(ship->GetWorldAABB().max.x - ship->GetWorldAABB().min.x, own.max.x - own.min.x + 10.0f);

    panel->StopInteraction();
    ASSERT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    ai->RefreshTarget();
    expectBox(pilot->GetAABB(), ai->GetTargetBox());
}

// A state the squid does not have is reported in its own words, at each update and each
// contact, and kept: the squid neither hunts nor counts as dead by it.
TEST_F(NormalSquidAITest, AnUnknownStateIsReportedInTheSquidsOwnWords)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    ASSERT_NE(nullptr, squid);
    NormalSquidAI* ai = AIOf(squid);
    ASSERT_NE(nullptr, ai);
    ClearErrorLog();
    ai->SetState(9);
    ai->Update(0.01f);
    ai->OnContact(ContactReport());
    EXPECT_EQ(9, ai->GetState());
    EXPECT_FALSE(ai->IsAttacking());
    EXPECT_EQ(2, ErrorLogCount("Invalid squid behavior state: 9")) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Invalid behaviour state")) << ReadErrorLog();
}

// A hanging creature's thread under a roof of blocks: shot up, stuck, held at its rest
// length at any update rate, bent round block corners and straightened again, no more than
// nine bends, cut where it holds, and never stuck to an airship.

#include "HangingCreatureFixture.h"

#include "Game/GameObject/Ship/Airship.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class WebStrandTest : public HangingCreatureWorldTest
{
protected:
    // A roof ten cells wide whose underside lies at y = 20, with a pillar of the given
    // width hanging three cells from it at x = 10.
    BlockGridObject* MakeRoof(int pillarWidth = 0)
    {
        std::vector<std::string> rows{std::string(20, '#')};
        for (int i = 0; i < 3; ++i)
        {
            std::string row(20, '.');
            for (int x = 10; x < 10 + pillarWidth; ++x)
                row[x] = '#';
            rows.push_back(row);
        }
        BlockGridObject* roof = MakeIsland(rows, Vector3(0.0f, 17.0f, 0.0f));
        EXPECT_NE(nullptr, roof);
        return roof;
    }

    // A lurker whose anchor lies `below` under the roof at x = 5.5, its thread shot and
    // stuck while it is held there.
    HangingCreature* HangingLurker(float below, const HangingSettings& settings = HangingSettings())
    {
        const Vector3 at(5.5f, 19.75f - below - settings.anchorY, 0.0f);
        HangingCreature* lurker = SpawnLurker(settings, at);
        if (!lurker)
            return nullptr;
        Inert(lurker);
        lurker->StartWeb();
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_Web);
        EXPECT_EQ(lurker->GetWebState(), WebState_Shooting);
        int frames = 0;
        while (lurker->GetWebState() == WebState_Shooting && frames < 60)
        {
            HoldAt(lurker, at, 1);
            ++frames;
        }
        EXPECT_EQ(lurker->GetWebState(), WebState_Hanging) << ReadErrorLog();
        return lurker;
    }

    // Moves the held lurker in steps of at most `step` to the point, one frame each.
    void MoveTo(HangingCreature* lurker, const Vector3& to, float step = 0.2f)
    {
        const Vector3 from = lurker->GetPosition();
        const Vector3 d = to - from;
        const int steps = std::max(1, static_cast<int>(std::ceil(d.Length() / step)));
        for (int i = 1; i <= steps; ++i)
            HoldAt(lurker, from + d * (static_cast<float>(i) / static_cast<float>(steps)), 1);
    }

    static float TipHeight(const HangingCreature* lurker)
    {
        const WebStrand& web = lurker->GetWeb();
        return web.GetNode(web.GetNodeCount() - 1)->position.y;
    }
};
} // namespace

TEST_F(WebStrandTest, AThreadStuckTwelveAboveWithAnEightLimitClimbsToEightAtEveryRate)
{
    MakeRoof();
    for (float rate : {30.0f, 60.0f, 144.0f})
    {
        HangingCreature* lurker = HangingLurker(12.0f);
        ASSERT_NE(nullptr, lurker);
        EXPECT_NEAR(TipHeight(lurker), 19.75f, 0.01f);
        EXPECT_FLOAT_EQ(lurker->GetRestLength(), 8.0f);
        const float dt = 1.0f / rate;
        FramesAt(static_cast<int>(3.0f * rate), dt);
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_Web) << rate;
        EXPECT_NEAR(lurker->GetWeb().GetLength(), 8.0f, 0.1f) << rate;
        EXPECT_NEAR(lurker->GetAnchor().y, 19.75f - 8.0f, 0.1f) << rate;
        EXPECT_NEAR(lurker->GetPosition().x, 5.5f, 0.05f) << rate;
        gameWorld->DestroyObject(lurker);
        FramesAt(1, dt);
    }
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(WebStrandTest, ItClimbsOrSinksOnlyOutsideTheToleranceOfItsRestLength)
{
    MakeRoof();
    HangingCreature* lurker = HangingLurker(6.0f);
    ASSERT_NE(nullptr, lurker);
    EXPECT_FLOAT_EQ(lurker->GetRestLength(), 6.0f);
    struct Case
    {
        float restOffset; // from the current length
        float expectedVy; // after the update; gravity alone when NAN
    };
    for (const Case& c : {Case{0.03f, NAN}, Case{-0.03f, NAN}, Case{-1.0f, 4.0f}, Case{1.0f, -4.0f}})
    {
        HoldAt(lurker, lurker->GetPosition(), 1);
        lurker->SetRestLength(lurker->GetWeb().GetLength() + c.restOffset);
        lurker->GetController()->SetLinearVelocity(Vector3());
        FramesAt(1, Dt);
        const float vy = lurker->GetVelocity().y;
        if (std::isnan(c.expectedVy))
            EXPECT_NEAR(vy, -20.0f * Dt, 0.05f) << c.restOffset;
        else
            EXPECT_NEAR(vy, c.expectedVy, 0.01f) << c.restOffset;
    }
}

TEST_F(WebStrandTest, ItBendsRoundACornerAndStraightensAgainAndTwoBendsUndoOnePerUpdate)
{
    MakeRoof(2);
    HangingCreature* lurker = HangingLurker(4.35f);
    ASSERT_NE(nullptr, lurker);
    const WebStrand& web = lurker->GetWeb();
    ASSERT_EQ(web.GetNodeCount(), 2);

    // Out to the right under the pillar: the thread bends round its lower left corner.
    MoveTo(lurker, Vector3(16.0f, 15.0f, 0.0f));
    ASSERT_EQ(web.GetNodeCount(), 3);
    EXPECT_EQ(web.GetSegmentCount(), 2);
    EXPECT_NEAR(web.GetNode(1)->position.x, 9.85f, 0.01f);
    EXPECT_NEAR(web.GetNode(1)->position.y, 16.85f, 0.01f);
    // Its length runs round the bend.
    const Vector3 anchor = lurker->GetAnchor();
    const Vector3 bend = web.GetNode(1)->position;
    const Vector3 tip = web.GetNode(2)->position;
    EXPECT_NEAR(web.GetLength(), (bend - anchor).Length() + (tip - bend).Length(), 0.001f);

    // Back the way it came: straight again.
    MoveTo(lurker, Vector3(5.5f, 15.0f, 0.0f));
    EXPECT_EQ(web.GetNodeCount(), 2);
    EXPECT_EQ(web.GetSegmentCount(), 1);

    // Out again, then up beside the pillar: a second bend at its lower right corner.
    MoveTo(lurker, Vector3(16.0f, 15.0f, 0.0f));
    MoveTo(lurker, Vector3(20.0f, 15.0f, 0.0f));
    MoveTo(lurker, Vector3(20.0f, 18.0f, 0.0f), 0.1f);
    ASSERT_EQ(web.GetNodeCount(), 4);
    EXPECT_NEAR(web.GetNode(1)->position.x, 12.15f, 0.01f);
    EXPECT_NEAR(web.GetNode(2)->position.x, 9.85f, 0.01f);

    // Thrown back in one step: the bend nearest the lurker goes first, the other after.
    HoldAt(lurker, Vector3(5.5f, 12.0f, 0.0f), 1);
    EXPECT_EQ(web.GetNodeCount(), 3);
    EXPECT_NEAR(web.GetNode(1)->position.x, 9.85f, 0.01f);
    HoldAt(lurker, Vector3(5.5f, 12.0f, 0.0f), 1);
    EXPECT_EQ(web.GetNodeCount(), 2);
    HoldAt(lurker, Vector3(5.5f, 12.0f, 0.0f), 3);
    EXPECT_EQ(web.GetNodeCount(), 2);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(WebStrandTest, NineBendsAtMostAndTheRestOfTheCornersAreCutThrough)
{
    // A roof over x 0..10 with its underside at 40, and twelve single blocks below and to
    // the right of it on a convex curve (each step flatter than the one before), so that a
    // thread swung out under them bends round one corner after another.
    std::vector<std::string> rows(41, std::string(50, '.'));
    for (int x = 0; x < 10; ++x)
        rows[0][static_cast<size_t>(x)] = '#';
    const int corners[12][2] = {{7, 33},  {9, 27},  {11, 22}, {13, 18}, {15, 15}, {17, 13},
                                {19, 12}, {22, 11}, {26, 10}, {31, 9},  {37, 8},  {45, 7}};
    for (const auto& corner : corners)
        rows[static_cast<size_t>(40 - corner[1])][static_cast<size_t>(corner[0])] = '#';
    ASSERT_NE(nullptr, MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f)));

    HangingSettings settings;
    settings.webMaxLength = 100.0f;
    const Vector3 at(5.5f, 39.75f - 12.0f - settings.anchorY, 0.0f);
    HangingCreature* lurker = SpawnLurker(settings, at);
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    lurker->StartWeb();
    ASSERT_TRUE(FramesUntil(60, [&] {
        lurker->GetController()->SetPosition(at);
        lurker->GetController()->SetLinearVelocity(Vector3());
        return lurker->GetWebState() == WebState_Hanging;
    }));
    const WebStrand& web = lurker->GetWeb();
    MoveTo(lurker, Vector3(5.5f, 0.0f, 0.0f), 0.5f);
    ASSERT_EQ(web.GetNodeCount(), 2);
    int most = 0;
    for (const Vector3& to : {Vector3(50.0f, 0.0f, 0.0f), Vector3(50.0f, 6.3f, 0.0f)})
    {
        const Vector3 from = lurker->GetPosition();
        const int steps = static_cast<int>((to - from).Length() / 0.1f) + 1;
        for (int i = 1; i <= steps; ++i)
        {
            HoldAt(lurker, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), 1);
            most = std::max(most, web.GetNodeCount());
            ASSERT_EQ(web.GetSegmentCount(), web.GetNodeCount() - 1);
        }
    }
    EXPECT_EQ(most, WebStrand::MaxNodes);
    EXPECT_EQ(web.GetNodeCount(), WebStrand::MaxNodes);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(WebStrandTest, EmptyingTheHeldCellDropsTheLurkerAndALostBendIsLetGo)
{
    BlockGridObject* roof = MakeRoof(2);
    HangingCreature* lurker = HangingLurker(4.35f);
    ASSERT_NE(nullptr, lurker);
    const WebStrand& web = lurker->GetWeb();
    MoveTo(lurker, Vector3(16.0f, 15.0f, 0.0f));
    ASSERT_EQ(web.GetNodeCount(), 3);

    // The pillar's lowest cells are blown away: the bend round them goes.
    IntVector2 cell;
    ASSERT_TRUE(roof->GetCellCoords(Vector3(10.5f, 17.5f, 0.0f), cell));
    roof->DestroyBlock(cell, false, false);
    roof->DestroyBlock(IntVector2(cell.x + 1, cell.y), false, false);
    HoldAt(lurker, Vector3(16.0f, 15.0f, 0.0f), 1);
    for (int i = 0; i < web.GetNodeCount(); ++i)
    {
        const Vector3 p = web.GetNode(i)->position;
        EXPECT_FALSE(std::fabs(p.x - 9.85f) < 0.01f && std::fabs(p.y - 16.85f) < 0.01f) << i;
    }
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_Web);

    // The cell its tip holds is mined: it drops.
    const CableNode* tip = web.GetNode(web.GetNodeCount() - 1);
    ASSERT_TRUE(roof->GetCellCoords(tip->position + Vector3(0.0f, 0.5f, 0.0f), cell));
    roof->DestroyBlock(cell, false, false);
    FramesAt(1, Dt);
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
    EXPECT_EQ(lurker->GetWebState(), WebState_None);
    EXPECT_EQ(web.GetNodeCount(), 0);
    EXPECT_EQ(web.GetSegmentCount(), 0);
}

TEST_F(WebStrandTest, AThreadNeverSticksToAnAirshipAndFallsBackWithinItsReach)
{
    Airship* ship = MakeShip({std::string(12, '#')}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    HangingSettings settings;
    settings.webRayLength = 14.0f;
    const Vector3 at(5.5f, 12.0f, 0.0f);
    HangingCreature* lurker = SpawnLurker(settings, at);
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    lurker->StartWeb();
    for (int i = 0; i < 120; ++i)
    {
        HoldAt(lurker, at, 1);
        ASSERT_EQ(lurker->GetWebState(), WebState_Shooting) << i;
        const WebStrand& web = lurker->GetWeb();
        ASSERT_GE(web.GetNodeCount(), 2);
        const Vector3 tip = web.GetNode(web.GetNodeCount() - 1)->position;
        EXPECT_LE((tip - lurker->GetAnchor()).Length(), 14.0f + 0.01f) << i;
    }
}

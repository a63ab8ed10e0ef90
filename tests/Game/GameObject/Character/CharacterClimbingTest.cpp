// Characters on ladders at a fixed 1/60 s: grabbing and climbing, stopping at the top,
// stepping off at the bottom and falling off past it, the re-grab cooldown, both sides of
// the ladder, ladders that go away under the climber and the ladder of a moving airship.
//
// The grids carry the game's collision offset (-2.5, 0.5): the bodies of cell (x, y) lie
// over [x, x + 1] x [y, y + 1] here, while the cells' centres in the grid's own frame (which
// ladders use) lie at (x + 3, y). Most tests stand on a floor of rows 0 and 1 (its top at
// y = 2), 20 cells wide, with a ladder of segments of the game's shape (a support cell
// under three ladder cells) stacked in column 10 on the floor: its bottom is y = 2, the
// floor's top; three segments reach up to row 10, so its top is 10 - 2 = 8. The characters'
// bodies have their origin at their feet. On the front side a climber is held at
// x = 13 - 2.9 = 10.1 (over the ladder's cells), on the back side at x = 13 - 0.5 = 12.5.

#include "CharacterWorldFixture.h"

#include "Core/Math/AABB.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/LadderQueries.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// What the test asks of the character's controller, written into its record every frame.
struct LadderInput
{
    bool climb = false;
    bool release = false;
    bool toFront = false;
    bool toBack = false;
    bool jump = false; // pressed for one frame
    float climbInput = 0.0f;
    float moveY = 0.0f;
    float aimX = 1000.0f; // far right: the character faces right
};

class CharacterClimbingTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Ladder.lua", "objectType = \"PlaceableObject\"\nname = \"Ladder\"\nnumCellsX = 1\nnumCellsY = 4\n"
                                "placementMap = \"2888\"\nisRotatable = false\nisLadder = true\n"
                                "isBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n");
        // Depths of the two sides: the model's own (the front) and the reverse one.
        WriteText("Climber.lua", CharacterWorld::CharacterFile("characterModelOffset = {0, 0, -0.7}\n"
                                                               "characterReverseClimbingDepth = 0.3\n"));
    }

    // A grid of the header's kind, rows high: the floor's two rows (given, the top one
    // first) under air. A ship is an airship with a kinematic body; an island is static.
    // Its bodies' corner lies at the origin; it is in the world.
    template <typename Grid = BlockGridObject>
    Grid* MakeLadderGrid(int rows, const std::string& floorTop = "####################",
                         const std::string& floorBottom = "####################")
    {
        const bool ship = std::is_same<Grid, Airship>::value;
        std::vector<std::string> text(static_cast<size_t>(rows - 2), "....................");
        text.push_back(floorTop);
        text.push_back(floorBottom);
        const std::string blocks = "LadderGridBlocks" + std::to_string(m_grids++) + ".lua";
        WriteText(blocks, CharacterWorld::IslandLuaText(text));
        WriteText("LadderGrid.lua", std::string("objectType = \"BlockGridObject\"\nname = \"Island\"\n"
                                                "collisionOffset = { -2.5, 0.5, 0 }\nphysics = { objectType = \"") +
                                        (ship ? "b2_kinematicBody" : "b2_staticBody") +
                                        "\", fixtures = { { shapeType = \"raster\", cellSize = 1, halfExtentX = 0, "
                                        "halfExtentY = 0, friction = 0.8, restitution = 0 } } }\n");
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath("LadderGrid.lua").c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        Grid* grid = ENGINE_NEW Grid(globals);
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        const Vector3 origin;
        grid->Initialize(id, gameWorld, &origin, 0.0f);
        grid->SetResizable(true);
        EXPECT_TRUE(grid->GetLuaText().LoadFromLuaFile(WidePath(blocks))) << ReadErrorLog();
        if (!gameWorld->AddObject(grid))
        {
            ADD_FAILURE() << "the world refused the grid";
            GameWorld::DiscardObject(grid);
            return nullptr;
        }
        grid->SetPosition(grid->GetPosition() - CellCorner(grid, 0, 0));
        return grid;
    }

    // A segment resting on cell (x, y); null when it could not be made.
    PlaceableObject* PlaceSegment(BlockGridObject& grid, int x, int y)
    {
        const Vector3 origin;
        PlaceableObject* segment =
            dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(WidePath("Ladder.lua"), &origin, 0.0f));
        EXPECT_NE(nullptr, segment);
        if (!segment)
            return nullptr;
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        segment->SetSharedInfo(L"Ladder", info);
        segment->PlaceOnGrid(IntVector2(x, y), Vector2(0.0f, 1.0f), &grid, 0.0f, false);
        return segment;
    }
    std::vector<PlaceableObject*> PlaceStack(BlockGridObject& grid, int x, int y, int count)
    {
        std::vector<PlaceableObject*> stack;
        for (int i = 0; i < count; ++i)
            stack.push_back(PlaceSegment(grid, x, y + 3 * i));
        return stack;
    }

    // A climber of the test's file at feet, driven by input.
    Character* SpawnClimber(const Vector3& feet)
    {
        Character* character = SpawnCharacter(feet, "Climber.lua");
        if (ScriptedController* controller = InputOf(character))
        {
            controller->script = [this](ScriptedController& c, int) {
                c.SetClimbRequest(input.climb);
                c.SetReleaseLadderRequest(input.release);
                c.SetLadderToFrontRequest(input.toFront);
                c.SetLadderToBackRequest(input.toBack);
                c.SetClimbInput(Vector2(0.0f, input.climbInput));
                c.SetMoveInput(Vector2(0.0f, input.moveY));
                c.SetAimTarget(Vector3(input.aimX, 0.0f, 0.0f));
                if (input.jump)
                {
                    c.SetJumpPressed(true);
                    c.SetJumpHeld(true);
                    input.jump = false;
                }
            };
        }
        return character;
    }

    bool Climbing(const Character* character) const
    {
        return character->GetMovementState() == CharacterState_Climbing;
    }

    // Frames of length dt: the physics step, then the world's update.
    void LongFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(dt);
            gameWorld->Update(dt);
        }
    }

    LadderInput input;

private:
    int m_grids = 0;
};

// From the floor left of the ladder the character grabs it on its front side, is held on
// it and climbs to the top, where it stays; the segment it is on follows it up the stack.
TEST_F(CharacterClimbingTest, GrabsTheLadderAndClimbsToTheTop)
{
    BlockGridObject* island = MakeLadderGrid(16);
    ASSERT_NE(nullptr, island);
    const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    EXPECT_NEAR(2.0f, GetLadderBottom(stack[0]).y, 1e-4f);
    EXPECT_NEAR(8.0f, GetLadderTop(stack[0]).y, 1e-4f);
    Character* character = SpawnClimber(Vector3(9.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    ASSERT_TRUE(FramesUntil(30, [&] { return character->GetMovementState() == CharacterState_OnGround; }));

    // Nothing happens without the request.
    Frames(10);
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());

    input.climb = true;
    ASSERT_TRUE(FramesUntil(3, [&] { return Climbing(character); }));
    EXPECT_TRUE(character->IsClimbingFrontSide());
    EXPECT_EQ(stack[0], character->GetLadder());
    EXPECT_TRUE(character->GetGroundContacts().GetContacts().empty());
    EXPECT_NEAR(-0.7f, character->GetModel()->GetModelOffset().z, 1e-6f);
    EXPECT_NEAR(10.1f, character->GetPosition().x, 1e-3f);

    // Up at 10 units a second: one unit in six frames. Held there without input, it
    // neither sinks nor drifts.
    input.climb = false;
    input.climbInput = 1.0f;
    const float start = character->GetPosition().y;
    Frames(6);
    input.climbInput = 0.0f;
    Frames(1);
    const float held = character->GetPosition().y;
    EXPECT_NEAR(start + 1.0f, held, 0.02f);
    Frames(60);
    ASSERT_TRUE(Climbing(character));
    EXPECT_NEAR(10.1f, character->GetPosition().x, 1e-3f);
    EXPECT_NEAR(held, character->GetPosition().y, 1e-3f);

    // On to the top, 2 below the centre of the highest ladder cell: past the first
    // segment's top, up the whole stack.
    input.climbInput = 1.0f;
    float highest = character->GetPosition().y;
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        highest = std::max(highest, character->GetPosition().y);
    }
    ASSERT_TRUE(Climbing(character));
    EXPECT_LE(highest, 8.0f + 1e-3f);
    EXPECT_NEAR(8.0f, character->GetPosition().y, 0.05f);
    EXPECT_EQ(stack[2], character->GetLadder()) << "the segment level with the body";

    // A jump leaves the ladder upwards and starts the cooldown.
    input.climbInput = 0.0f;
    input.jump = true;
    Frames(2);
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    EXPECT_GT(character->GetVelocity().y, 10.0f);
    EXPECT_GT(character->GetLadderCooldown(), 0.4f);
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
}

// With long frames the last step up is shortened to end at the top, not past it.
TEST_F(CharacterClimbingTest, TheTopStopsALongFrameWithoutOvershoot)
{
    BlockGridObject* island = MakeLadderGrid(16);
    ASSERT_NE(nullptr, island);
    const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    Character* character = SpawnClimber(Vector3(9.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    input.climb = true;
    ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
    input.climb = false;

    input.climbInput = 1.0f;
    for (int i = 0; i < 8; ++i)
    {
        LongFrames(1, 0.1f);
        EXPECT_LE(character->GetPosition().y, 8.0f + 1e-3f) << "frame " << i;
    }
    EXPECT_TRUE(Climbing(character));
    EXPECT_NEAR(8.0f, character->GetPosition().y, 1e-2f);
}

// Pressing down on the back side, the climber comes down to the bottom and steps off onto
// the floor, which is solid under the ladder and beside it.
TEST_F(CharacterClimbingTest, StepsOffAtTheBottomOntoSolidGround)
{
    BlockGridObject* island = MakeLadderGrid(16);
    ASSERT_NE(nullptr, island);
    const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    // Right of the ladder, facing it: the back side.
    Character* character = SpawnClimber(Vector3(12.5f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    input.aimX = -1000.0f;
    input.climb = true;
    ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
    EXPECT_FALSE(character->IsClimbingFrontSide());
    EXPECT_NEAR(0.3f, character->GetModel()->GetModelOffset().z, 1e-6f);
    input.climb = false;
    input.climbInput = 1.0f;
    Frames(10);
    ASSERT_TRUE(Climbing(character));
    EXPECT_NEAR(12.5f, character->GetPosition().x, 1e-3f);
    EXPECT_GT(character->GetPosition().y, 3.0f);

    input.climbInput = -1.0f;
    input.moveY = -1.0f;
    ASSERT_TRUE(FramesUntil(20, [&] { return !Climbing(character); }));
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    EXPECT_NEAR(2.0f, character->GetPosition().y, 0.05f) << "left at the bottom";
    EXPECT_NEAR(-0.7f, character->GetModel()->GetModelOffset().z, 1e-6f) << "the front depth again";
    ASSERT_TRUE(FramesUntil(30, [&] { return character->GetMovementState() == CharacterState_OnGround; }));
    EXPECT_NEAR(2.0f, Feet(character), 0.05f);
}

// Over a pit beside the ladder it cannot be stepped off: a slow climber is held at the
// bottom; a fast one is carried out of reach by one frame's step and falls off.
TEST_F(CharacterClimbingTest, FallsOffPastTheBottomWhereItCannotStepOff)
{
    for (float speed : {0.3f, 1.0f})
    {
        SCOPED_TRACE(speed);
        BlockGridObject* island = MakeLadderGrid(16, "###########...######", "###########...######");
        ASSERT_NE(nullptr, island);
        const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
        ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
        EXPECT_FALSE(CanStepOffLadderBottom(stack[0], false));
        // Caught on the way down into the pit, on the back side.
        Character* character = SpawnClimber(Vector3(12.5f, 4.0f, 0.0f));
        ASSERT_NE(nullptr, character);
        input = LadderInput();
        input.aimX = -1000.0f;
        input.climb = true;
        ASSERT_TRUE(FramesUntil(5, [&] { return Climbing(character); }));
        input.climb = false;
        input.climbInput = -speed;
        input.moveY = -1.0f;
        if (speed < 0.5f)
        {
            // 0.05 a frame: never more than 0.1 below the bottom.
            Frames(90);
            EXPECT_TRUE(Climbing(character));
            EXPECT_NEAR(2.0f, character->GetPosition().y, 1e-3f);
        }
        else
        {
            ASSERT_TRUE(FramesUntil(30, [&] { return !Climbing(character); }));
            EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
            EXPECT_LT(character->GetPosition().y, 2.0f - 0.1f);
        }
        gameWorld->DestroyObject(character);
        gameWorld->DestroyObject(island);
        Frames(1);
    }
}

// The two sides: the requests switch between them, each with its place and model depth.
TEST_F(CharacterClimbingTest, SwitchesBetweenTheFrontAndTheBack)
{
    BlockGridObject* island = MakeLadderGrid(16);
    ASSERT_NE(nullptr, island);
    const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    Character* character = SpawnClimber(Vector3(9.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    input.climb = true;
    ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
    input.climb = false;
    input.climbInput = 1.0f;
    Frames(6);
    input.climbInput = 0.0f;

    struct Step
    {
        bool toFront, toBack;
        bool front;
        float x, depth;
    };
    const Step steps[] = {
        {false, false, true, 10.1f, -0.7f},
        {true, false, true, 10.1f, -0.7f}, // already in front
        {false, true, false, 12.5f, 0.3f},
        {false, true, false, 12.5f, 0.3f},
        {true, false, true, 10.1f, -0.7f},
    };
    for (const Step& step : steps)
    {
        input.toFront = step.toFront;
        input.toBack = step.toBack;
        Frames(3);
        ASSERT_TRUE(Climbing(character));
        EXPECT_EQ(step.front, character->IsClimbingFrontSide());
        EXPECT_NEAR(step.x, character->GetPosition().x, 1e-3f);
        EXPECT_NEAR(step.depth, character->GetModel()->GetModelOffset().z, 1e-6f);
    }

    // Letting go on the back side gives the model its front depth back.
    input.toFront = false;
    input.toBack = true;
    Frames(3);
    input.toBack = false;
    input.release = true;
    Frames(2);
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    EXPECT_NEAR(-0.7f, character->GetModel()->GetModelOffset().z, 1e-6f);
}

// After letting go, the ladder just left (or one joined to it) cannot be grabbed for half a
// second; another ladder can be at once. The ladder of column 10 is tall (six segments,
// its top at 17): the character falling from there is still in its reach when the cooldown
// runs out. The other ladder, in column 11, hangs from row 11 up: out of the search at the
// floor, and the nearest ladder up there.
TEST_F(CharacterClimbingTest, TheCooldownOnlyKeepsOffTheLadderJustLeft)
{
    for (bool otherLadder : {false, true})
    {
        SCOPED_TRACE(otherLadder ? "another ladder beside" : "the same ladder");
        BlockGridObject* island = MakeLadderGrid(30);
        ASSERT_NE(nullptr, island);
        const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 6);
        std::vector<PlaceableObject*> beside;
        if (otherLadder)
            beside = PlaceStack(*island, 11, 11, 5);
        Character* character = SpawnClimber(Vector3(12.5f, 2.0f, 0.0f));
        ASSERT_NE(nullptr, character);
        input = LadderInput();
        input.aimX = -1000.0f;
        input.climb = true;
        ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
        ASSERT_TRUE(std::find(stack.begin(), stack.end(), character->GetLadder()) != stack.end());
        input.climbInput = 1.0f;
        Frames(100);
        input.climbInput = 0.0f;
        ASSERT_NEAR(17.0f, character->GetPosition().y, 0.05f);

        // Let go, still asking to climb.
        input.release = true;
        Frames(1);
        input.release = false;
        ASSERT_FALSE(Climbing(character));
        EXPECT_NEAR(0.5f, character->GetLadderCooldown(), 1e-4f);
        int frames = 0;
        while (!Climbing(character) && frames < 60)
        {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(Climbing(character));
        const std::vector<PlaceableObject*>& grabbed = otherLadder ? beside : stack;
        EXPECT_TRUE(std::find(grabbed.begin(), grabbed.end(), character->GetLadder()) != grabbed.end());
        if (otherLadder)
        {
            EXPECT_LE(frames, 2);
        }
        else
        {
            EXPECT_GE(frames, 29);
            EXPECT_LE(frames, 32);
        }
        gameWorld->DestroyObject(character);
        gameWorld->DestroyObject(island);
        Frames(1);
    }
}

// A ladder that is taken away (or whose grid goes) is no ladder: the climber falls.
TEST_F(CharacterClimbingTest, ARemovedLadderEndsClimbing)
{
    for (bool wholeGrid : {false, true})
    {
        SCOPED_TRACE(wholeGrid ? "the grid destroyed" : "the segment removed");
        BlockGridObject* island = MakeLadderGrid(16);
        ASSERT_NE(nullptr, island);
        const std::vector<PlaceableObject*> stack = PlaceStack(*island, 10, 1, 3);
        ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
        Character* character = SpawnClimber(Vector3(9.0f, 2.0f, 0.0f));
        ASSERT_NE(nullptr, character);
        input = LadderInput();
        input.climb = true;
        ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
        input.climb = false;
        input.climbInput = 1.0f;
        Frames(6);
        input.climbInput = 0.0f;
        PlaceableObject* ladder = character->GetLadder();
        ASSERT_TRUE(std::find(stack.begin(), stack.end(), ladder) != stack.end());

        // The other segments stay: the one held is gone.
        if (wholeGrid)
            gameWorld->DestroyObject(island);
        else
            ladder->Break(PlaceableObject::BreakRemove);
        EXPECT_EQ(nullptr, character->GetLadder());
        Frames(1);
        EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
        EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
        gameWorld->DestroyObject(character);
        if (!wholeGrid)
            gameWorld->DestroyObject(island);
        Frames(1);
    }
}

// On a moving airship the climber is held on the ship's ladder, moves with the ship and
// rides it.
TEST_F(CharacterClimbingTest, ClimbsALadderOfAMovingAirship)
{
    Airship* ship = MakeLadderGrid<Airship>(16);
    ASSERT_NE(nullptr, ship);
    const std::vector<PlaceableObject*> stack = PlaceStack(*ship, 10, 1, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    Character* character = SpawnClimber(Vector3(9.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    input.climb = true;
    ASSERT_TRUE(FramesUntil(40, [&] { return Climbing(character); }));
    input.climb = false;
    input.climbInput = 1.0f;
    Frames(6);
    input.climbInput = 0.0f;

    ship->SetVelocity(Vector3(3.0f, 1.0f, 0.0f));
    Frames(60);
    ASSERT_TRUE(Climbing(character));
    const Vector3 shipMoved = CellCorner(ship, 0, 0);
    EXPECT_NEAR(3.0f, shipMoved.x, 0.1f);
    EXPECT_NEAR(10.1f, character->GetPosition().x - shipMoved.x, 0.1f);
    EXPECT_NEAR(3.0f, character->GetVelocity().x, 1e-3f);
    EXPECT_NEAR(1.0f, character->GetVelocity().y, 1e-3f);
    EXPECT_EQ(ship->GetId(), character->GetRidingShipId());
    const Vector<GameObjectId>& riders = ship->GetRiders();
    EXPECT_TRUE(std::find(riders.begin(), riders.end(), character->GetId()) != riders.end());
}
} // namespace

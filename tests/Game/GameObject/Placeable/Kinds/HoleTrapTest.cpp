// Pressure plates and hole traps: pressing by several objects at once, the rectangle a
// trap blasts (clamped at the grid's edges, sparing placeables' cells), and the trap's
// states from being stepped on to taking itself apart.

#include "../PlaceableTestSupport.h"

#include "Box2D/Box2DController.h"
#include "Box2D/ContactReport.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/Kinds/HoleTrap.h"
#include "Game/GameObject/Placeable/Kinds/PressurePlate.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
// A grid that records the cells it is asked to damage, and with what.
class RecordingGrid : public BlockGridObject
{
public:
    RecordingGrid() : BlockGridObject(L"Grid") {}
    bool DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo&) override
    {
        damaged.insert(std::make_pair(coords.x, coords.y));
        lastDamage = damage;
        return true;
    }
    std::set<std::pair<int, int>> damaged;
    DamageDesc lastDamage;
};

class CountingPlate : public PressurePlate
{
public:
    explicit CountingPlate(ScriptTableAccessor& table) : PressurePlate(table) {}
    void OnPressed() override { ++pressed; }
    void OnReleased() override { ++released; }
    int pressed = 0;
    int released = 0;
};

class HoleTrapTest : public PlaceableTest
{
protected:
    void TearDown() override
    {
        for (RecordingGrid* grid : recordingGrids)
        {
            grid->Uninitialize();
            delete grid;
        }
        recordingGrids.clear();
        PlaceableTest::TearDown();
    }

    RecordingGrid* MakeRecordingGrid(int width, int height)
    {
        RecordingGrid* grid = ENGINE_NEW RecordingGrid();
        if (!grid)
            return nullptr;
        recordingGrids.push_back(grid);
        grid->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        grid->Resize(width, height);
        return grid;
    }

    // A trap (or plate) of width cells: furniture on support cells, a sensor body.
    std::string WriteTrap(int width, int extend, int depth, const std::string& type = "HoleTrap")
    {
        const std::string file = "Trap" + std::to_string(++files) + ".lua";
        WriteText(file, "objectType = \"" + type + "\"\nname = \"Trap\"\nnumCellsX = " + std::to_string(width) +
                            "\nnumCellsY = 2\nplacementMap = \"" + std::string(static_cast<size_t>(width), '2') +
                            std::string(static_cast<size_t>(width), '3') +
                            "\"\nisRotatable = false\nisBuildingObject = true\ndepressAmount = 0.25\n"
                            "removeDepth = " + std::to_string(depth) + "\nextendAmount = " + std::to_string(extend) +
                            "\ncreateHoleDelay = 0.1\napplyForceTime = 0.2\ndownAccelAmount = 100\n"
                            "physics = { objectType = \"b2_staticBody\", fixtures = { { shapeType = \"box\", "
                            "halfExtentX = 0.4, halfExtentY = 0.2, sensor = true, collisionCategory = \"Trigger\" } } }\n");
        return Path(file);
    }

    HoleTrap* PlaceTrap(BlockGridObject& grid, const std::string& file, const IntVector2& corner)
    {
        return dynamic_cast<HoleTrap*>(MakePlaced(grid, file, corner));
    }

    // A contact report whose other side belongs to the object.
    struct Toucher
    {
        explicit Toucher(GameObject* object) : controller(nullptr, dynamic_cast<SerializeObject*>(object)) {}
        ContactReport Report(int kind)
        {
            ContactReport report;
            report.kind = kind;
            report.otherController = &controller;
            return report;
        }
        Box2DController controller;
    };

    // A plain placeable to stand on things: it has no physics of its own.
    PlaceableObject* MakeWalker()
    {
        PlaceableObject* walker = Make(WriteObject("Walker" + std::to_string(++files) + ".lua", "3", 1, 1, false));
        if (walker)
            walkers.emplace_back(walker);
        return walker;
    }

    std::vector<RecordingGrid*> recordingGrids;
    std::vector<std::unique_ptr<GameObject>> walkers;
    int files = 0;
};

std::set<std::pair<int, int>> Rectangle(int x0, int x1, int y0, int y1)
{
    std::set<std::pair<int, int>> cells;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            cells.insert(std::make_pair(x, y));
    return cells;
}
} // namespace

TEST_F(HoleTrapTest, APlateIsPressedFromTheFirstContactToTheEndOfTheLast)
{
    const std::string file = WriteTrap(1, 1, 1, "PressurePlate");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(file.c_str()));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    CountingPlate plate(globals);
    const float startY = plate.GetSpriteOffset().y;

    PlaceableObject* first = MakeWalker();
    PlaceableObject* second = MakeWalker();
    ASSERT_TRUE(first && second);
    Toucher a(first), b(second), nobody(nullptr);

    struct Step
    {
        const char* what;
        Toucher* toucher;
        bool begins;
        bool pressed;
        int pressedCalls;
        int releasedCalls;
    };
    // Each begin or end is one fixture of the toucher: a character meets the sensor with
    // several, and stays on the plate until the last of them has left.
    const Step steps[] = {
        {"a body of no object is ignored", &nobody, true, false, 0, 0},
        {"the first steps on", &a, true, true, 1, 0},
        {"a second fixture of the first touches", &a, true, true, 1, 0},
        {"the second steps on", &b, true, true, 1, 0},
        {"one fixture of the first leaves", &a, false, true, 1, 0},
        {"the second leaves", &b, false, true, 1, 0},
        {"the first's last fixture leaves", &a, false, false, 1, 1},
        {"an end of nothing on the plate", &a, false, false, 1, 1},
        {"a body of no object leaves", &nobody, false, false, 1, 1},
        {"the first steps on again", &a, true, true, 2, 1},
        {"and leaves", &a, false, false, 2, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.begins)
            plate.OnContactBegin(step.toucher->Report(ContactBegin));
        else
            plate.OnContactEnd(step.toucher->Report(ContactEnd));
        EXPECT_EQ(step.pressed, plate.IsPressed());
        EXPECT_EQ(step.pressedCalls, plate.pressed);
        EXPECT_EQ(step.releasedCalls, plate.released);
        EXPECT_FLOAT_EQ(step.pressed ? startY - 0.25f : startY, plate.GetSpriteOffset().y);
    }
    plate.Uninitialize();
}

// An object that leaves the world while on the plate reports no end that names it: the
// plate forgets it at its next update and comes up when nothing else is on it.
TEST_F(HoleTrapTest, AnObjectThatLeftTheWorldNoLongerPressesThePlate)
{
    const std::string file = WriteTrap(1, 1, 1, "PressurePlate");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(file.c_str()));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    CountingPlate plate(globals);
    plate.Initialize(nextId++, gameWorld, nullptr, 0.0f);

    PlaceableObject* gone = MakeWalker();
    PlaceableObject* stays = Make(WriteObject("Stays.lua", "3", 1, 1, false));
    ASSERT_TRUE(gone && stays);
    ASSERT_TRUE(gameWorld->AddObject(stays));
    Toucher leaving(gone), staying(stays);
    plate.OnContactBegin(leaving.Report(ContactBegin));
    plate.OnContactBegin(staying.Report(ContactBegin));

    plate.Update(0.0f);
    EXPECT_TRUE(plate.IsPressed());
    ASSERT_EQ(1u, plate.GetContacts().GetContacts().size());
    EXPECT_EQ(stays, plate.GetContacts().GetContacts()[0].other.object);

    plate.OnContactEnd(staying.Report(ContactEnd));
    EXPECT_FALSE(plate.IsPressed());
    EXPECT_EQ(1, plate.released);
    plate.Uninitialize();
}

TEST_F(HoleTrapTest, ATrapBlastsItsRectangleInsideTheGridSparingPlaceables)
{
    struct Case
    {
        const char* what;
        int width, extend, depth;
        IntVector2 corner;
        std::set<std::pair<int, int>> expected;
    };
    // On a 30 x 25 grid; a solid one-cell placeable stands at (12, 19).
    std::set<std::pair<int, int>> middle = Rectangle(9, 13, 19, 20);
    middle.erase(std::make_pair(12, 19));
    const Case cases[] = {
        {"width 2 at (10, 20)", 2, 1, 1, IntVector2(10, 20), middle},
        {"at the bottom-left corner", 2, 1, 1, IntVector2(0, 0), Rectangle(0, 3, 0, 0)},
        {"at the right edge, deeper", 2, 2, 3, IntVector2(27, 5), Rectangle(25, 29, 2, 5)},
        {"no reach beside or below", 1, 0, 0, IntVector2(4, 8), Rectangle(4, 5, 8, 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingGrid* grid = MakeRecordingGrid(30, 25);
        ASSERT_NE(nullptr, grid);
        ASSERT_NE(nullptr, MakePlaced(*grid, WriteObject("Block" + std::to_string(++files) + ".lua", "1", 1, 1, false),
                                      IntVector2(12, 19)));
        HoleTrap* trap = PlaceTrap(*grid, WriteTrap(c.width, c.extend, c.depth), c.corner);
        ASSERT_NE(nullptr, trap);
        trap->CreateHole();
        EXPECT_EQ(c.expected, grid->damaged);
        EXPECT_EQ(AttackType_Explosion, grid->lastDamage.attackType);
        EXPECT_FLOAT_EQ(9999999.0f, grid->lastDamage.physicalDamage);
        EXPECT_FLOAT_EQ(0.0f, grid->lastDamage.elementalDamage + grid->lastDamage.chemicalDamage +
                                  grid->lastDamage.fallingDamage + grid->lastDamage.knockbackMagnitude);
        EXPECT_FALSE(grid->lastDamage.dismantleOnDestroy);
    }
}

TEST_F(HoleTrapTest, ASteppedOnTrapBlastsPullsAndBreaksItselfUp)
{
    RecordingGrid* grid = MakeRecordingGrid(20, 20);
    ASSERT_NE(nullptr, grid);
    HoleTrap* trap = PlaceTrap(*grid, WriteTrap(2, 1, 1), IntVector2(5, 5));
    ASSERT_NE(nullptr, trap);
    // In the world: the plate forgets what has left it.
    PlaceableObject* walker = Make(WriteObject("Walker.lua", "3", 1, 1, false));
    ASSERT_NE(nullptr, walker);
    ASSERT_TRUE(gameWorld->AddObject(walker));
    Toucher feet(walker);

    EXPECT_EQ(HoleTrap::Idle, trap->GetTrapState());
    trap->OnContactBegin(feet.Report(ContactBegin));
    EXPECT_EQ(HoleTrap::Triggered, trap->GetTrapState());
    EXPECT_FLOAT_EQ(0.1f, trap->GetStateTimer());
    trap->Update(0.06f);
    trap->Update(0.06f);
    EXPECT_TRUE(grid->damaged.empty()) << "not before the delay has run out";
    trap->Update(0.06f);
    EXPECT_EQ(HoleTrap::Pulling, trap->GetTrapState());
    EXPECT_EQ(Rectangle(4, 8, 4, 5), grid->damaged);

    // Another foot comes down while pulling, without a release: nothing starts over. The
    // walker has no physics and is not pulled.
    trap->OnContactBegin(feet.Report(ContactBegin));
    EXPECT_EQ(HoleTrap::Pulling, trap->GetTrapState());
    trap->Update(0.05f);
    // After a release (both feet off) a new step starts over.
    trap->OnContactEnd(feet.Report(ContactEnd));
    trap->OnContactEnd(feet.Report(ContactEnd));
    EXPECT_FALSE(trap->IsPressed());
    trap->OnContactBegin(feet.Report(ContactBegin));
    EXPECT_EQ(HoleTrap::Triggered, trap->GetTrapState());
    trap->SetTrapState(HoleTrap::Pulling);
    ClearErrorLog();
    // Compared by address only: once dismantled the trap may be gone.
    const int32_t slot = trap->GetBlockgridIndex();
    for (int frame = 0; frame < 6 && grid->GetPlaceableSlots().Get(slot) == trap; ++frame)
        trap->Update(0.05f);
    // Finished: dismantled and gone from its grid.
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(5, 6)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HoleTrapTest, ATrapOffAGridIgnoresBeingPressedAndABadStateIsLogged)
{
    PlaceableObject* made = Make(WriteTrap(1, 1, 1));
    HoleTrap* trap = dynamic_cast<HoleTrap*>(made);
    ASSERT_NE(nullptr, trap);
    std::unique_ptr<GameObject> owner(made);
    PlaceableObject* walker = MakeWalker();
    ASSERT_NE(nullptr, walker);
    Toucher feet(walker);
    trap->OnContactBegin(feet.Report(ContactBegin));
    EXPECT_TRUE(trap->IsPressed());
    EXPECT_EQ(HoleTrap::Idle, trap->GetTrapState());

    // A copy keeps the keys and the state.
    std::unique_ptr<GameObject> copy(trap->Clone());
    HoleTrap* clone = dynamic_cast<HoleTrap*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(trap->GetRemoveDepth(), clone->GetRemoveDepth());
    EXPECT_FLOAT_EQ(0.2f, clone->GetApplyForceTime());
    EXPECT_TRUE(clone->IsPressed());
    EXPECT_TRUE(clone->GetContacts().GetContacts().empty());

    ClearErrorLog();
    trap->SetTrapState(7);
    trap->Update(0.1f);
    trap->Update(0.1f);
    EXPECT_EQ(2, ErrorLogCount("Invalid Hole Trap State: 7")) << ReadErrorLog();
    clone->Uninitialize();
    trap->Uninitialize();
}

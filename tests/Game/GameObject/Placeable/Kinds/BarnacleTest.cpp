// The barnacle on an island in a running physics world, with characters (creatures with
// real bodies) and a plain box as what its tentacles meet: which tentacle lashes, when a
// strike lands, that it rests afterwards, that it casts three rays a frame while idle and
// one more at the attack frame, and what a file that lacks its tables leaves.

#include "../../Ship/ShipWorldFixture.h"

#include "Box2D/Box2DManager.h"
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"

#include <string>

namespace
{
// Frames of the attack animations: four frames at ten a second, the strike at frame 2.
const int FramesToStrike = 12;
const int FramesToRest = 30;

class BarnacleTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        island = MakeIsland({std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '#')},
                            Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        WriteText("Attacks.lua", AnimationFile());
        WriteText("Box.lua", "objectType = 'VisiblePhysicalObject'\nname = 'Box'\n"
                             "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                             "halfExtentX = 0.4, halfExtentY = 0.4 } } }\n");
        ClearErrorLog();
    }

    // Four non-looping attack animations (2 Left, 3 Top, 4 Right) over an idle one.
    static std::string AnimationFile()
    {
        std::string text = "Animations = {\n";
        for (int i = 1; i <= 4; ++i)
            text += "[" + std::to_string(i) +
                    "] = { colorMap = { value = '../Data/Materials/Textures/Placeables/Placeable_crate.tga', "
                    "useMipmapping = false }, maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = " +
                    (i == 1 ? std::string("1") : std::string("4")) + ", framesPerSecond = 10, looping = " +
                    (i == 1 ? "true" : "false") + ", frameWidth = 8 },\n";
        return text + "}\n";
    }

    // The tentacle table of one side: its ray starts just outside the barnacle's own cell
    // (one above the support cell its position names) and runs away from it.
    std::string Tentacle(const char* name, int animation, float x, float y, float dx, float dy) const
    {
        const Vector3 c = island->GetCollisionOffset();
        return std::string(name) + " = { animationId = " + std::to_string(animation) +
               ", attackFrame = 2, attackRange = 3, localPosition = { " + std::to_string(c.x + x) + ", " +
               std::to_string(c.y + y) + " }, direction = { " + std::to_string(dx) + ", " + std::to_string(dy) +
               " } },\n";
    }

    // A barnacle file; skip names a tentacle whose table is left out.
    std::string BarnacleFile(const std::string& name, float cooldown, const std::string& skip = std::string(),
                             const std::string& extra = std::string()) const
    {
        std::string tentacles;
        if (skip != "Left")
            tentacles += Tentacle("Left", 2, -0.6f, 1.0f, -1.0f, 0.0f);
        if (skip != "Top")
            tentacles += Tentacle("Top", 3, 0.0f, 1.6f, 0.0f, 1.0f);
        if (skip != "Right")
            tentacles += Tentacle("Right", 4, 0.6f, 1.0f, 1.0f, 0.0f);
        return "objectType = 'Barnacle'\nname = '" + name +
               "'\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = '21'\nisRotatable = false\nisBuildingObject = false\n"
               "sprites = { { name = 'Barnacle', material = '../Data/Materials/Placeable.lua', texture = { fileName = "
               "'../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', "
               "useMipmapping = false }, animationConfig = '" +
               Path("Attacks.lua") +
               "', startAnimation = 1, width = 1, height = 1, offset = { 0, 1, 0 }, alphaRef = 0.5 } }\n" +
               "tentacles = {\n" + tentacles + "}\n" +
               "tentacleDamageDesc = { attackType = 'Impact', physicalDamage = 10 }\nattackCooldown = " +
               std::to_string(cooldown) + "\n" + extra;
    }

    // A barnacle of the file on the ground cell (15, 0); its own cell is (15, 1).
    Barnacle* PlaceBarnacle(const std::string& file)
    {
        Barnacle* barnacle = gameWorld->CreateObjectOfType<Barnacle>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, barnacle) << ReadErrorLog();
        if (barnacle)
            barnacle->PlaceOnGrid(IntVector2(15, 0), Vector2(0.0f, 1.0f), island, 0.0f, false);
        return barnacle;
    }

    // A character standing dx cells from the barnacle's cell.
    Character* Walker(int dx) { return SpawnCharacter(CellTop(island, 15 + dx, 0)); }

    // The ray casts one update of the barnacle asks for.
    static uint64_t CastsOf(Barnacle* barnacle)
    {
        Box2DManager* physics = Box2DManager::Find();
        const uint64_t before = physics->GetRayCastCount();
        barnacle->Update(Dt);
        return physics->GetRayCastCount() - before;
    }

    BlockGridObject* island = nullptr;
};
} // namespace

TEST_F(BarnacleTest, TheFirstTentacleThatMeetsSomethingLashesAndStrikesOnlyCreatures)
{
    struct Case
    {
        const char* what;
        // Cells from the barnacle of a walker on the left and on the right (0: none), and
        // whether a box sits over it.
        int left, right;
        bool box;
        int tentacle;
        bool leftHurt, rightHurt;
    };
    const Case cases[] = {
        {"walkers on both sides: left first", -2, 2, false, Barnacle::LeftTentacle, true, false},
        {"a walker on the right only", 0, 2, false, Barnacle::RightTentacle, false, true},
        {"out of reach", -5, 5, false, Barnacle::NoTentacle, false, false},
        {"a box over it: an attack that hurts no one", 0, 0, true, Barnacle::TopTentacle, false, false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = "Barnacle" + std::to_string(index++) + ".lua";
        WriteText(file, BarnacleFile("Barnacle", 0.0f));
        Barnacle* barnacle = PlaceBarnacle(file);
        ASSERT_NE(nullptr, barnacle);
        Character* left = c.left ? Walker(c.left) : nullptr;
        Character* right = c.right ? Walker(c.right) : nullptr;
        GameObject* box = nullptr;
        if (c.box)
        {
            const Vector3 above = CellTop(island, 15, 1) + Vector3(0.0f, 1.5f, 0.0f);
            box = gameWorld->CreateObject(WidePath("Box.lua"), &above, 0.0f);
            ASSERT_NE(nullptr, box);
            ASSERT_TRUE(gameWorld->AddObject(box));
        }
        Frames(FramesToStrike + 2);
        EXPECT_EQ(c.tentacle, barnacle->GetAttackingTentacle());
        if (left)
        {
            EXPECT_EQ(c.leftHurt, left->GetHealth() < 100.0f) << left->GetHealth();
        }
        if (right)
        {
            EXPECT_EQ(c.rightHurt, right->GetHealth() < 100.0f) << right->GetHealth();
        }
        if (c.tentacle != Barnacle::NoTentacle)
        {
            EXPECT_EQ(c.leftHurt || c.rightHurt ? 1u : 0u, barnacle->GetStruckCreatureIds().size());
        }
        // A creature is struck once an attack, however long it stays on the ray.
        const float leftHealth = left ? left->GetHealth() : 0.0f;
        Frames(10);
        if (left && c.tentacle == Barnacle::LeftTentacle)
        {
            EXPECT_FLOAT_EQ(leftHealth, left->GetHealth());
        }

        barnacle->Break(PlaceableObject::BreakRemove);
        for (GameObject* object : {static_cast<GameObject*>(left), static_cast<GameObject*>(right), box})
            if (object)
                gameWorld->DestroyObject(object);
        Frames(1);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BarnacleTest, ACreatureThatLeavesBeforeTheAttackFrameIsSparedAndTheBarnacleRests)
{
    WriteText("Barnacle.lua", BarnacleFile("Barnacle", 0.5f));
    Barnacle* barnacle = PlaceBarnacle("Barnacle.lua");
    Character* walker = Walker(-2);
    ASSERT_TRUE(barnacle && walker);
    ASSERT_TRUE(FramesUntil(10, [&] { return barnacle->GetAttackingTentacle() == Barnacle::LeftTentacle; }));
    // Well into the lash, short of its attack frame.
    Frames(FramesToStrike / 2);
    EXPECT_FALSE(barnacle->HasStruck());
    walker->SetPosition(Vector3(-100.0f, 50.0f, 0.0f));
    // The attack runs to the end of its animation all the same, then the cooldown.
    ASSERT_TRUE(FramesUntil(FramesToRest, [&] { return barnacle->GetAttackingTentacle() == Barnacle::NoTentacle; }));
    EXPECT_FLOAT_EQ(100.0f, walker->GetHealth());
    EXPECT_FLOAT_EQ(0.5f, barnacle->GetCooldownTimer());
    EXPECT_TRUE(barnacle->GetStruckCreatureIds().empty());
    EXPECT_FALSE(barnacle->HasStruck());

    // Back on the ray during the rest: nothing until the rest is over.
    walker->SetPosition(CellTop(island, 13, 0) + Vector3(0.0f, FeetToCentre + 0.02f, 0.0f));
    Frames(20);
    EXPECT_EQ(Barnacle::NoTentacle, barnacle->GetAttackingTentacle());
    EXPECT_TRUE(FramesUntil(30, [&] { return walker->GetHealth() < 100.0f; }));
}

TEST_F(BarnacleTest, APausedGameHoldsTheBarnacleInItsRest)
{
    WriteText("Barnacle.lua", BarnacleFile("Barnacle", 0.5f));
    Barnacle* barnacle = PlaceBarnacle("Barnacle.lua");
    Character* walker = Walker(-2);
    ASSERT_TRUE(barnacle && walker);
    Frames(2);
    ASSERT_EQ(Barnacle::LeftTentacle, barnacle->GetAttackingTentacle());
    ASSERT_TRUE(FramesUntil(FramesToRest, [&] { return barnacle->GetAttackingTentacle() == Barnacle::NoTentacle; }));
    const float health = walker->GetHealth();
    ASSERT_LT(health, 100.0f);

    // Paused in its rest, with the walker still on the ray: the rest does not run out and
    // no lash starts, however long the pause.
    gameWorld->SetPaused(true);
    Box2DManager::Find()->SetPaused(true);
    Frames(120);
    EXPECT_FLOAT_EQ(0.5f, barnacle->GetCooldownTimer());
    EXPECT_EQ(Barnacle::NoTentacle, barnacle->GetAttackingTentacle());
    EXPECT_FLOAT_EQ(health, walker->GetHealth());

    gameWorld->SetPaused(false);
    Box2DManager::Find()->SetPaused(false);
    EXPECT_TRUE(FramesUntil(40, [&] { return barnacle->GetAttackingTentacle() == Barnacle::LeftTentacle; }));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BarnacleTest, ThreeCastsAFrameWhileIdleAndOneMoreAtTheAttackFrame)
{
    WriteText("Barnacle.lua", BarnacleFile("Barnacle", 0.0f));
    Barnacle* barnacle = PlaceBarnacle("Barnacle.lua");
    ASSERT_NE(nullptr, barnacle);
    Frames(2);
    EXPECT_EQ(3u, CastsOf(barnacle));
    Character* walker = Walker(2);
    ASSERT_NE(nullptr, walker);
    Frames(2);
    ASSERT_EQ(Barnacle::RightTentacle, barnacle->GetAttackingTentacle());
    uint64_t attackCasts = 0;
    int frames = 0;
    while (barnacle->GetAttackingTentacle() != Barnacle::NoTentacle && frames++ < FramesToRest)
        attackCasts += CastsOf(barnacle);
    EXPECT_EQ(1u, attackCasts);

    // Unplaced (a preview held by a place-object item), a barnacle never looks.
    Barnacle* preview = gameWorld->CreateObjectOfType<Barnacle>(WidePath("Barnacle.lua"), nullptr, 0.0f);
    ASSERT_NE(nullptr, preview);
    preview->SetPosition(barnacle->GetPosition());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0u, CastsOf(preview));
    EXPECT_EQ(Barnacle::NoTentacle, preview->GetAttackingTentacle());
    GameWorld::DiscardObject(preview);
}

TEST_F(BarnacleTest, MissingTablesAreReportedAndAMissingTentacleIsNeverCast)
{
    WriteText("NoTop.lua", BarnacleFile("NoTop", 0.0f, "Top"));
    Barnacle* noTop = PlaceBarnacle("NoTop.lua");
    ASSERT_NE(nullptr, noTop);
    EXPECT_EQ(1, ErrorLogCount("Could not load tentacle information for Top tentacle of barnacle.")) << ReadErrorLog();
    EXPECT_FALSE(noTop->GetTentacle(Barnacle::TopTentacle).present);
    EXPECT_EQ(2u, CastsOf(noTop));
    // Something right over it goes unseen.
    const Vector3 above = CellTop(island, 15, 1) + Vector3(0.0f, 1.5f, 0.0f);
    GameObject* box = gameWorld->CreateObject(WidePath("Box.lua"), &above, 0.0f);
    ASSERT_TRUE(box && gameWorld->AddObject(box));
    Frames(3);
    EXPECT_EQ(Barnacle::NoTentacle, noTop->GetAttackingTentacle());
    noTop->Break(PlaceableObject::BreakRemove);

    ClearErrorLog();
    WriteText("Bare.lua", "objectType = 'Barnacle'\nname = 'Bare'\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = '21'\n"
                          "isRotatable = false\nisBuildingObject = false\nsprites = {}\nattackCooldown = 1\n");
    Barnacle* bare = PlaceBarnacle("Bare.lua");
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(1, ErrorLogCount("Could not load tentacles table from barnacle config file.")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Could not load tentacles damage description from barnacle config file."));
    // The defaults: an impact of nothing, and no tentacle to cast.
    EXPECT_EQ(AttackType_Impact, bare->GetTentacleDamageDesc().attackType);
    EXPECT_FLOAT_EQ(0.0f, bare->GetTentacleDamageDesc().GetTotalDamage());
    EXPECT_EQ(0u, CastsOf(bare));
    EXPECT_FLOAT_EQ(1.0f, bare->GetAttackCooldown());
}

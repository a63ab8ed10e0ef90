// The HUD's landmark arrows: where an indicator aims for a target in view and off each edge
// of the game camera's view, how it eases and places its arrow and icon, the quest arrow's
// aim one area away, the dock master found by name, and the indication that adds arrows
// for enemy ships (not hulks) and sky whales and removes them once faded, reporting a
// missing template once.

#include "../../../UI/UITestFixture.h"
#include "GameObjectTestSupport.h"

#include "Core/Math/MathUtils.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Quest/ScriptedQuest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Hud/DockMasterIndicator.h"
#include "Game/UI/Hud/GameObjectIndicator.h"
#include "Game/UI/Hud/LandmarkIndication.h"
#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/UI/Hud/OtherShipIndicator.h"
#include "Game/UI/Hud/QuestLocationIndicator.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"
#include "UI/UIImage.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
// An indicator aimed at a box the test sets; no box, no target.
class FixedTargetIndicator : public LandmarkIndicator
{
public:
    explicit FixedTargetIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    bool GetTargetBounds(AABB& box) override
    {
        if (!hasTarget)
            return false;
        box.AddPoint(target.min);
        box.AddPoint(target.max);
        return true;
    }
    bool hasTarget = false;
    AABB target;
};

// An object with a box of 2 x 2 around its position.
class Beacon : public TestObject
{
public:
    explicit Beacon(const wchar_t* name) : TestObject(name) {}
    AABB GetAABB() const override
    {
        const Vector3 p = GetPosition();
        return AABB(p - Vector3(1.0f, 1.0f, 0.0f), p + Vector3(1.0f, 1.0f, 0.0f));
    }
};

typedef TestObjectOf<Airship> TestAirship;
// A whale with a box of 2 x 2 around its position.
class TestWhale : public TestObjectOf<SkyWhale>
{
public:
    explicit TestWhale(const wchar_t* name) : TestObjectOf<SkyWhale>(name) {}
    AABB GetAABB() const override
    {
        const Vector3 p = GetPosition();
        return AABB(p - Vector3(1.0f, 1.0f, 0.0f), p + Vector3(1.0f, 1.0f, 0.0f));
    }
};

// Every template of the page: arrow 20 x 40 and icon 16 x 16, with distinct colours.
const char* const IndicatorPage = R"(
objectType = "UIPage"
name = "IndicatorTestPage"
local function image(name, w, h)
    return { objectType = "UIImage", name = name,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h } } }
end
local function indicator(class)
    return { objectType = class, baseIndicatorArrowSize = { 20, 40 }, baseIconOffset = { 0, 30, 0 },
             iconColor = { 1, 0.5, 0.25, 0.8 }, arrowColor = { 0.2, 0.4, 0.6, 1 },
             rotationEaseMult = 2, fadeEaseMult = 4,
             elements = { image("IndicatorArrow", 20, 40), image("IndicatorIcon", 16, 16) } }
end
dynamicElements =
{
    Fixed = indicator("FixedTargetIndicator"),
    Creature = indicator("GameObjectIndicator"),
    DockMasterLandmarkIndicator = indicator("DockMasterIndicator"),
    ActiveShipLandmarkIndicator = indicator("ActiveShipIndicator"),
    QuestLocationIndicator = indicator("QuestLocationIndicator"),
    EnemyShipLandmarkIndicator = indicator("OtherShipIndicator"),
    WhaleLandmarkIndicator = indicator("GameObjectIndicator"),
    NoIcon = { objectType = "GameObjectIndicator", baseIndicatorArrowSize = { 20, 40 }, baseIconOffset = { 0, 0, 0 },
               iconColor = { 1, 1, 1, 1 }, arrowColor = { 1, 1, 1, 1 }, rotationEaseMult = 1, fadeEaseMult = 1,
               elements = { image("IndicatorArrow", 20, 40) } },
}
)";

class LandmarkIndicatorTest : public UITest
{
protected:
    // The camera looks at (100, 50) through the 400 x 300 window at 0.04 units a pixel:
    // it sees x 92 .. 108 and y 44 .. 56.
    static constexpr float CameraX = 100.0f;
    static constexpr float CameraY = 50.0f;

    void SetUp() override
    {
        UITest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(ui->GetElementTypes(), "FixedTargetIndicator",
                          &CreateBlueprint<UIElement, FixedTargetIndicator>);
        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(Width), static_cast<float>(Height)));
        Matrix44 placement;
        placement.m[12] = CameraX;
        placement.m[13] = CameraY;
        camera->SetTransform(placement);
        GameView::SetCameraOverride(camera.get());
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        ActiveWorld::SetOverride(world);
        QuestManager::Create();
        DockManager::Create();
        DockManager::GetInstance()->SetWorld(world);

        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        ASSERT_NE(nullptr, space);
        ASSERT_EQ(0, space->RunString(IndicatorPage));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        page = ENGINE_NEW UIPage(globals);
        ASSERT_NE(nullptr, page);
        page->SetScriptSpace(space);
        ClearErrorLog();
    }

    void TearDown() override
    {
        delete page;
        page = nullptr;
        DockManager::Destroy();
        QuestManager::Destroy();
        ActiveWorld::SetOverride(nullptr);
        delete world;
        world = nullptr;
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        UITest::TearDown();
    }

    template <typename T>
    T* Make(const char* templateName)
    {
        T* indicator = page->CreateDynamicElementT<T>(templateName);
        if (indicator)
            page->AddElement(indicator);
        return indicator;
    }

    template <typename T>
    T* AddObject(const wchar_t* name, const Vector3& position)
    {
        T* object = ENGINE_NEW T(name);
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        object->Initialize(id, world, &position, 0.0f);
        EXPECT_TRUE(world->AddObject(object));
        return object;
    }

    // Frames of the page (the indicators update as its elements), the indication first.
    void Run(int frames, LandmarkIndication* indication = nullptr, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (indication)
                indication->Update();
            page->Update(dt);
            page->ProcessEvents(Vector<UIEvent>(), Vector3());
        }
    }

    static AABB Box(float x, float y, float w, float h)
    {
        return AABB(Vector3(x - w * 0.5f, y - h * 0.5f, 0.0f), Vector3(x + w * 0.5f, y + h * 0.5f, 0.0f));
    }

    std::unique_ptr<OrthoCamera> camera;
    GameWorld* world = nullptr;
    UIPage* page = nullptr;
};

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 0.01f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

// In view: above the target's top edge, pointing down, fading out. Outside: on the window
// edge where the line from the camera leaves the view, turned along it, fading in.
TEST_F(LandmarkIndicatorTest, AimsAboveATargetInViewAndAtTheWindowEdgeOtherwise)
{
    FixedTargetIndicator* indicator = Make<FixedTargetIndicator>("Fixed");
    ASSERT_NE(nullptr, indicator);
    struct Case
    {
        const char* what;
        AABB box;
        Vector3 position;
        float rotation;
        float alpha;
    };
    const Case cases[] = {
        {"in view", Box(103.0f, 52.0f, 2.0f, 4.0f), Vector3(75.0f, 100.0f, 0.0f), Pi, 0.0f},
        {"right", Box(130.0f, 50.0f, 2.0f, 2.0f), Vector3(200.0f, 0.0f, 0.0f), Pi * 0.5f, 1.0f},
        {"left", Box(60.0f, 50.0f, 2.0f, 2.0f), Vector3(-200.0f, 0.0f, 0.0f), Pi * 1.5f, 1.0f},
        {"above", Box(100.0f, 80.0f, 2.0f, 2.0f), Vector3(0.0f, 150.0f, 0.0f), Pi, 1.0f},
        {"below", Box(100.0f, 20.0f, 2.0f, 2.0f), Vector3(0.0f, -150.0f, 0.0f), 0.0f, 1.0f},
        // Leaves through the right edge (t 8/30) before the top (t 6/15).
        {"right and up", Box(130.0f, 65.0f, 2.0f, 2.0f), Vector3(200.0f, 100.0f, 0.0f),
         std::atan2(15.0f, 30.0f) + Pi * 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        indicator->hasTarget = true;
        indicator->target = c.box;
        indicator->Update(0.0f);
        ExpectNear(c.position, indicator->GetTargetPosition());
        EXPECT_NEAR(c.rotation, indicator->GetTargetRotation(), 1e-5f);
        EXPECT_EQ(c.alpha, indicator->GetTargetAlpha());
    }

    // No target: it fades where it stands.
    indicator->hasTarget = false;
    indicator->Update(0.0f);
    EXPECT_EQ(0.0f, indicator->GetTargetAlpha());
    ExpectNear(Vector3(200.0f, 100.0f, 0.0f), indicator->GetTargetPosition());

    // Without a game camera nothing is aimed.
    GameView::SetCameraOverride(nullptr);
    indicator->hasTarget = true;
    indicator->target = Box(100.0f, 20.0f, 2.0f, 2.0f);
    indicator->Update(0.0f);
    ExpectNear(Vector3(200.0f, 100.0f, 0.0f), indicator->GetTargetPosition());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Alpha and turn ease by their rates times the frame; the images take the colours times
// alpha; the arrow stands half its height off the target point along its turned axis and
// the icon keeps its offset in the arrow's frame.
TEST_F(LandmarkIndicatorTest, AnimationEasesAndPlacesTheArrowAndItsIcon)
{
    FixedTargetIndicator* indicator = Make<FixedTargetIndicator>("Fixed");
    ASSERT_NE(nullptr, indicator);
    indicator->hasTarget = true;
    indicator->target = Box(130.0f, 50.0f, 2.0f, 2.0f);

    indicator->Update(0.1f);
    float alpha = 4.0f * 0.1f;
    float rotation = Pi * 0.5f * 2.0f * 0.1f;
    EXPECT_NEAR(alpha, indicator->GetAlpha(), 1e-6f);
    EXPECT_NEAR(rotation, indicator->GetIndicatorRotation(), 1e-6f);
    indicator->Update(0.1f);
    alpha += (1.0f - alpha) * 0.4f;
    rotation += (Pi * 0.5f - rotation) * 0.2f;
    EXPECT_NEAR(alpha, indicator->GetAlpha(), 1e-6f);
    EXPECT_NEAR(rotation, indicator->GetIndicatorRotation(), 1e-6f);

    UIImage* arrow = indicator->GetArrow();
    UIImage* icon = indicator->GetIcon();
    ASSERT_NE(nullptr, arrow);
    ASSERT_NE(nullptr, icon);
    const Vector4 arrowColour = arrow->GetColor();
    EXPECT_FLOAT_EQ(0.2f, arrowColour.x);
    EXPECT_FLOAT_EQ(0.6f, arrowColour.z);
    EXPECT_NEAR(alpha, arrowColour.w, 1e-6f);
    EXPECT_NEAR(0.8f * alpha, icon->GetColor().w, 1e-6f);
    EXPECT_FLOAT_EQ(0.25f, icon->GetColor().z);

    const Vector2 offset = RotateVector2(Vector2(0.0f, -20.0f), rotation);
    ExpectNear(Vector3(200.0f + offset.x, offset.y, 0.0f), arrow->GetWorldPosition());
    EXPECT_NEAR(rotation, arrow->GetRotation(), 1e-6f);
    const Vector2 iconOffset = RotateVector2(Vector2(0.0f, 30.0f), rotation);
    ExpectNear(arrow->GetWorldPosition() + Vector3(iconOffset.x, iconOffset.y, 0.0f), icon->GetWorldPosition());

    // A long frame lands on the targets rather than past them.
    indicator->target = Box(60.0f, 50.0f, 2.0f, 2.0f);
    indicator->Update(1.0f);
    EXPECT_FLOAT_EQ(1.0f, indicator->GetAlpha());
    EXPECT_NEAR(Pi * 1.5f, indicator->GetIndicatorRotation(), 1e-6f);

    // Turns are not wrapped: from "left" (3/2 pi) to "below" (0) the arrow turns back
    // through pi, three quarters of a turn, not on by a quarter.
    indicator->target = Box(100.0f, 20.0f, 2.0f, 2.0f);
    indicator->Update(0.25f);
    EXPECT_NEAR(Pi * 0.75f, indicator->GetIndicatorRotation(), 1e-5f);

    // Once the target is in view the arrow fades out all the way: it counts as gone.
    indicator->target = Box(100.0f, 50.0f, 2.0f, 2.0f);
    EXPECT_TRUE(indicator->IsValid());
    Run(60 * 20);
    EXPECT_EQ(0.0f, indicator->GetAlpha());
    EXPECT_FALSE(indicator->IsValid());
    EXPECT_EQ(0.0f, arrow->GetColor().w);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// An indicator whose template lacks the icon is reported and never animates.
TEST_F(LandmarkIndicatorTest, AnIndicatorWithoutItsIconIsReportedAndStandsStill)
{
    GameObjectIndicator* indicator = Make<GameObjectIndicator>("NoIcon");
    ASSERT_NE(nullptr, indicator);
    EXPECT_TRUE(ErrorLogHas("Could not find element: IndicatorIcon")) << ReadErrorLog();
    Beacon* beacon = AddObject<Beacon>(L"Beacon", Vector3(130.0f, 50.0f, 0.0f));
    indicator->SetTrackedObject(ObjectReference(beacon->GetId(), beacon));
    const Vector3 before = indicator->GetArrow()->GetWorldPosition();
    Run(10);
    EXPECT_EQ(1.0f, indicator->GetTargetAlpha());
    EXPECT_EQ(0.0f, indicator->GetAlpha());
    ExpectNear(before, indicator->GetArrow()->GetWorldPosition());
}

// The quest arrow aims 1280 units a step from the camera towards the destination area,
// and has no target in the destination area itself, without a destination or without an
// active quest.
TEST_F(LandmarkIndicatorTest, TheQuestArrowAimsOneAreaStepAtATime)
{
    QuestLocationIndicator* indicator = Make<QuestLocationIndicator>("QuestLocationIndicator");
    ASSERT_NE(nullptr, indicator);
    const IntVector2 here = world->GetWorldMap()->GetCurrentCoords();
    ASSERT_GE(here.x, 0);
    AABB box = AABB::Empty();
    EXPECT_FALSE(indicator->GetTargetBounds(box)); // no quest

    Quest* quest = ENGINE_NEW ScriptedQuest();
    ASSERT_NE(nullptr, quest);
    quest->SetName(L"FindTheDocks");
    QuestManager::GetInstance()->AddQuest(quest);
    ASSERT_EQ(quest, QuestManager::GetInstance()->GetActiveQuest());
    EXPECT_EQ(QuestState_InProgress, quest->GetState());

    struct Case
    {
        const char* what;
        IntVector2 destination;
        bool target;
        Vector3 point;
    };
    const Case cases[] = {
        {"one area right", here + IntVector2(1, 0), true, Vector3(CameraX + 1280.0f, CameraY, 0.0f)},
        {"two left, one down", here + IntVector2(-2, -1), true,
         Vector3(CameraX - 2560.0f, CameraY - 1280.0f, 0.0f)},
        {"this area", here, false, Vector3()},
        {"no destination", IntVector2(-1, -1), false, Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        quest->SetInProgressMapLocation(c.destination);
        box = AABB::Empty();
        ASSERT_EQ(c.target, indicator->GetTargetBounds(box));
        if (c.target)
        {
            ExpectNear(c.point, box.min);
            ExpectNear(c.point, box.max);
        }
    }

    // One area right: on the right edge, level with the camera, fading in.
    quest->SetInProgressMapLocation(here + IntVector2(1, 0));
    indicator->Update(0.0f);
    ExpectNear(Vector3(200.0f, 0.0f, 0.0f), indicator->GetTargetPosition());
    EXPECT_NEAR(Pi * 0.5f, indicator->GetTargetRotation(), 1e-5f);
    EXPECT_EQ(1.0f, indicator->GetTargetAlpha());
    // Arrived: the arrow fades.
    quest->SetInProgressMapLocation(here);
    indicator->Update(0.0f);
    EXPECT_EQ(0.0f, indicator->GetTargetAlpha());

    // A quest ready to hand in points at its other place.
    quest->SetReadyToCompleteMapLocation(here + IntVector2(0, 1));
    quest->SetState(QuestState_ReadyToComplete);
    EXPECT_EQ(here + IntVector2(0, 1), quest->GetDestinationCoords());
    quest->SetState(QuestState_Completed);
    quest->SetReadyToCompleteMapLocation(IntVector2(-1, -1));
    EXPECT_EQ(IntVector2(-1, -1), quest->GetDestinationCoords());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The dock master is found by name, whatever its letter case, and followed while it lives;
// once it is gone the arrow fades.
TEST_F(LandmarkIndicatorTest, TheDockMasterArrowFollowsTheObjectOfThatName)
{
    DockMasterIndicator* indicator = Make<DockMasterIndicator>("DockMasterLandmarkIndicator");
    ASSERT_NE(nullptr, indicator);
    AABB box = AABB::Empty();
    EXPECT_FALSE(indicator->GetTargetBounds(box));

    AddObject<Beacon>(L"Crate", Vector3(0.0f, 0.0f, 0.0f));
    Beacon* master = AddObject<Beacon>(L"dockmaster", Vector3(130.0f, 50.0f, 0.0f));
    box = AABB::Empty();
    ASSERT_TRUE(indicator->GetTargetBounds(box));
    ExpectNear(Vector3(129.0f, 49.0f, 0.0f), box.min);
    ExpectNear(Vector3(131.0f, 51.0f, 0.0f), box.max);
    Run(1);
    EXPECT_EQ(1.0f, indicator->GetTargetAlpha());

    // It walks into view: the arrow goes above it.
    master->SetPosition(Vector3(104.0f, 50.0f, 0.0f));
    Run(1);
    ExpectNear(Vector3(100.0f, 25.0f, 0.0f), indicator->GetTargetPosition());
    EXPECT_EQ(0.0f, indicator->GetTargetAlpha());

    world->DestroyObject(master);
    world->ProcessPendingDestruction();
    box = AABB::Empty();
    EXPECT_FALSE(indicator->GetTargetBounds(box));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A creature's indicator outlives its creature until it has faded out completely.
TEST_F(LandmarkIndicatorTest, ACreaturesArrowStaysUntilItHasFadedOut)
{
    GameObjectIndicator* indicator = Make<GameObjectIndicator>("Creature");
    ASSERT_NE(nullptr, indicator);
    EXPECT_FALSE(indicator->IsValid()); // tracks nothing, shows nothing
    Beacon* creature = AddObject<Beacon>(L"Whale", Vector3(60.0f, 50.0f, 0.0f));
    indicator->SetTrackedObject(ObjectReference(creature->GetId(), creature));
    EXPECT_TRUE(indicator->IsValid());
    Run(30);
    ExpectNear(Vector3(-200.0f, 0.0f, 0.0f), indicator->GetTargetPosition());
    const float shown = indicator->GetAlpha();
    EXPECT_GT(shown, 0.5f);

    world->DestroyObject(creature);
    world->ProcessPendingDestruction();
    EXPECT_TRUE(indicator->IsValid());
    Run(1);
    EXPECT_EQ(0.0f, indicator->GetTargetAlpha());
    EXPECT_LT(indicator->GetAlpha(), shown);
    EXPECT_TRUE(indicator->IsValid());
    Run(60 * 10);
    EXPECT_EQ(0.0f, indicator->GetAlpha());
    EXPECT_FALSE(indicator->IsValid());
}

// The three fixed indicators come from the page's templates; a template the page lacks
// is reported once, however many ships want it and however many frames pass.
TEST_F(LandmarkIndicatorTest, FixedIndicatorsAndAMissingTemplateReportedOnce)
{
    LandmarkIndication indication;
    indication.CreateFixedIndicators(page);
    EXPECT_NE(nullptr, dynamic_cast<DockMasterIndicator*>(indication.GetDockMasterIndicator()));
    EXPECT_NE(nullptr, indication.GetActiveShipIndicator());
    EXPECT_NE(nullptr, dynamic_cast<QuestLocationIndicator*>(indication.GetQuestLocationIndicator()));
    EXPECT_EQ(3u, page->GetElements().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A page whose enemy-ship template is gone, with three ships about, for many frames.
    ASSERT_EQ(0, page->GetScriptSpace()->RunString("dynamicElements.EnemyShipLandmarkIndicator = nil"));
    for (int i = 0; i < 3; ++i)
        AddObject<TestAirship>(L"Raider", Vector3(130.0f, 50.0f + i, 0.0f));
    Run(20, &indication);
    EXPECT_TRUE(indication.GetEnemyShipIndicators().empty());
    EXPECT_EQ(1, ErrorLogCount("Could not create: EnemyShipLandmarkIndicator")) << ReadErrorLog();

    // A template of the wrong class is reported once as well and leaves nothing behind.
    ASSERT_EQ(0, page->GetScriptSpace()->RunString(
                     "dynamicElements.EnemyShipLandmarkIndicator = dynamicElements.Creature"));
    indication.CreateFixedIndicators(page);
    ClearErrorLog();
    Run(20, &indication);
    EXPECT_TRUE(indication.GetEnemyShipIndicators().empty());
    EXPECT_EQ(1, ErrorLogCount("EnemyShipLandmarkIndicator is not a the proper type: ")) << ReadErrorLog();
    EXPECT_EQ(6u, page->GetElements().size());

    // Without its templates the page still gets what it has.
    ASSERT_EQ(0, page->GetScriptSpace()->RunString("dynamicElements.DockMasterLandmarkIndicator = nil"));
    ClearErrorLog();
    indication.CreateFixedIndicators(page);
    EXPECT_EQ(nullptr, indication.GetDockMasterIndicator());
    EXPECT_NE(nullptr, indication.GetQuestLocationIndicator());
    EXPECT_EQ(1, ErrorLogCount("Could not create: DockMasterLandmarkIndicator")) << ReadErrorLog();
}

// Every ship but the player's active one gets one indicator. A ship made the player's
// loses it once it has faded out; so does a ship that is gone. A new ship gets a new one.
TEST_F(LandmarkIndicatorTest, EnemyShipsGetAnArrowEachUntilTheyAreGoneOrThePlayers)
{
    LandmarkIndication indication;
    indication.CreateFixedIndicators(page);
    TestAirship* raider = AddObject<TestAirship>(L"Raider", Vector3(130.0f, 50.0f, 0.0f));
    TestAirship* mine = AddObject<TestAirship>(L"Mine", Vector3(60.0f, 50.0f, 0.0f));
    DockManager* docks = DockManager::GetInstance();
    ASSERT_EQ(0, docks->RegisterShip(mine, true));
    docks->SetActiveShip(mine);
    ASSERT_TRUE(mine->IsPlayerActiveShip());
    EXPECT_FALSE(raider->IsPlayerActiveShip());

    Run(30, &indication);
    ASSERT_EQ(1u, indication.GetEnemyShipIndicators().size());
    OtherShipIndicator* raiderArrow = indication.GetEnemyShipIndicators()[0];
    EXPECT_EQ(raider, raiderArrow->GetTrackedObject().object);
    EXPECT_GT(raiderArrow->GetAlpha(), 0.5f);
    EXPECT_EQ(4u, page->GetElements().size());
    // The active ship's own arrow points at it.
    EXPECT_EQ(1.0f, indication.GetActiveShipIndicator()->GetTargetAlpha());
    EXPECT_NEAR(-200.0f, indication.GetActiveShipIndicator()->GetTargetPosition().x, 0.01f);

    // The player takes the raider: its arrow fades, then goes, and no new one comes.
    ASSERT_EQ(0, docks->RegisterShip(raider, true));
    docks->SetActiveShip(raider);
    Run(1, &indication);
    EXPECT_EQ(0.0f, raiderArrow->GetTargetAlpha());
    // The first ship is no longer the player's: it has one now too.
    ASSERT_EQ(2u, indication.GetEnemyShipIndicators().size());
    Run(60 * 10, &indication);
    ASSERT_EQ(1u, indication.GetEnemyShipIndicators().size()); // the first ship, no longer active
    EXPECT_EQ(mine, indication.GetEnemyShipIndicators()[0]->GetTrackedObject().object);
    EXPECT_EQ(4u, page->GetElements().size());

    // A ship gone from the world keeps its arrow until it has faded out.
    OtherShipIndicator* mineArrow = indication.GetEnemyShipIndicators()[0];
    world->DestroyObject(mine);
    world->ProcessPendingDestruction();
    Run(1, &indication);
    ASSERT_EQ(1u, indication.GetEnemyShipIndicators().size());
    EXPECT_GT(mineArrow->GetAlpha(), 0.0f);
    Run(60 * 10, &indication);
    EXPECT_TRUE(indication.GetEnemyShipIndicators().empty());
    EXPECT_EQ(3u, page->GetElements().size());

    AddObject<TestAirship>(L"Another", Vector3(100.0f, 90.0f, 0.0f));
    Run(1, &indication);
    EXPECT_EQ(1u, indication.GetEnemyShipIndicators().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Each sky whale gets an arrow of its own; a killed whale's arrow stays until it has faded
// out. A hulk is wreckage, not an enemy ship: it gets no arrow.
TEST_F(LandmarkIndicatorTest, WhalesGetAnArrowEachAndHulksNone)
{
    LandmarkIndication indication;
    indication.CreateFixedIndicators(page);
    TestWhale* first = AddObject<TestWhale>(L"SkyWhale", Vector3(130.0f, 50.0f, 0.0f));
    TestWhale* second = AddObject<TestWhale>(L"SkyWhale", Vector3(60.0f, 50.0f, 0.0f));
    TestAirship* hulk = AddObject<TestAirship>(L"SkyWhaleRightCorpseShip", Vector3(100.0f, 80.0f, 0.0f));
    hulk->SetCorpse(true);
    Run(30, &indication);
    ASSERT_EQ(2u, indication.GetWhaleIndicators().size());
    EXPECT_TRUE(indication.GetEnemyShipIndicators().empty());
    EXPECT_TRUE(indication.GetSquidIndicators().empty());
    GameObjectIndicator* firstArrow = indication.GetWhaleIndicators()[0];
    EXPECT_EQ(first, firstArrow->GetTrackedObject().object);
    EXPECT_EQ(second, indication.GetWhaleIndicators()[1]->GetTrackedObject().object);
    EXPECT_GT(firstArrow->GetAlpha(), 0.5f);

    world->DestroyObject(first);
    world->ProcessPendingDestruction();
    Run(1, &indication);
    ASSERT_EQ(2u, indication.GetWhaleIndicators().size());
    EXPECT_GT(firstArrow->GetAlpha(), 0.0f);
    Run(60 * 10, &indication);
    ASSERT_EQ(1u, indication.GetWhaleIndicators().size());
    EXPECT_EQ(second, indication.GetWhaleIndicators()[0]->GetTrackedObject().object);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

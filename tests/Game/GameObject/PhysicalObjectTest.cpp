// Physical and visible physical objects: bodies from the physics table, clones with
// bodies of their own, the object's own gravity and speed limit, the paused world,
// rotation, the saved properties, and the sprite that follows the body.

#include "../../Box2D/PhysicsTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds objects from Lua chunks, drives them by hand at 60 frames a second and checks what body,
// object and sprite report. The fixture owns each object that its factories hand out, so the tests
// work with borrowed pointers. Most tests make an object, call Initialize to place it and enable
// its body, then alternate physics steps with object updates. The physics manager and the error
// log checks come from the base fixture, and several tests end by asking that nothing was logged.
const float Dt = 1.0f / 60.0f;

// A dynamic box of half size 0.5 at the density given.
std::string BoxObject(const char* type, float density, const std::string& extra = "")
{
    // The name is fixed to 'Box', which the expected error messages for corrupt values rely on.
    // The extra text lands after the closed physics table, so its keys become globals beside it,
    // as sprite and positionZ must be. The box covers one square unit, so masses compare as the
    // densities do.
    return std::string("objectType = '") + type + "' name = 'Box' " +
           "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
           "halfExtentY = 0.5, density = " +
           std::to_string(density) + " } } } " + extra;
}

// Holds the objects of one test and the helpers to make, adopt and step them.
class PhysicalObjectTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        // Bodies go before the physics world.
        objects.clear();
        PhysicsTest::TearDown();
    }

    // Runs the chunk in a script space of its own, so globals left by one object cannot reach the
    // next. EXPECT is used because ASSERT cannot return from a function with a result; after a bad
    // chunk the object is still constructed. The fixture keeps ownership of the returned pointer.
    template <typename T>
    T* Make(const std::string& chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        T* object = ENGINE_NEW T(globals);
        objects.emplace_back(object);
        return object;
    }

    // Takes ownership before the cast, so an object of the wrong type is still freed. The result
    // is then null, and callers check it before use.
    template <typename T>
    T* Adopt(GameObject* object)
    {
        objects.emplace_back(object);
        return dynamic_cast<T*>(object);
    }

    // A frame as the game runs it: the physics step, then the object's update.
    void Frames(int count, std::initializer_list<PhysicalObject*> list)
    {
        for (int i = 0; i < count; ++i)
        {
            // The step comes first so that the object's update sees the new velocity and can cut
            // it back to the limit in the same frame.
            manager->Update(Dt);
            for (PhysicalObject* object : list)
                object->Update(Dt);
        }
    }

    // Null means either no Box2D controller or a controller without a body. The cast accepts a
    // null controller, so objects without physics need no check of their own.
    static b2Body* BodyOf(const PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        return controller ? controller->GetBody() : nullptr;
    }

    // Owning pointers to the base type; TearDown empties the list while the physics world still
    // exists.
    std::vector<std::unique_ptr<GameObject>> objects;
};
} // namespace

TEST_F(PhysicalObjectTest, GravityComesOnlyFromThePhysicsTable)
{
    // The 5 stands at the top level, outside a physics table, so it must be ignored and the
    // default of -70 kept.
    PhysicalObject* bare = Make<PhysicalObject>("objectType = 'X' name = 'Bare' forceOfGravity = 5");
    ASSERT_NE(bare->GetController(), nullptr) << "every object from a table has a controller";
    EXPECT_EQ(BodyOf(bare), nullptr);
    EXPECT_FLOAT_EQ(bare->GetForceOfGravity(), -70.0f);
    EXPECT_FALSE(bare->GetApplyGravity());

    PhysicalObject* light = Make<PhysicalObject>(
        "objectType = 'X' name = 'Light' physics = { objectType = 'b2_dynamicBody', forceOfGravity = -30, "
        "fixtures = { { shapeType = 'circle', radius = 1 } } }");
    ASSERT_NE(BodyOf(light), nullptr);
    EXPECT_FALSE(BodyOf(light)->IsEnabled()) << "a body waits for Initialize";
    EXPECT_FLOAT_EQ(light->GetForceOfGravity(), -30.0f);
    EXPECT_EQ(light->GetGravity().y, -30.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PhysicalObjectTest, ClonesHaveBodiesOfTheirOwnThatInitializePlacesAndUninitializeEnds)
{
    PhysicalObject* prototype = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    // Set before cloning and different from the default, so a true flag on the clone can only have
    // been copied.
    prototype->SetApplyGravity(true);
    PhysicalObject* a = Adopt<PhysicalObject>(prototype->Clone());
    PhysicalObject* b = Adopt<PhysicalObject>(prototype->Clone());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->GetApplyGravity());
    EXPECT_EQ(a->GetId(), InvalidGameObjectId);
    ASSERT_NE(BodyOf(a), nullptr);
    EXPECT_NE(BodyOf(a), BodyOf(b));
    EXPECT_NE(BodyOf(a), BodyOf(prototype));
    // A clone's controller must point back at the clone. Left pointing at the prototype, contacts
    // would be reported to the wrong object.
    EXPECT_EQ(a->GetController()->GetOwner(), a);
    EXPECT_EQ(a->GetController()->GetContactListener(), a);
    EXPECT_FALSE(BodyOf(a)->IsEnabled());

    const Vector3 place(3.0f, -2.0f, 0.0f);
    a->Initialize(7, nullptr, &place, Pi / 2.0f);
    EXPECT_EQ(a->GetId(), 7);
    EXPECT_TRUE(BodyOf(a)->IsEnabled());
    EXPECT_FLOAT_EQ(a->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(a->GetPosition().y, -2.0f);
    EXPECT_NEAR(a->GetRotation(), Pi / 2.0f, 1e-5f);
    EXPECT_NEAR(a->GetAABB().GetCentre().x, 3.0f, 1e-4f);

    a->Deactivate();
    EXPECT_FALSE(BodyOf(a)->IsEnabled());
    a->Activate();
    EXPECT_TRUE(BodyOf(a)->IsEnabled());

    // Counted just before the call, so the check holds however many bodies the prototype and the
    // other clone account for.
    const int32 bodies = world->GetBodyCount();
    a->Uninitialize();
    EXPECT_EQ(BodyOf(a), nullptr);
    EXPECT_EQ(world->GetBodyCount(), bodies - 1);
    EXPECT_FALSE(BodyOf(prototype)->IsEnabled()) << "the prototype never takes part";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PhysicalObjectTest, OwnGravityAcceleratesEveryMassAlikeUpToTheSpeedLimit)
{
    PhysicalObject* light = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    PhysicalObject* heavy = Make<PhysicalObject>(BoxObject("PhysicalObject", 25.0f));
    PhysicalObject* still = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    // Five units between the centres keep the unit boxes from touching, so no contact disturbs the
    // speeds.
    const Vector3 left(-5.0f, 0.0f, 0.0f), right(5.0f, 0.0f, 0.0f), middle(0.0f, 0.0f, 0.0f);
    light->Initialize(0, nullptr, &left, 0.0f);
    heavy->Initialize(1, nullptr, &right, 0.0f);
    still->Initialize(2, nullptr, &middle, 0.0f);
    light->SetApplyGravity(true);
    heavy->SetApplyGravity(true);

    // The first frame's force acts in the next frame's steps.
    Frames(61, {light, heavy, still});
    // The force acts in 60 of the 61 frames: 60 * 70 / 60 = 70. Equal results at densities 1 and
    // 25 show that the force grows with the mass.
    EXPECT_NEAR(light->GetVelocity().y, -70.0f, 0.5f);
    EXPECT_NEAR(heavy->GetVelocity().y, -70.0f, 0.5f);
    // This also shows that the physics world adds no gravity of its own in these tests.
    EXPECT_FLOAT_EQ(still->GetVelocity().y, 0.0f) << "gravity is off by default";

    // Long enough to pass 150 without the limit.
    float fastest = 0.0f;
    // Another three seconds: about 4 * 70 = 280 without a limit, well past 150.
    for (int i = 0; i < 180; ++i)
    {
        Frames(1, {light, heavy});
        // Sampled after the object's update, so what a step adds beyond the limit has already been
        // trimmed.
        fastest = std::max(fastest, light->GetVelocity().Length());
    }
    EXPECT_NEAR(light->GetVelocity().Length(), 150.0f, 1e-3f);
    EXPECT_LE(fastest, 150.0f + 1e-3f);

    // A sideways throw is limited along its own direction.
    light->SetVelocity(Vector3(300.0f, 400.0f, 0.0f));
    // The speed is 500, so both parts are scaled by 150 / 500 = 0.3, giving 90 and 120. Gravity is
    // still on, but its force waits for the next physics step and does not blur the numbers.
    light->Update(Dt);
    EXPECT_NEAR(light->GetVelocity().x, 90.0f, 1e-3f);
    EXPECT_NEAR(light->GetVelocity().y, 120.0f, 1e-3f);
}

TEST_F(PhysicalObjectTest, PausedWorldFreezesGravityLimitAndSprite)
{
    GameWorld gameWorld;
    VisiblePhysicalObject* box =
        Make<VisiblePhysicalObject>(BoxObject("VisiblePhysicalObject", 1.0f, "sprite = { width = 1, height = 1 }"));
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // This test passes a real world, since the object learns of the pause from it.
    box->Initialize(0, &gameWorld, &origin, 0.0f);
    box->SetApplyGravity(true);
    // Above the limit of 150, so a limit applied during the pause would show at once.
    box->SetVelocity(Vector3(0.0f, 200.0f, 0.0f));
    gameWorld.SetPaused(true);
    box->Update(Dt);
    EXPECT_FLOAT_EQ(box->GetVelocity().y, 200.0f) << "no limit while paused";
    // The physics manager is stepped directly and does not heed the pause: the body rises by about
    // 200 / 60 = 3.3 while the sprite must stay at 0.
    manager->Update(Dt);
    EXPECT_FLOAT_EQ(box->GetVelocity().y, 200.0f) << "no gravity force was applied";
    box->Update(Dt);
    EXPECT_FLOAT_EQ(box->GetSprite()->GetPosition().y, 0.0f) << "the sprite stays while paused";

    gameWorld.SetPaused(false);
    box->Update(Dt);
    EXPECT_FLOAT_EQ(box->GetVelocity().y, 150.0f);
    EXPECT_FLOAT_EQ(box->GetSprite()->GetPosition().y, box->GetPosition().y);
    // No physics step ran since the pause ended, so this height is the one gained during it, now
    // passed on to the sprite.
    EXPECT_GT(box->GetSprite()->GetPosition().y, 0.0f);
}

TEST_F(PhysicalObjectTest, RotationIsTheAngleOfTheTurnedXAxis)
{
    PhysicalObject* box = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    box->Initialize(0, nullptr, &origin, 0.0f);
    // The angles lie between -Pi and Pi, so they can be compared without wrapping; 3.0 is just
    // short of the wrap.
    for (float angle : {0.0f, Pi / 2.0f, -Pi / 4.0f, 3.0f})
    {
        box->SetRotation(angle);
        EXPECT_NEAR(box->GetRotation(), angle, 1e-5f) << angle;
    }
    // An object without a body answers 0.
    PhysicalObject* bare = Make<PhysicalObject>("objectType = 'X' name = 'Bare'");
    EXPECT_FLOAT_EQ(bare->GetRotation(), 0.0f);
}

TEST_F(PhysicalObjectTest, SavedPropertiesHaveTheirLayoutAndComeBack)
{
    PhysicalObject* source = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    const Vector3 place(1.5f, -2.0f, 0.0f);
    source->Initialize(0, nullptr, &place, 0.0f);
    source->SetApplyGravity(true);
    source->SetVelocity(Vector3(4.0f, -8.0f, 0.0f));

    source->RegisterProperties();
    // A reference into the source's own list, used again below to read the copy in the same order.
    const Vector<SerialProperty>& tags = source->GetProperties();
    ASSERT_EQ(tags.size(), 4u);
    // The order matters: the values are written back to back without tags or lengths, so a reader
    // must use the same sequence.
    EXPECT_EQ(tags[0], SerialProperty::Position);
    EXPECT_EQ(tags[1], SerialProperty::ApplyGravity);
    EXPECT_EQ(tags[2], SerialProperty::Velocity);
    EXPECT_EQ(tags[3], SerialProperty::Basic);

    MemoryOutputArchive out(64);
    for (SerialProperty tag : tags)
        source->SerializeProperty(SaveKind_FullSave, out, tag);
    const float expected[] = {1.5f, -2.0f, 0.0f};
    const float velocity[] = {4.0f, -8.0f, 0.0f};
    // The expected bytes are made from the floats in memory, so the comparison follows the
    // machine's own float layout.
    std::string golden(reinterpret_cast<const char*>(expected), 12);
    golden.push_back('\x01');
    golden.append(reinterpret_cast<const char*>(velocity), 12);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size())),
              golden)
        << "12-byte position, one byte of gravity, 12-byte velocity, nothing for Basic";

    // Starts at the origin, at rest and with gravity off, so each value checked below must come
    // from the archive.
    PhysicalObject* copy = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    copy->Initialize(1, nullptr, &origin, 0.0f);
    MemoryInputArchive in(golden.data(), static_cast<int32_t>(golden.size()));
    for (SerialProperty tag : tags)
        copy->UnserializeProperty(in, tag);
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    // 12 + 1 + 12 = 25: the whole record is consumed and Basic reads nothing.
    EXPECT_EQ(in.Tell(), 25);
    EXPECT_FLOAT_EQ(copy->GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(copy->GetPosition().y, -2.0f);
    EXPECT_TRUE(copy->GetApplyGravity());
    EXPECT_FLOAT_EQ(copy->GetVelocity().x, 4.0f);
    EXPECT_FLOAT_EQ(copy->GetVelocity().y, -8.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Tags of other classes are reported and carry no data.
    MemoryOutputArchive other(64);
    source->SerializeProperty(SaveKind_FullSave, other, SerialProperty::Inventory);
    EXPECT_EQ(other.Size(), 0);
    EXPECT_EQ(ErrorLogCount("Trying to serialize unknown property Inventory"), 1) << ReadErrorLog();
}

TEST_F(PhysicalObjectTest, CorruptSavedValuesLeaveTheBodyWhereItWas)
{
    PhysicalObject* box = Make<PhysicalObject>(BoxObject("PhysicalObject", 1.0f));
    const Vector3 place(2.0f, 3.0f, 0.0f);
    box->Initialize(0, nullptr, &place, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only x is invalid. The finite y of 1 must be dropped with it, which the velocity check below
    // confirms by still finding 0.
    const float bad[] = {nan, 1.0f, 0.0f};
    std::string bytes(reinterpret_cast<const char*>(bad), 12);
    bytes.append(reinterpret_cast<const char*>(bad), 12);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    box->UnserializeProperty(in, SerialProperty::Position);
    box->UnserializeProperty(in, SerialProperty::Velocity);
    EXPECT_FLOAT_EQ(box->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(box->GetVelocity().y, 0.0f);
    EXPECT_EQ(ErrorLogCount("Invalid saved position of object Box"), 1) << ReadErrorLog();
    EXPECT_EQ(ErrorLogCount("Invalid saved velocity of object Box"), 1) << ReadErrorLog();

    // A record cut short changes nothing either.
    MemoryInputArchive shortRead(bytes.data(), 5);
    box->UnserializeProperty(shortRead, SerialProperty::Position);
    EXPECT_FLOAT_EQ(box->GetPosition().x, 2.0f);
    // A further frame would spread a NaN hidden in the velocity into the position.
    manager->Update(Dt);
    box->Update(Dt);
    EXPECT_TRUE(std::isfinite(box->GetPosition().x));
}

TEST_F(PhysicalObjectTest, SpriteFollowsTheBodyTurnedAboutTheObjectOrigin)
{
    VisiblePhysicalObject* prototype = Make<VisiblePhysicalObject>(BoxObject(
        "VisiblePhysicalObject", 1.0f, "sprite = { width = 2, height = 1 } spriteRotation = 90 positionZ = 0.25"));
    // The script gives degrees, the object answers in radians.
    EXPECT_NEAR(prototype->GetSpriteRotation(), Pi / 2.0f, 1e-6f);
    VisiblePhysicalObject* box = Adopt<VisiblePhysicalObject>(prototype->Clone());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetSprite(), nullptr);
    EXPECT_NE(box->GetSprite(), prototype->GetSprite()) << "each clone draws its own sprite";

    const Vector3 place(4.0f, 1.0f, 0.0f);
    box->Initialize(0, nullptr, &place, 0.0f);
    // Elements 0 and 1 hold the turned x axis, here (cos 90, sin 90) = (0, 1); elements 12 to 14
    // hold the translation.
    const Matrix44& world0 = box->GetSprite()->GetQuad()->GetWorldMatrixRef();
    // The sprite's x axis now points up; its origin is the body's; it is drawn at 0.25.
    EXPECT_NEAR(world0.m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(world0.m[1], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(world0.m[12], 4.0f);
    EXPECT_FLOAT_EQ(world0.m[13], 1.0f);
    EXPECT_FLOAT_EQ(world0.m[14], 0.25f);
    // The quad's box is the turned quad: 1 wide and 2 high around (4, 1).
    AABB bounds;
    box->GetSprite()->GetBoundingBox(bounds);
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 2.0f, 1e-4f);

    // The body turns a quarter and moves: the sprite turns a half and moves with it.
    box->SetRotation(Pi / 2.0f);
    box->SetVelocity(Vector3(0.0f, -6.0f, 0.0f));
    // Half a second at -6 takes y from 1 to about -2, hence the check for a negative height.
    // Gravity is off, so the speed stays constant.
    Frames(30, {box});
    const Matrix44& world1 = box->GetSprite()->GetQuad()->GetWorldMatrixRef();
    // The body's 90 degrees and the sprite's own 90 add up to 180, and cos 180 = -1.
    EXPECT_NEAR(world1.m[0], -1.0f, 1e-4f);
    EXPECT_NEAR(world1.m[13], box->GetPosition().y, 1e-5f);
    EXPECT_LT(world1.m[13], 0.0f);
    EXPECT_FLOAT_EQ(box->GetSprite()->GetPosition().y, world1.m[13]);
}

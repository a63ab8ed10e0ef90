// Placed decorations without drawing: where a scenery object puts its sprite (scale, then
// turn, then origin onto position), one without a sprite, emitter objects and their clones,
// and where an indicator hovers over its owner.

#include "GameObjectTestSupport.h"

#include "Core/Math/Matrix44.h"
#include "Game/GameObject/InformationIndicator.h"
#include "Game/GameObject/ParticleEmitterObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/SceneryObject.h"
#include "Render/Particles/ParticleEmitter.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

#include <memory>

namespace
{
const float Pi = 3.14159265f;

// Emitter keys without a material: particles are stepped but never drawn.
const char* const EmitterTable =
    "{ material = '', maxParticles = 8, maxLifeTime = 1, maxLifeTimeVariance = 0, speed = 1, speedVariance = 0,"
    " drag = 0, maxEmissionAngle = 0, angularVelocity = 0, angularVelocityVariance = 0, startScale = 1,"
    " endScale = 1, startColor = { 1, 0, 0, 1 }, endColor = { 0, 1, 0, 1 }, emissionDelay = 0.1,"
    " emissionDelayVariance = 0, radialParticles = false, use2DVelocity = true }";

class SceneryObjectTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        StartPhysics();
        MakeWorld();
        RegisterTestClass<PhysicalObject>("PhysicalObject");
        WriteData("../Data/Objects/Sign.lua",
                  "objectType = 'SceneryObject'\nname = 'Sign'\norigin = { 1, 0, 0 }\n"
                  "sprite = { width = 4, height = 2 }\n");
        WriteData("../Data/Objects/Bare.lua", "objectType = 'SceneryObject'\nname = 'Bare'\n");
        WriteData("../Data/Objects/Drips.lua",
                  std::string("objectType = 'ParticleEmitterObject'\nname = 'Drips'\nparticleEmitter = ") +
                      EmitterTable + "\n");
    }

    static Vector3 Apply(const Matrix44& m, const Vector3& p) { return Matrix44::TransformPoint(m, p); }
};

void ExpectNear(const Vector3& expected, const Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}
} // namespace

TEST_F(SceneryObjectTest, TheSpriteIsScaledThenTurnedThenItsOriginPutOnThePosition)
{
    SceneryObject* sign = Spawn<SceneryObject>(L"../Data/Objects/Sign.lua", Vector3(5.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, sign);
    ASSERT_NE(nullptr, sign->GetSprite());
    world->Update(0.1f);
    const Matrix44 placed = sign->GetSprite()->GetQuad()->GetWorldMatrixRef();
    // The sprite's own point (1, 0, 0) lands on the position.
    ExpectNear(Vector3(5.0f, 5.0f, 0.0f), Apply(placed, Vector3(1.0f, 0.0f, 0.0f)));
    ExpectNear(Vector3(4.0f, 5.0f, 0.0f), sign->GetSprite()->GetPosition());

    // Twice as wide along its own x, then a quarter turn: its own x now points up.
    sign->SetScale(Vector3(2.0f, 1.0f, 1.0f));
    sign->SetRotation(Pi / 2.0f);
    world->Update(0.1f);
    const Matrix44 turned = sign->GetSprite()->GetQuad()->GetWorldMatrixRef();
    const Vector3 base = Apply(turned, Vector3(0.0f, 0.0f, 0.0f));
    ExpectNear(Vector3(4.0f, 5.0f, 0.0f), base);
    ExpectNear(Vector3(0.0f, 2.0f, 0.0f), Apply(turned, Vector3(1.0f, 0.0f, 0.0f)) - base);
    ExpectNear(Vector3(-1.0f, 0.0f, 0.0f), Apply(turned, Vector3(0.0f, 1.0f, 0.0f)) - base);
    // The box follows the quad: 4 x 2 scaled to 8 x 2, turned to 2 x 8.
    const AABB box = sign->GetAABB();
    EXPECT_NEAR(2.0f, box.GetSize().x, 1e-3f);
    EXPECT_NEAR(8.0f, box.GetSize().y, 1e-3f);

    // A paused world leaves the sprite where it was.
    sign->SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    world->SetPaused(true);
    world->Update(0.1f);
    ExpectNear(Vector3(4.0f, 5.0f, 0.0f), sign->GetSprite()->GetPosition());
    world->SetPaused(false);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SceneryObjectTest, SceneryWithoutASpriteDrawsNothingAndHasTheEmptyBox)
{
    SceneryObject* bare = Spawn<SceneryObject>(L"../Data/Objects/Bare.lua", Vector3(1.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(nullptr, bare->GetSprite());
    world->Update(0.1f);
    const AABB box = bare->GetAABB();
    EXPECT_FALSE(box.max.x >= box.min.x) << "the empty box";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SceneryObjectTest, EmitterObjectsOwnTheirEmittersAndForceTheirColours)
{
    ParticleEmitterObject* first = Spawn<ParticleEmitterObject>(L"../Data/Objects/Drips.lua", Vector3(2.0f, 3.0f, 0.0f));
    ParticleEmitterObject* second = Spawn<ParticleEmitterObject>(L"../Data/Objects/Drips.lua", Vector3(-2.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, first->GetEmitter());
    EXPECT_NE(first->GetEmitter(), second->GetEmitter()) << "each clone of the prototype has its own";
    EXPECT_EQ(1.0f, first->GetEmitter()->startColor.x) << "the file's colour until the first update";
    world->Update(0.5f);
    EXPECT_EQ(0.0f, first->GetEmitter()->startColor.x);
    EXPECT_EQ(0.0f, first->GetEmitter()->endColor.y);
    ExpectNear(Vector3(2.0f, 3.0f, 0.0f), first->GetEmitter()->GetPosition());
    ExpectNear(Vector3(-2.0f, 3.0f, 0.0f), second->GetEmitter()->GetPosition());
    const AABB box = first->GetAABB();
    ExpectNear(Vector3(2.0f, 3.0f, 0.0f), box.min);
    ExpectNear(Vector3(2.0f, 3.0f, 0.0f), box.max);

    // A file without an emitter table is logged; its object lives without one.
    WriteData("../Data/Objects/Empty.lua", "objectType = 'ParticleEmitterObject'\nname = 'Empty'\n");
    ParticleEmitterObject* empty = Spawn<ParticleEmitterObject>(L"../Data/Objects/Empty.lua");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(nullptr, empty->GetEmitter());
    world->Update(0.5f);
    EXPECT_EQ(std::vector<std::string>{"Could not get particle emitter table for emitter object."}, ErrorLogMessages());
}

TEST_F(SceneryObjectTest, AnIndicatorHoversItsSpriteHeightAboveItsOwnersBody)
{
    WriteData("../Data/Objects/Post.lua",
              "objectType = 'PhysicalObject'\nname = 'Post'\n"
              "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
              "halfExtentY = 1 } } }\n");
    WriteData("../Data/UI/Indicator.lua", "sprite = { width = 0.5, height = 0.5 }\n");
    PhysicalObject* post = Spawn<PhysicalObject>(L"../Data/Objects/Post.lua", Vector3(3.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, post);
    InformationIndicator indicator(post, L"../Data/UI/Indicator.lua");
    ASSERT_NE(nullptr, indicator.GetSprite());
    indicator.UpdateOffset();
    // The body's box includes the physics library's skin around polygons (0.01 a side).
    EXPECT_NEAR(2.5f, indicator.GetOffset().y, 0.025f);
    EXPECT_EQ(0.0f, indicator.GetOffset().x);
    indicator.Update();
    EXPECT_NEAR(6.5f, indicator.GetSprite()->GetPosition().y, 0.025f);
    EXPECT_EQ(3.0f, indicator.GetSprite()->GetPosition().x);

    // A copy over another owner keeps the offset and has a sprite of its own.
    InformationIndicator copy(indicator, nullptr);
    ExpectNear(indicator.GetOffset(), copy.GetOffset());
    EXPECT_NE(indicator.GetSprite(), copy.GetSprite());
    copy.Update();    // no owner: nothing moves
    copy.UpdateOffset();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

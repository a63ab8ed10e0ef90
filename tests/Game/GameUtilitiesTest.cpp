// The shared game helpers: the nearest object along a ray, the object behind a fixture,
// cell arithmetic on block grids, the view box of the camera planes, and the friendly error
// page fed with outside text.

#include "../Box2D/PhysicsTestSupport.h"
#include "../UI/UITestFixture.h"

#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameUtilities.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Render/OrthoCamera.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class RayCastTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        objects.clear();
        PhysicsTest::TearDown();
    }

    // An active box object of half size 0.5 at (x, y).
    PhysicalObject* Box(float x, float y, const std::string& fixtureExtra = "")
    {
        const std::string chunk = "objectType = 'PhysicalObject' name = 'Box" + std::to_string(objects.size()) +
                                  "' physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                                  "halfExtentX = 0.5, halfExtentY = 0.5" +
                                  fixtureExtra + " } } }";
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        PhysicalObject* object = ENGINE_NEW PhysicalObject(globals);
        const Vector3 place(x, y, 0.0f);
        object->Initialize(static_cast<GameObjectId>(objects.size()), nullptr, &place, 0.0f);
        objects.emplace_back(object);
        return object;
    }

    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        return static_cast<Box2DController*>(object->GetController())->GetBody()->GetFixtureList();
    }

    void Cast(ClosestObjectRayCastCallback& callback, float fromX, float toX)
    {
        manager->RayCast(Vector2(fromX, 0.0f), Vector2(toX, 0.0f), &callback, 0x01, false);
    }

    std::vector<std::unique_ptr<PhysicalObject>> objects;
};
} // namespace

TEST_F(RayCastTest, NearestOtherObjectWinsWhateverTheOrderOfReports)
{
    PhysicalObject* caster = Box(0.0f, 0.0f);
    PhysicalObject* near = Box(4.0f, 0.0f);
    PhysicalObject* far = Box(8.0f, 0.0f);

    // Through the world, in both directions of travel.
    ClosestObjectRayCastCallback forward(caster->GetController());
    Cast(forward, 0.0f, 12.0f);
    ASSERT_NE(forward.hitFixture, nullptr);
    EXPECT_EQ(GetGameObjectFromFixture(forward.hitFixture), near);
    EXPECT_NEAR(forward.hitPoint.x, 3.5f, 0.02f);
    EXPECT_NEAR(forward.hitNormal.x, -1.0f, 1e-4f);

    // Reported by hand, far first and near last: the nearer one still wins.
    ClosestObjectRayCastCallback byHand(caster->GetController());
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(caster), b2Vec2(0.5f, 0.0f), b2Vec2(1.0f, 0.0f), 0.0f), -1.0f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(near), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));
    EXPECT_FLOAT_EQ(byHand.closestFraction, 0.3f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));

    // Without an ignored controller the caster itself is the nearest.
    ClosestObjectRayCastCallback anyone;
    Cast(anyone, -3.0f, 12.0f);
    EXPECT_EQ(GetGameObjectFromFixture(anyone.hitFixture), caster);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RayCastTest, SensorsAndMaskedCategoriesAreLookedThrough)
{
    PhysicalObject* sensor = Box(4.0f, 0.0f, ", sensor = true");
    ClosestObjectRayCastCallback onlySensor;
    onlySensor.ReportFixture(FixtureOf(sensor), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f);
    EXPECT_EQ(onlySensor.hitFixture, nullptr);

    PhysicalObject* wall = Box(8.0f, 0.0f);
    const uint16_t wallBits = FixtureOf(wall)->GetFilterData().categoryBits;
    ClosestObjectRayCastCallback masked(nullptr, wallBits);
    EXPECT_EQ(masked.ReportFixture(FixtureOf(wall), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), -1.0f);
    EXPECT_EQ(masked.hitFixture, nullptr);

    ClosestObjectRayCastCallback unmasked(nullptr, static_cast<uint16_t>(~wallBits));
    Cast(unmasked, 0.0f, 12.0f);
    EXPECT_EQ(GetGameObjectFromFixture(unmasked.hitFixture), wall);

    EXPECT_EQ(GetGameObjectFromFixture(nullptr), nullptr);
    EXPECT_EQ(ErrorLogCount("GetGameObjectFromFixture does not suppor NULL fixtures."), 1) << ReadErrorLog();
}

TEST(ViewRectTest, PlanesOfAnOrthographicCameraGiveItsViewBox)
{
    // 500 x 250 pixels at 0.04 units per pixel: x from -10 to 10, y from -5 to 5.
    OrthoCamera camera(500.0f, 250.0f);
    Frustum frustum;
    frustum.SetFromMatrix(camera.GetViewProjection());
    AABB box;
    GetViewRectFromClippingPlanes(frustum.planes, box);
    EXPECT_NEAR(box.min.x, -10.0f, 1e-4f);
    EXPECT_NEAR(box.min.y, -5.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 5.0f, 1e-4f);
    EXPECT_EQ(box.min.z, 0.0f);
}

class FriendlyErrorTest : public UITest
{
protected:
    std::wstring Shown()
    {
        FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
        return page ? page->GetMessage() : L"<no page>";
    }
};

TEST_F(FriendlyErrorTest, OutsideTextIsShownAsItIsNeverAsAFormat)
{
    // A path and a C-library message full of conversions: as arguments they are text.
    const std::wstring path = L"../Saves/100%s %n %d%%.bin";
    const std::string reason = "No space left %s%s%s%n";
    ShowFriendlyError(L"Could not write %s: %S", path, reason);
    EXPECT_EQ(Shown(), L"Could not write ../Saves/100%s %n %d%%.bin: No space left %s%s%s%n");
    EXPECT_TRUE(ui->GetPage("../Data/UI/Pages/FriendlyErrorPage.lua")->IsVisible());

    ShowFriendlyErrorText(L"50% of %S done");
    EXPECT_EQ(Shown(), L"50% of %S done");
    Frame();
    FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
    EXPECT_EQ(page->FindElementT<UILabel>(L"ErrorMessage", true)->GetText(), L"50% of %S done");

    // A message longer than the page takes is cut, not overrun.
    ShowFriendlyErrorText(std::wstring(20000, L'x'));
    EXPECT_EQ(Shown().size(), FriendlyErrorMaxLength);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

class FriendlyErrorWithoutUITest : public SingletonTest
{
};

TEST_F(FriendlyErrorWithoutUITest, NothingHappensWithoutAUIManager)
{
    ShowFriendlyError(L"%s", L"ignored");
    ShowInformationPage(L"ignored", 1.0f);
    HideInformationPage();
    SUCCEED();
}

// The clamped controllers' common work: keeping the view inside an area, the shake and the
// one-frame offset; and the parallax and scrolling controllers.

#include "Core/Math/AABB.h"
#include "Core/Math/Random.h"
#include "Game/Camera/ClampedCameraController.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/Camera/ParallaxCameraController.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks where cameras end up, reading the result from the camera and not from the controller. The
// clamping test calls the static helpers directly: one places the camera, the other pulls it back
// into an area. The shake test drives a fixed-position controller frame by frame through Update,
// since both shake and offset are spent there. The last test has two cameras, one read and one
// moved by the controller.
TEST(ClampedCameraControllerTest, TheViewIsKeptInsideAnAreaOnlyWhenTheAreaIsLargerOnBothAxes)
{
    // 1000 x 500 pixels at 0.04: a view of 40 x 20 units.
    struct Case
    {
        const char* what;
        AABB bounds;
        Vector3 from;
        Vector3 expected;
    };
    // Half the view is 20 x 10, so the centre must stay that far inside each side: 95 becomes 100
    // - 20 = 80 and 99 becomes 100 - 10 = 90. An area too small on one axis switches off clamping
    // on the other too, which is why y stays at -50 in an area 300 high. In the row without depth
    // the z limits are reversed (1 to -1) and z is left alone.
    const Case cases[] = {
        {"inside", AABB(Vector3(-100, -100, 0), Vector3(100, 100, 0)), Vector3(10, 5, 0), Vector3(10, 5, 0)},
        {"past the right and top", AABB(Vector3(-100, -100, 0), Vector3(100, 100, 0)), Vector3(95, 99, 0),
         Vector3(80, 90, 0)},
        {"past the left and bottom", AABB(Vector3(0, 0, 0), Vector3(50, 30, 0)), Vector3(-5, -5, 0),
         Vector3(20, 10, 0)},
        {"narrower than the view", AABB(Vector3(0, 0, 0), Vector3(30, 300, 0)), Vector3(-50, -50, 0),
         Vector3(-50, -50, 0)},
        {"lower than the view", AABB(Vector3(0, 0, 0), Vector3(300, 20, 0)), Vector3(-50, -50, 0),
         Vector3(-50, -50, 0)},
        {"a box without depth keeps the camera's z", AABB(Vector3(0, 0, 1), Vector3(300, 300, -1)), Vector3(-5, 5, 0.5f),
         Vector3(20, 10, 0.5f)},
        {"z into the box's depth", AABB(Vector3(0, 0, -1), Vector3(300, 300, 0)), Vector3(150, 150, 0.5f),
         Vector3(150, 150, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OrthoCamera camera(1000.0f, 500.0f);
        ClampedCameraController::MoveCamera(camera, c.from);
        ClampedCameraController::ClampIntoBounds(camera, c.bounds);
        EXPECT_FLOAT_EQ(c.expected.x, camera.GetPosition().x);
        EXPECT_FLOAT_EQ(c.expected.y, camera.GetPosition().y);
        EXPECT_FLOAT_EQ(c.expected.z, camera.GetPosition().z);
        // The view matrix follows the move.
        const Vector3 viewOrigin = Matrix44::TransformPoint(camera.GetView(), c.expected);
        // The view maps the camera's own position to the origin; a matrix left from before the
        // clamp would show the distance moved here.
        EXPECT_NEAR(0.0f, viewOrigin.x, 1e-4f);
        EXPECT_NEAR(0.0f, viewOrigin.y, 1e-4f);
    }
}

TEST(ClampedCameraControllerTest, AShakeJittersForItsDurationAndTheOffsetLastsOneFrame)
{
    // A fixed seed repeats the same jitter on each run, which the exact count of five below relies
    // on.
    RandomSeed(7);
    OrthoCamera camera(1000.0f, 500.0f);
    FixedPositionCameraController controller(&camera, Vector3(3.0f, 4.0f, 0.0f));
    // Strength 1 bounds the jitter on each axis, and 0.5 seconds make five frames of 0.1.
    controller.Shake(1.0f, 0.5f);
    int jittered = 0;
    for (int i = 0; i < 5; ++i)
    {
        controller.Update(0.1f);
        const Vector3 p = camera.GetPosition();
        EXPECT_LE(std::fabs(p.x - 3.0f), 1.0f);
        EXPECT_LE(std::fabs(p.y - 4.0f), 1.0f);
        if (p.x != 3.0f || p.y != 4.0f)
            ++jittered;
    }
    EXPECT_EQ(5, jittered);
    // Rounding may leave one more frame of shake; after that the camera rests.
    controller.Update(0.1f);
    controller.Update(0.1f);
    EXPECT_FLOAT_EQ(3.0f, camera.GetPosition().x);
    EXPECT_FLOAT_EQ(4.0f, camera.GetPosition().y);

    // Offsets given before one update add up: (1, 0) and (1, -2) make (2, -2), so (3, 4) becomes
    // (5, 2).
    controller.AddOffset(Vector3(1.0f, 0.0f, 0.0f));
    controller.AddOffset(Vector3(1.0f, -2.0f, 0.0f));
    controller.Update(0.1f);
    EXPECT_FLOAT_EQ(5.0f, camera.GetPosition().x);
    EXPECT_FLOAT_EQ(2.0f, camera.GetPosition().y);
    // With no new offset the camera is back at its fixed place, so the offset was not kept in the
    // position.
    controller.Update(0.1f);
    EXPECT_FLOAT_EQ(3.0f, camera.GetPosition().x);
    EXPECT_FLOAT_EQ(4.0f, camera.GetPosition().y);
}

TEST(ClampedCameraControllerTest, TheBackgroundCameraStandsOverTheMainOneBackedOffByItsZoom)
{
    OrthoCamera main(1000.0f, 500.0f);
    PerspectiveCamera background(1000.0f, 500.0f);
    ClampedCameraController::MoveCamera(main, Vector3(12.0f, -7.0f, 0.0f));
    main.SetScale(Vector2(0.1f, 0.1f));
    ParallaxCameraController controller(&background, &main);
    controller.Update(0.1f);
    EXPECT_FLOAT_EQ(12.0f, background.GetPosition().x);
    EXPECT_FLOAT_EQ(-7.0f, background.GetPosition().y);
    EXPECT_NEAR(30.0f, background.GetPosition().z, 1e-4f);

    // Without a main camera there is nothing to follow; x must still be the 12 set by the
    // controller above.
    ParallaxCameraController orphan(&background, nullptr);
    orphan.Update(0.1f);
    EXPECT_FLOAT_EQ(12.0f, background.GetPosition().x);
}
} // namespace

// The view box of the game camera.

#include "Core/Math/Frustum.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"

#include <gtest/gtest.h>

TEST(ViewRectTest, PlanesOfAnOrthographicCameraGiveItsViewBox)
{
    // 500 x 250 pixels at 0.04 units per pixel: x from -10 to 10, y from -5 to 5.
    OrthoCamera camera(500.0f, 250.0f);
    Frustum frustum;
    frustum.SetFromMatrix(camera.GetViewProjection());
    AABB box;
    GameView::ViewRectFromClippingPlanes(frustum.planes, box);
    EXPECT_NEAR(box.min.x, -10.0f, 1e-4f);
    EXPECT_NEAR(box.min.y, -5.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 5.0f, 1e-4f);
    EXPECT_EQ(box.min.z, 0.0f);
}

#pragma once
// The camera the play is seen through, and what the world asks of it: the view rectangle
// for culling and batching, and whether a sphere is in sight. The main game state names
// its camera here while it has one; tests and benchmarks that draw the game's passes
// without a game state install a camera over it.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

class Camera;

class GameView
{
public:
    // Takes a displacement of this frame's camera position (camera shakes): the main game
    // state hands it to its current camera controller.
    class OffsetTarget
    {
    public:
        virtual ~OffsetTarget() {}
        virtual void AddCameraOffset(const Vector3& offset) = 0;
    };

    // Tells where the mouse cursor points in the world as a camera sees it: the game's
    // input devices, or a test's stand-in.
    class CursorSource
    {
    public:
        virtual ~CursorSource() {}
        // The cursor on the plane z = 0; false when there is no cursor.
        virtual bool GetCursorWorldPosition(const Camera* camera, Vector3& position) const = 0;
    };

    // The installed camera when there is one, else the main game state's; null without
    // either.
    static Camera* GetCamera();
    // Called by the main game state when it makes and before it deletes its camera.
    static void SetMainCamera(Camera* camera);
    // Forgets the main camera if it is this one.
    static void ClearMainCamera(const Camera* camera);
    // Null goes back to the main game state's camera. The caller keeps the camera alive
    // while it is installed.
    static void SetCameraOverride(Camera* camera);

    // The view rectangle (z 0) of the game camera; false without a camera.
    static bool GetViewRect(AABB& rect);
    // The box a camera sees on the plane z = 0, from its view's corners; false without a
    // camera.
    static bool GetCameraViewRect(const Camera* camera, AABB& box);
    // The view box of an orthographic camera from its left, right, top and bottom clipping
    // planes (a, b, c, d with inward normals), in that order.
    static void ViewRectFromClippingPlanes(const Vector4 planes[4], AABB& box);
    // Whether the sphere meets the view of the game camera; false without one.
    static bool IsSphereInView(const Vector3& centre, float radius);

    // The main game state names itself while it owns camera controllers; a test installs
    // its own target the same way (null removes it).
    static void SetOffsetTarget(OffsetTarget* target);
    // Forgets the target if it is this one.
    static void ClearOffsetTarget(const OffsetTarget* target);
    // Hands the offset to the target; false, and nothing done, without one.
    static bool AddCameraOffset(const Vector3& offset);

    // The owner of the mouse names itself while it has one (null removes it).
    static void SetCursorSource(const CursorSource* source);
    // Forgets the source if it is this one.
    static void ClearCursorSource(const CursorSource* source);
    // The mouse cursor in world coordinates (z 0) through the game camera; false, and
    // position untouched, without a camera or a cursor source.
    static bool GetMouseWorldPosition(Vector3& position);
};

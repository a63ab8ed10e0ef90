#pragma once
// Free functions that many parts of the game share: the game object behind a physics
// fixture, the closest-hit ray cast, cell arithmetic on block grids, visibility against the
// game camera, overlap tests against the world's objects, and the two small message pages
// (the timed information text and the friendly error page). They keep no state; they read
// the game manager's main game state and its world.

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <string>

class b2Fixture;
class BlockGridObject;
class Camera;
class GameObject;
class GameWorld;
class GasGrid;
class PhysicsController;
class SpriteCollection;

// The object whose physics controller owns the fixture's body; null when the body has no
// controller. A null fixture is reported.
GameObject* GetGameObjectFromFixture(b2Fixture* fixture);

// Collects the nearest fixture along a ray. Every fixture is reported (the ray is never
// shortened), so the nearest one wins whatever order the world reports them in. The
// caster's own bodies, sensors and the fixtures of the masked categories are skipped.
class ClosestObjectRayCastCallback : public b2RayCastCallback
{
public:
    // ignore: the caster's controller (or null); categoryMask: the categories to skip
    // (0 skips none).
    explicit ClosestObjectRayCastCallback(PhysicsController* ignoreController = nullptr, uint16_t mask = 0)
        : ignore(ignoreController), categoryMask(mask)
    {
    }
    ~ClosestObjectRayCastCallback() override {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    PhysicsController* ignore;
    b2Fixture* hitFixture = nullptr;
    Vector2 hitPoint;
    Vector2 hitNormal;
    float closestFraction = 3.402823466e+38f;
    uint16_t categoryMask;
};

// The cell half a unit behind a surface hit, against the surface normal: the cell of the
// block a ray struck. (-1, -1) when that position lies outside the grid.
IntVector2 GetGridCellBetweenPoints(const BlockGridObject& grid, const Vector2& point, const Vector2& normal);
// The value of the cell GetGridCellBetweenPoints finds for the ray's hit; 0x81 (an empty
// foreground over background type 1) when the cell lies outside the grid.
BlockInstance GetGridCellAtSegmentMidpoint(const BlockGridObject& grid, const ClosestObjectRayCastCallback& hit);
// The cells under the box grown by margin on both axes: first raised to 0, end (exclusive)
// lowered to the grid's size. True when the range holds at least one cell.
bool GetGridCellRangeForAABB(const BlockGridObject& grid, const AABB& box, int32_t margin, IntVector2& first,
                             IntVector2& end);
// Clamps both cells into 0..width and 0..height; true when the range holds at least one cell.
bool ClampCellRangeToGrid(const BlockGridObject& grid, IntVector2& first, IntVector2& end);

// The view box of an orthographic camera from its left, right, top and bottom clipping
// planes (a, b, c, d with inward normals), in that order.
void GetViewRectFromClippingPlanes(const Vector4 planes[4], AABB& box);
// The camera the play view is seen through: the one set with SetGameCameraOverride when
// there is one (tests and benchmarks run the game's passes without a game state), else the
// main game state's camera; null without either.
Camera* GetGameCamera();
// Null goes back to the main game state's camera. The caller keeps the camera alive while
// it is set.
void SetGameCameraOverride(Camera* camera);
// The view rectangle (z 0) of the game camera; false without a camera.
bool GetGameViewRect(AABB& rect);
// The box a camera sees on the plane z = 0, from its view's corners; false without a camera.
bool GetCameraViewRect(const Camera* camera, AABB& box);
// The world of the main game state, or the world a test installed in its place.
GameWorld* GetGameWorld();
void SetGameWorldOverride(GameWorld* world);
// The gas grid of the game world's current area; null without a world, while there is no
// current area (during an area change) or when the area has no gas.
GasGrid* GetCurrentAreaGasGrid();
// Whether the sphere meets the view of the main game state's camera; false without one.
bool IsSphereInCameraView(const Vector3& centre, float radius);

// The mouse cursor of the game's window in world coordinates as the camera sees it
// (z 0); the origin without a camera or a mouse.
Vector3 GetMouseWorldPosition(const Camera* camera);

// Whether an object of the world other than except overlaps the box point +/- 0.1.
bool IsPositionInsideAnyObject(const Vector3& point, const GameObject* except);

// Whether the current area (unless it is except) or an airship other than except overlaps
// the square of that size centred on the point.
bool IsSquareBlockedByGrids(const Vector3& centre, float size, const GameObject* except);

// Sets the colour parameters named nameA and nameB of every effect of every sprite of the
// collection; nothing without a collection or when a name is empty. Effects without such
// a parameter are skipped.
void SetSpriteCollectionColours(SpriteCollection* collection, const std::string& nameA, const Vector4& colourA,
                                const std::string& nameB, const Vector4& colourB);

// The current area's name while a game is being played and there is a current area; empty
// otherwise (the world area carries no name yet, so this is always empty for now).
std::wstring GetCurrentAreaName();

// Shows the information page with the text for that many seconds ("Can't display page: %S"
// when the page is missing).
void ShowInformationPage(const std::wstring& text, float seconds);
// Empties the information page's text and hides it.
void HideInformationPage();

// At most this many characters of a friendly error message are shown.
constexpr size_t FriendlyErrorMaxLength = 8192;
// Shows the friendly error page with the text as it is (cut to FriendlyErrorMaxLength);
// nothing without a UI manager.
void ShowFriendlyErrorText(const std::wstring& text);
// Formats the message and shows it. Text that comes from outside (file paths, the C
// library's messages, data) goes in as an argument, never as the format:
//   ShowFriendlyError(L"Could not save %s: %S", path, reason);
template <typename... Args>
void ShowFriendlyError(const wchar_t* format, const Args&... args)
{
    ShowFriendlyErrorText(FormatWide(format, args...));
}

/*
 * Free helpers that gameplay code uses to reach the current camera, world and pages, and to ask
 * geometric questions about them. Ray hits and boxes are turned into grid cells, camera planes
 * into world rectangles, and small boxes into overlap tests against objects. Camera and world each
 * have an override that wins over the main game state while it is set. Most lookups pass through
 * several pointers that may be null, and a missing one gives a null, false or zero result.
 */
#include "Game/GameUtilities.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/MathUtils.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/Mouse/Mouse.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Game/GameManager.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/InformationPage.h"
#include "Game/World/GameWorld.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"
#include "UI/UIManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace
{
// The path also serves as the page's key: showing, finding and hiding must all use the same text
// to reach the same page.
const char* const InformationPagePath = "../Data/UI/Pages/InformationPage.lua";
const char* const FriendlyErrorPagePath = "../Data/UI/Pages/FriendlyErrorPage.lua";

// The value of a cell outside every grid: no foreground over background type 1.
const uint32_t OutsideGridCell = 0x81;

// The cell under a position, inside the grid or not.
IntVector2 CellOf(const BlockGridObject& grid, const Vector3& position)
{
    IntVector2 cell;
    grid.GetCellCoords(position, cell);
    return cell;
}

// Goes straight to the main game state, so the world override below has no effect on the helpers
// that use this one.
GameWorld* CurrentWorld()
{
    GameManager* manager = GameManager::Find();
    MainGameState* state = manager ? manager->GetMainGameState() : nullptr;
    return state ? state->GetWorld() : nullptr;
}
} // namespace

GameObject* GetGameObjectFromFixture(b2Fixture* fixture)
{
    if (!fixture)
    {
        ASSERT(false, L"GetGameObjectFromFixture does not suppor NULL fixtures.");
        return nullptr;
    }
    // The body's user data holds the controller's address as an integer. The cast is valid only if
    // exactly a PhysicsController pointer was stored there; zero means the body has no controller.
    PhysicsController* controller = reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
    if (!controller)
        return nullptr;
    return controller->GetOwner();
}

float ClosestObjectRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                                  float fraction)
{
    PhysicsController* owner = reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
    // The comparison is by body, so all fixtures of the ignored controller are passed over.
    // Returning -1 tells Box2D to go on as if this fixture had not been hit.
    if (ignore && owner == ignore)
        return -1.0f;
    if (fixture->IsSensor())
        return -1.0f;
    // The mask names categories to leave out, not to accept: with a mask of 0x0006 a fixture of
    // category 0x0002 is skipped. One shared bit is enough.
    if ((fixture->GetFilterData().categoryBits & categoryMask) != 0)
        return -1.0f;
    // Box2D reports fixtures in no fixed order, so the nearest is kept by comparison. At equal
    // fractions the one reported first stays.
    if (fraction < closestFraction)
    {
        hitFixture = fixture;
        hitPoint = Vector2(point.x, point.y);
        hitNormal = Vector2(normal.x, normal.y);
        closestFraction = fraction;
    }
    // Never shorten the ray: every fixture along it is looked at, and the nearest wins.
    return 1.0f;
}

IntVector2 GetGridCellBetweenPoints(const BlockGridObject& grid, const Vector2& point, const Vector2& normal)
{
    // A hit lies on the border between two cells, where rounding could pick either. Half a unit
    // against the normal leads into the solid side: a hit at (3, 2.4) with normal (-1, 0) gives
    // (3.5, 2.4).
    const Vector3 behind(point.x - normal.x * 0.5f, point.y - normal.y * 0.5f, 0.0f);
    IntVector2 cell;
    if (!grid.GetCellCoords(behind, cell))
        return IntVector2(-1, -1);
    return cell;
}

BlockInstance GetGridCellAtSegmentMidpoint(const BlockGridObject& grid, const ClosestObjectRayCastCallback& hit)
{
    const IntVector2 cell = GetGridCellBetweenPoints(grid, hit.hitPoint, hit.hitNormal);
    // Also catches the (-1, -1) that stands for a point outside the grid, before it could be used
    // to read a block.
    if (!grid.IsValidCellCoords(cell))
        return BlockInstance(OutsideGridCell);
    return grid.GetBlockInstance(cell);
}

bool GetGridCellRangeForAABB(const BlockGridObject& grid, const AABB& box, int32_t margin, IntVector2& first,
                             IntVector2& end)
{
    first = CellOf(grid, box.min) - IntVector2(margin, margin);
    end = CellOf(grid, box.max) + IntVector2(margin, margin);
    // Only the low side of first and the high side of end are limited. A box wholly past an edge
    // then leaves first at or beyond end, and the result is false: with width 20, a first.x of 24
    // meets an end.x of 20.
    if (first.x < 0)
        first.x = 0;
    if (first.y < 0)
        first.y = 0;
    if (end.x > grid.GetWidth())
        end.x = grid.GetWidth();
    if (end.y > grid.GetHeight())
        end.y = grid.GetHeight();
    return first.x < end.x && first.y < end.y;
}

bool ClampCellRangeToGrid(const BlockGridObject& grid, IntVector2& first, IntVector2& end)
{
    const int32_t width = grid.GetWidth();
    const int32_t height = grid.GetHeight();
    // A grid of size zero passes this test and yields an empty range; only a negative size is
    // refused, with the range left unchanged.
    if (width < 0 || height < 0)
    {
        ASSERT(false, L"Cannot clamp if the minimum value is greater than the maximum value");
        return false;
    }
    // The end is one past the last cell, so it may equal the width. With width 20, a range of 18
    // to 25 becomes 18 to 20, while 25 to 30 collapses to 20 to 20 and is reported as empty.
    first.x = Clamp(first.x, 0, width);
    first.y = Clamp(first.y, 0, height);
    end.x = Clamp(end.x, 0, width);
    end.y = Clamp(end.y, 0, height);
    return first.x < end.x && first.y < end.y;
}

void GetViewRectFromClippingPlanes(const Vector4 planes[4], AABB& box)
{
    // Left (1, 0, 0), right (-1, 0, 0), top (0, -1, 0), bottom (0, 1, 0).
    const float along[4] = {planes[0].x, -planes[1].x, -planes[2].y, planes[3].y};
    // The formulas below hold only for unit normals along the axes, in the order left, right, top,
    // bottom. A turned camera would break that.
    for (float component : along)
        ASSERT(std::fabs(component - 1.0f) < 0.000001f, L"Unsupported clipping plane orientation");
    // On a plane x * n + w = 0 with n = 1 or -1, x equals -w * n. A left plane with w = 5 gives a
    // minimum of -5, and a right plane with n = -1 and w = 12 gives a maximum of 12.
    box.min = Vector3(-planes[0].w * planes[0].x, -planes[3].w * planes[3].y, 0.0f);
    box.max = Vector3(-planes[1].w * planes[1].x, -planes[2].w * planes[2].y, 0.0f);
}

namespace
{
Camera* g_gameCameraOverride = nullptr;

GameWorld*& WorldOverride()
{
    static GameWorld* world = nullptr;
    return world;
}
} // namespace

Camera* GetGameCamera()
{
    if (g_gameCameraOverride)
        return g_gameCameraOverride;
    GameManager* manager = GameManager::Find();
    MainGameState* state = manager ? manager->GetMainGameState() : nullptr;
    return state ? state->GetCamera() : nullptr;
}

// Only the pointer is kept, so the camera must outlive its use as override. Null restores the main
// game state's camera.
void SetGameCameraOverride(Camera* camera)
{
    g_gameCameraOverride = camera;
}

// The rectangle is written only when there is a camera. It comes from the frustum planes, so the
// axis-aligned view that GetViewRectFromClippingPlanes expects is needed here too.
bool GetGameViewRect(AABB& rect)
{
    Camera* camera = GetGameCamera();
    if (!camera)
        return false;
    Frustum frustum;
    frustum.SetFromMatrix(camera->GetViewProjection());
    GetViewRectFromClippingPlanes(frustum.planes, rect);
    return true;
}

bool GetCameraViewRect(const Camera* camera, AABB& box)
{
    if (!camera)
        return false;
    const Vector3 a = camera->ScreenToWorld(-1.0f, -1.0f);
    const Vector3 b = camera->ScreenToWorld(1.0f, 1.0f);
    // Two opposite screen corners are converted, and each axis is sorted afterwards, so the box
    // stays ordered whichever corner has the smaller world coordinate.
    box.min = Vector3(std::fmin(a.x, b.x), std::fmin(a.y, b.y), 0.0f);
    box.max = Vector3(std::fmax(a.x, b.x), std::fmax(a.y, b.y), 0.0f);
    return true;
}

GameWorld* GetGameWorld()
{
    if (GameWorld* world = WorldOverride())
        return world;
    return GameObject::GetMainGameWorld();
}

// Affects GetGameWorld and what is built on it, such as the gas grid lookup. The pointer is not
// owned, and null ends the override.
void SetGameWorldOverride(GameWorld* world)
{
    WorldOverride() = world;
}

GasGrid* GetCurrentAreaGasGrid()
{
    GameWorld* world = GetGameWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    return area ? area->GetGasGrid() : nullptr;
}

bool IsSphereInCameraView(const Vector3& centre, float radius)
{
    Camera* camera = GetGameCamera();
    // Without a camera nothing counts as in view.
    if (!camera)
        return false;
    Frustum frustum;
    frustum.SetFromMatrix(camera->GetViewProjection());
    return Frustum::IntersectsSphere(frustum, centre, radius);
}

Vector3 GetMouseWorldPosition(const Camera* camera)
{
    GameManager* manager = GameManager::Find();
    GameInputDeviceManager* devices = manager ? manager->GetInputDevices() : nullptr;
    WindowsMouse* mouse = devices ? devices->GetMouse() : nullptr;
    InputButtonState* position = mouse ? mouse->GetState(MouseAction_Position) : nullptr;
    // A missing camera or mouse gives the world origin, which a caller cannot tell from a cursor
    // really resting there.
    if (!camera || !position)
        return Vector3(0.0f, 0.0f, 0.0f);
    Vector2 cursor;
    position->GetValue(cursor);
    Vector3 world = camera->ScreenToWorld(cursor.x, cursor.y);
    world.z = 0.0f;
    return world;
}

bool IsPositionInsideAnyObject(const Vector3& point, const GameObject* except)
{
    GameWorld* world = CurrentWorld();
    if (!world)
        return false;
    // The point is widened to a square of side 0.2, so that the box test has an area to work with:
    // (2, 3) becomes (1.9, 2.9) to (2.1, 3.1).
    const AABB box(Vector3(point.x - 0.1f, point.y - 0.1f, 0.0f), Vector3(point.x + 0.1f, point.y + 0.1f, 0.0f));
    for (const auto& entry : world->GetObjects())
    {
        GameObject* object = entry.second;
        if (object && object != except && object->OverlapsAABB(box))
            return true;
    }
    return false;
}

bool IsSquareBlockedByGrids(const Vector3& centre, float size, const GameObject* except)
{
    GameWorld* world = CurrentWorld();
    if (!world)
        return false;
    // The size is the full side length: centre (4, 4) with size 2 covers (3, 3) to (5, 5). Only
    // the current area and the airships are tested, not the other objects of the world.
    const float half = size * 0.5f;
    const AABB box(Vector3(centre.x - half, centre.y - half, 0.0f), Vector3(centre.x + half, centre.y + half, 0.0f));
    WorldArea* area = world->GetCurrentArea();
    if (area && area != except && area->OverlapsAABB(box))
        return true;
    for (Airship* airship : world->GetAirships())
    {
        if (airship && airship != except && airship->OverlapsAABB(box))
            return true;
    }
    return false;
}

void SetSpriteCollectionColours(SpriteCollection* collection, const std::string& nameA, const Vector4& colourA,
                                const std::string& nameB, const Vector4& colourB)
{
    // Both names are required: with one of them empty, neither colour is set.
    if (!collection || nameA.empty() || nameB.empty())
        return;
    for (const SpriteCollection::Entry& entry : collection->GetEntries())
    {
        GraphicsMaterial* material = entry.sprite ? entry.sprite->GetMaterial() : nullptr;
        if (!material)
            continue;
        for (GraphicsEffect* effect : material->GetEffects())
        {
            if (!effect)
                continue;
            // Each effect is asked for both parameters separately, so one that has only one of
            // them still gets that colour.
            if (Vec4Parameter* a = effect->GetParameter<Vec4Parameter>(nameA))
                a->SetValue(colourA);
            if (Vec4Parameter* b = effect->GetParameter<Vec4Parameter>(nameB))
                b->SetValue(colourB);
        }
    }
}

void ShowInformationPage(const std::wstring& text, float seconds)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(InformationPagePath);
    // The page is looked up after it has been shown. If none of this type is found under the path,
    // the text is dropped silently.
    if (InformationPage* page = ui->FindPageT<InformationPage>(InformationPagePath))
        page->SetText(text, seconds);
}

std::wstring GetCurrentAreaName()
{
    return std::wstring();
}

void HideInformationPage()
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    // Text and time are reset before hiding, so the page does not keep the old message.
    if (InformationPage* page = ui->FindPageT<InformationPage>(InformationPagePath))
        page->SetText(std::wstring(), 0.0f);
    ui->HidePage(InformationPagePath);
}

void ShowFriendlyErrorText(const std::wstring& text)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(FriendlyErrorPagePath);
    // A text of exactly the maximum length passes whole; a longer one loses its tail.
    if (FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>(FriendlyErrorPagePath))
        page->SetMessage(text.size() > FriendlyErrorMaxLength ? text.substr(0, FriendlyErrorMaxLength) : text);
}

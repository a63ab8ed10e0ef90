// The player's character on the test island, drawn under the window's GL context with the
// island through their render queues and an orthographic camera centred on the character,
// in three situations: walking on the flat ground, crawling under the low ceiling, and
// climbing the ladder stack. The character is also drawn alone, so that nothing of the
// island hides where it is drawn. Probes check that its pixels lie around its body, that
// its lowest pixels meet the ground's drawn top while it walks and crawls, that the crawl
// is about half as tall as the stance, and that the climber is drawn over the ladder's
// column well above the ground. The frames are saved as <build>/Testing/
// CharacterWalking.png, CharacterCrouching.png and CharacterClimbing.png for people to
// look at.

#include "CharacterWorldFixture.h"
#include "FrameCapture.h"

#include "Engine/Window/Window.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Render/BasicRenderQueue.h"
#include "Render/GLAvailability.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"
#include "Render/SceneRenderTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int Width = 320;
const int Height = 240;
const float PixelsPerUnit = 16.0f;
const float Clear[3] = {0.3f, 0.55f, 0.85f};

const wchar_t* const IslandFile = L"../Data/Areas/Tests/TestIsland.lua";
const wchar_t* const PlayerFile = L"../Data/Objects/Characters/Player.lua";

// One drawn frame: RGB bytes, rows bottom first.
struct Picture
{
    std::vector<uint8_t> rgb;

    const uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * Width + x) * 3; }
    static bool Near(const uint8_t* a, const uint8_t* b)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 8)
                return false;
        return true;
    }
    bool IsClear(int x, int y) const
    {
        const uint8_t clear[3] = {uint8_t(std::lround(Clear[0] * 255.0f)), uint8_t(std::lround(Clear[1] * 255.0f)),
                                  uint8_t(std::lround(Clear[2] * 255.0f))};
        return Near(At(x, y), clear);
    }
};

// A window rectangle of pixels, inclusive; empty while right < left.
struct PixelBox
{
    int left = Width, right = -1, bottom = Height, top = -1;

    bool IsEmpty() const { return right < left || top < bottom; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    int PixelHeight() const { return IsEmpty() ? 0 : top - bottom + 1; }
    float CentreX() const { return 0.5f * (left + right + 1); }
};

// Where the character is drawn: the pixels of a picture of it alone that are not the
// clear colour, with their bounds.
struct Footprint
{
    std::vector<std::pair<int, int>> pixels;
    PixelBox bounds;

    explicit Footprint(const Picture& alone)
    {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!alone.IsClear(x, y))
                {
                    pixels.emplace_back(x, y);
                    bounds.left = std::min(bounds.left, x);
                    bounds.right = std::max(bounds.right, x);
                    bounds.bottom = std::min(bounds.bottom, y);
                    bounds.top = std::max(bounds.top, y);
                }
    }
    int CountInside(const PixelBox& box) const
    {
        int count = 0;
        for (const std::pair<int, int>& p : pixels)
            count += box.Contains(p.first, p.second) ? 1 : 0;
        return count;
    }
};

// The objects of the scene, queued in order.
class ObjectScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        for (SceneObject* object : objects)
            if (object)
                object->AddToRenderQueue(frustum, queue);
    }
    std::vector<SceneObject*> objects;
};
} // namespace

class CharacterSceneGLTest : public CharacterWorldTest
{
protected:
    GameBringUp::Set BringUpSet() const override
    {
        return CharacterWorldTest::BringUpSet().With(GameBringUp::Rendering());
    }
    // The renderer starts with the window, before the world loads its blocks' materials and
    // the models their images.
    void OnManagersCreated() override { window = bringUp.OpenWindow(L"Character scene", Width, Height); }

    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(RenderGL::IsGLAvailable());

        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(Width), static_cast<float>(Height)));
        ASSERT_NE(nullptr, camera);
        camera->SetScale(Vector2(1.0f / PixelsPerUnit, 1.0f / PixelsPerUnit));
        GameView::SetCameraOverride(camera.get());
        ActiveWorld::SetOverride(gameWorld);
        BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(Width, Height);
        ASSERT_NE(nullptr, target);
        task = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                                      SceneRenderTask::Clear_Stencil,
                                          true, ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
        target->RemoveReference();
        ASSERT_NE(nullptr, task);
        task->SetClearColor(Clear[0], Clear[1], Clear[2], 1.0f);

        ASSERT_TRUE(gameWorld->LoadAreaFromLua(IslandFile)) << ReadErrorLog();
        area = gameWorld->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    void TearDown() override
    {
        if (task)
            task->RemoveReference();
        task = nullptr;
        CharacterWorldTest::TearDown();
        GameView::SetCameraOverride(nullptr);
        ActiveWorld::SetOverride(nullptr);
        camera.reset();
    }

    // The player of the game's data standing at feet, facing right, with a scripted
    // controller that aims ahead of it; settled on the ground.
    Character* SpawnPlayer(const Vector3& feet)
    {
        const Vector3 position = feet + Vector3(0.0f, 0.02f, 0.0f);
        Character* character = gameWorld->CreateObjectOfType<Character>(PlayerFile, &position, 0.0f);
        EXPECT_NE(nullptr, character) << ReadErrorLog();
        if (!character)
            return nullptr;
        ScriptedController* input = ScriptedController::AttachTo(character);
        EXPECT_NE(nullptr, input);
        EXPECT_TRUE(gameWorld->AddObject(character));
        // A spawned player hangs free-flying until the area's start-up script drops it.
        character->EnterFallingState();
        if (!input)
            return nullptr;
        input->script = [](ScriptedController& c, int) {
            if (Character* self = c.GetCharacter())
                c.SetAimTarget(self->GetPosition() + Vector3(20.0f, 1.5f, 0.0f));
        };
        EXPECT_TRUE(FramesUntil(60, [&] { return character->GetMovementState() == CharacterState_OnGround; }));
        Frames(10);
        return character;
    }

    // What one situation shows: where the character is drawn (on its own, so that nothing
    // of the island hides a part of it), where its body lies, and the drawn top of the
    // ground under a column, all in window pixels.
    struct Shot
    {
        Footprint drawn;
        PixelBox body;
        // The body's feet: the window row of its lowest edge.
        float feet;
        // The upper edge of the highest pixel of the island drawn under the column, searched
        // down from a unit above the feet; -1 when there is none.
        int floorTop;
    };

    // Draws the character alone, the island alone and both (saved as
    // <build>/Testing/<name> when a name is given), the camera on the body's middle. The
    // ground is looked for under the body's middle shifted by floorColumn units.
    Shot Take(Character* character, const char* name, float floorColumn = 0.0f)
    {
        const AABB box = character->GetAABB();
        Matrix44 transform;
        transform.m[12] = 0.5f * (box.min.x + box.max.x);
        transform.m[13] = 0.5f * (box.min.y + box.max.y);
        camera->SetTransform(transform);
        const Picture alone = Draw({character});
        const Picture island = Draw({area});
        Draw({area, character});
        if (name)
        {
            EXPECT_TRUE(TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/" + name, 200));
        }
        Shot shot{Footprint(alone), PixelBox(), WindowY(box.min.y), -1};
        shot.body.left = static_cast<int>(std::floor(WindowX(box.min.x)));
        shot.body.right = static_cast<int>(std::ceil(WindowX(box.max.x))) - 1;
        shot.body.bottom = static_cast<int>(std::floor(WindowY(box.min.y)));
        shot.body.top = static_cast<int>(std::ceil(WindowY(box.max.y))) - 1;
        const int column = static_cast<int>(std::lround(WindowX(0.5f * (box.min.x + box.max.x) + floorColumn)));
        for (int y = static_cast<int>(shot.feet + PixelsPerUnit); y >= 0 && shot.floorTop < 0; --y)
            if (!island.IsClear(column, y))
                shot.floorTop = y + 1;
        return shot;
    }

    Picture Draw(const std::vector<SceneObject*>& objects)
    {
        scene.objects = objects;
        // The area's baked layer first, as the renderer runs its tasks.
        for (const Renderer::RenderTaskEntry& entry : Renderer::GetInstance()->GetRenderTasks())
        {
            entry.task->BuildQueue();
            entry.task->Render();
        }
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
        Picture picture;
        picture.rgb.resize(static_cast<size_t>(Width) * Height * 3);
        RenderGL::Test::ReadPixels(0, 0, Width, Height, TextureFormat::RGB, picture.rgb.data());
        return picture;
    }

    // The window coordinates of a world point in the last drawing.
    float WindowX(float x) const { return Width / 2 + (x - camera->GetPosition().x) * PixelsPerUnit; }
    float WindowY(float y) const { return Height / 2 + (y - camera->GetPosition().y) * PixelsPerUnit; }

    // The character is drawn about its body: most of its pixels inside the body's box, and
    // none further from it than the margins (window pixels).
    static void ExpectAroundTheBody(const Shot& shot, int marginX, int marginY)
    {
        const Footprint& drawn = shot.drawn;
        ASSERT_GT(drawn.pixels.size(), 150u) << "the character is drawn";
        EXPECT_GT(drawn.CountInside(shot.body), static_cast<int>(drawn.pixels.size()) / 2);
        EXPECT_GE(drawn.bounds.left, shot.body.left - marginX);
        EXPECT_LE(drawn.bounds.right, shot.body.right + marginX);
        EXPECT_GE(drawn.bounds.bottom, shot.body.bottom - marginY);
        EXPECT_LE(drawn.bounds.top, shot.body.top + marginY);
    }

    // How far the lowest drawn pixel lies above the ground's drawn top, in units.
    static float FeetGap(const Shot& shot) { return (shot.drawn.bounds.bottom - shot.floorTop) / PixelsPerUnit; }

    Window* window = nullptr;
    std::unique_ptr<OrthoCamera> camera;
    SceneRenderTask* task = nullptr;
    ObjectScene scene;
    WorldArea* area = nullptr;
};

// Running right for half a second on the flat ground: drawn about its body, facing the
// way it runs, its lowest pixels on the ground's drawn top (a model floating above the
// body's feet, or sunk below them, shows here).
TEST_F(CharacterSceneGLTest, WalkingDrawsTheFeetOnTheGround)
{
    Character* character = SpawnPlayer(CellTop(area, 24, 3));
    ASSERT_NE(nullptr, character);
    InputOf(character)->HoldMove(Vector2(1.0f, 0.0f));
    Frames(30);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_GT(character->GetVelocity().x, 10.0f);
    EXPECT_FALSE(character->IsFacingLeft());
    const Shot shot = Take(character, "CharacterWalking.png");
    ExpectAroundTheBody(shot, 8, 8);
    ASSERT_GE(shot.floorTop, 0) << "the ground is drawn under the character";
    EXPECT_NEAR(shot.feet, shot.floorTop, 2.0f) << "the ground is drawn where its body is";
    EXPECT_NEAR(0.0f, FeetGap(shot), 0.15f) << "lowest pixel " << shot.drawn.bounds.bottom << ", ground's top "
                                           << shot.floorTop;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Crawling right under the low ceiling: the crouched model is drawn about half as tall as
// the standing one, still on the ground.
TEST_F(CharacterSceneGLTest, CrouchingDrawsHalfTheStandingHeight)
{
    Character* character = SpawnPlayer(CellTop(area, 46, 3));
    ASSERT_NE(nullptr, character);
    const Shot standing = Take(character, nullptr);
    ExpectAroundTheBody(standing, 8, 8);
    EXPECT_NEAR(0.0f, FeetGap(standing), 0.15f);

    InputOf(character)->HoldMove(Vector2(1.0f, -1.0f));
    Frames(45);
    ASSERT_TRUE(character->IsCrouching());
    EXPECT_GT(character->GetVelocity().x, 1.0f) << "it crawls";
    const Shot shot = Take(character, "CharacterCrouching.png");
    // The crawl reaches forward past the body's width.
    ExpectAroundTheBody(shot, 14, 8);
    const float ratio = static_cast<float>(shot.drawn.bounds.PixelHeight()) / standing.drawn.bounds.PixelHeight();
    EXPECT_GT(ratio, 0.35f);
    EXPECT_LT(ratio, 0.7f);
    EXPECT_NEAR(0.0f, FeetGap(shot), 0.15f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Grabbing the ladder stack from the ground beside it and climbing for half a second: the
// climber is drawn over the ladder's column, well above the ground.
TEST_F(CharacterSceneGLTest, ClimbingDrawsTheCharacterOnTheLadderAboveTheGround)
{
    Character* character = SpawnPlayer(CellTop(area, 38, 3));
    ASSERT_NE(nullptr, character);
    ScriptedController* input = InputOf(character);
    bool climb = true;
    float up = 0.0f;
    const auto aim = input->script;
    input->script = [&climb, &up, aim](ScriptedController& c, int frame) {
        aim(c, frame);
        c.SetClimbRequest(climb);
        c.SetClimbInput(Vector2(0.0f, up));
    };
    ASSERT_TRUE(FramesUntil(10, [&] { return character->GetMovementState() == CharacterState_Climbing; }));
    climb = false;
    up = 1.0f;
    Frames(30);
    ASSERT_EQ(CharacterState_Climbing, character->GetMovementState());
    // The ground is looked for beside the ladder.
    const Shot shot = Take(character, "CharacterClimbing.png", 3.0f);
    input->script = aim;
    ExpectAroundTheBody(shot, 8, 8);
    const float ladder = WindowX(CellCorner(area, 40, 5).x + 0.5f);
    EXPECT_NEAR(ladder, shot.drawn.bounds.CentreX(), 0.5f * PixelsPerUnit) << "over the ladder's column";
    ASSERT_GE(shot.floorTop, 0);
    EXPECT_GT(FeetGap(shot), 2.0f) << "above the ground";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

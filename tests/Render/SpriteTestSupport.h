#pragma once
// The render managers with the sprite and particle effect kinds, the font manager and a
// copy of the game's font in the test's data folder; an orthographic camera of one unit
// per pixel, and a scene object that queues a list of drawables.

#include "RenderTestSupport.h"

#include "Core/Math/Frustum.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Font/FontManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Particles/ParticleEffect.h"
#include "Render/RenderQueue.h"
#include "Render/SceneObject.h"

#include <cmath>
#include <functional>
#include <memory>

// Runs a Lua chunk in its own space and hands its globals to the caller.
inline void WithGlobals(const std::string& chunk, const std::function<void(ScriptTableAccessor&)>& use)
{
    ScriptSpace space;
    ASSERT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    use(globals);
}

// Opens the global table name and hands it over.
inline void WithTable(const std::string& chunk, const char* name, const std::function<void(ScriptTableAccessor&)>& use)
{
    WithGlobals(chunk, [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable(name, table)) << name;
        use(table);
    });
}

inline ::testing::AssertionResult ColourNear(const std::vector<int>& actual, int r, int g, int b, int tolerance = 24)
{
    const int expected[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << "), expected (" << r << ", " << g << ", " << b << ")";
    }
    return ::testing::AssertionSuccess();
}

class ListScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        for (SceneObject* object : objects)
            object->AddToRenderQueue(frustum, queue);
    }
    std::vector<SceneObject*> objects;
};

class SpriteManagersTest : public RenderManagersTest
{
protected:
    void SetUp() override { SetUpSprites(true); }

    void SetUpSprites(bool withWindow)
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        SetUpManagers(withWindow);
        if (HasFatalFailure())
            return;
        bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::FontManager));
        std::string copy = "cp -r '" + repoRoot + "/Data/Text' ../Data/ 2>/dev/null";
        (void)std::system(copy.c_str());
        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(WindowSize), static_cast<float>(WindowSize)));
        camera->SetScale(Vector2(1.0f, 1.0f));
    }

    void TearDown() override
    {
        camera.reset();
        RenderManagersTest::TearDown();
    }

    // Everything visible: a frustum of an orthographic box far larger than any test scene.
    static Frustum WideFrustum()
    {
        Matrix44 projection;
        projection.SetOrthographic(100000.0f, 100000.0f, -1000.0f, 1000.0f);
        Frustum frustum;
        frustum.SetFromMatrix(projection);
        return frustum;
    }

    std::unique_ptr<OrthoCamera> camera;
};

// The same without a window: no GL, for the logic of layouts, animations and particles.
class SpriteLogicTest : public SpriteManagersTest
{
protected:
    void SetUp() override { SetUpSprites(false); }
};

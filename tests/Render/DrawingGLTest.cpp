// Whole passes on a GL context: a quad drawn with a Lua material (texture, colour and
// matrix parameters) into a texture render target and into the back buffer, every blend
// mode, and the far-to-near order of the transparent-sort queue. Pixels are probed with a
// tolerance.

#include "QuadObject.h"
#include "RenderTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/OpenGL.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/SceneObject.h"
#include "Render/SceneRenderTask.h"
#include "Render/Texture/Texture.h"
#include "Render/TransparentSortRenderQueue.h"

#include <cmath>
#include <memory>

using namespace RenderTestData;

namespace
{
::testing::AssertionResult PixelNear(const std::vector<int>& actual, int r, int g, int b, int a, int tolerance = 3)
{
    // A negative expected channel is skipped, which is how the transparent-queue test leaves alpha
    // out by passing -1. The first channel that is off by more than the tolerance ends the check,
    // but the message still shows the whole pixel.
    const int expected[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        if (expected[i] >= 0 && std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << ", " << actual[3] << "), expected (" << r << ", " << g << ", " << b
                                                 << ", " << a << ")";
    }
    return ::testing::AssertionSuccess();
}

int Byte(float value)
{
    // The value is clamped before scaling because a fixed-point target clamps too: the additive
    // alpha 0.5 + 1.0 = 1.5 is expected as 255. Rounding goes to the nearest step, so 0.5 gives
    // 127.5 and then 128.
    value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<int>(std::lround(value * 255.0f));
}
} // namespace

class DrawingGLTest : public RenderManagersTest
{
protected:
    void SetUp() override
    {
        RenderManagersTest::SetUp();
        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(WindowSize), static_cast<float>(WindowSize)));
        // One world unit per pixel, centred on the origin.
        camera->SetScale(Vector2(1.0f, 1.0f));
    }

    void TearDown() override
    {
        // The copies go before the material manager shuts down. A copy that is still alive holds
        // references to its shaders, and Shutdown would log them as remaining, which the loop
        // below treats as a failure.
        for (GraphicsMaterial* copy : copies)
            delete copy;
        camera.reset();
        // Every texture and shader the passes used has been let go again.
        MaterialManager::GetInstance()->Shutdown();
        TextureManager::GetInstance()->Shutdown();
        // The log is read after both shutdowns, since leftovers are reported only then. Other
        // messages are ignored here; a test that expects a clean log checks that itself.
        for (const std::string& message : ErrorLogMessages())
            EXPECT_EQ(message.find("references remaining"), std::string::npos) << message;
        RenderManagersTest::TearDown();
    }

    // Gives the test its own clone of the cached prototype, so that changing a parameter or the
    // blend mode leaves the prototype as it was loaded. The clone is owned by copies and deleted
    // in TearDown; a test must not delete it.
    GraphicsMaterial* Copy(const wchar_t* file)
    {
        GraphicsMaterial* prototype = MaterialManager::GetInstance()->GetMaterial(file);
        GraphicsMaterial* copy = prototype->Clone();
        copies.push_back(copy);
        return copy;
    }

    // Each call makes a fresh clone, so materials with different blend modes and colours can be
    // used side by side in one scene.
    GraphicsMaterial* ColorMaterial(int blendMode, const Vector4& color)
    {
        GraphicsMaterial* material = Copy(L"../Data/Materials/Color.lua");
        material->SetBlendMode(blendMode);
        material->SetParameter<Vec4Parameter>("uColor", color, true);
        return material;
    }

    // A colour render target of the window's size.
    TextureRenderTarget* MakeTextureTarget()
    {
        TextureDescription description(L"RenderTargetColor");
        // Nothing is read from a file, so the size has to be given here. With no mipmaps the
        // minification filter must be one that does not need them, or GL would treat the texture
        // as incomplete.
        description.loadFromDisk = false;
        description.useMipmapping = false;
        description.minFilter = TextureFilter::Linear;
        description.width = WindowSize;
        description.height = WindowSize;
        Texture* color = ENGINE_NEW Texture(description);
        TextureRenderTarget* target = ENGINE_NEW TextureRenderTarget(color, nullptr);
        // The target keeps its own reference to the texture, so the one from creation is dropped
        // and releasing the target is enough to free both. The caller owns the returned target and
        // ends it with RemoveReference.
        color->RemoveReference();
        return target;
    }

    // Tasks receive this as a plain pointer, so it must outlive them; the tests release their
    // tasks before TearDown resets it.
    std::unique_ptr<OrthoCamera> camera;
    std::vector<GraphicsMaterial*> copies;
};

// The same scene is drawn twice and probed with the same checks: once through the renderer's task
// list into a texture, once by driving a task by hand into the back buffer.
TEST_F(DrawingGLTest, TexturedQuadWithLuaMaterialInTextureTargetAndBackBuffer)
{
    // 2 x 2 texels, bottom row first: red, green / blue, white.
    std::string texture = TgaHeader(2, 2, 2, 32) + std::string("\x00\x00\xFF\xFF\x00\xFF\x00\xFF", 8) +
                          std::string("\xFF\x00\x00\xFF\xFF\xFF\xFF\xFF", 8);
    // TGA texels are stored blue, green, red, alpha, so 00 00 FF FF is opaque red. The file has to
    // be in place before the material is loaded below.
    WriteData("../Data/Materials/Textures/White.tga", texture);
    GraphicsMaterial* material = Copy(L"../Data/Materials/Textured.lua");
    // Only green is halved, which shows that texture and colour are multiplied: the green texel
    // becomes 0, 128, 0 and the white one 255, 128, 255, while red and blue stay as they are.
    material->SetParameter<Vec4Parameter>("uColor", Vector4(1.0f, 0.5f, 1.0f, 1.0f), true);

    QuadObject* quad = ENGINE_NEW QuadObject(0.0f, 0.0f, 0.5f, 32.0f);
    QueueingScene scene;
    scene.objects.push_back(quad);
    scene.materials.push_back(material);

    // The quad covers pixels 16..47; near its corners the clamped, linearly filtered texture
    // gives each texel's own colour.
    auto checkQuad = [&](const char* where) {
        SCOPED_TRACE(where);
        // Pixel 18 has texture coordinate (18.5 - 16) / 32 = 0.08, before the first texel centre
        // at 0.25, and pixel 45 has 0.92, beyond the last centre at 0.75. Clamping therefore
        // leaves no mixing with the neighbouring texel.
        EXPECT_TRUE(PixelNear(ReadPixel(18, 18), 255, 0, 0, 255));
        EXPECT_TRUE(PixelNear(ReadPixel(45, 18), 0, 128, 0, 255));
        EXPECT_TRUE(PixelNear(ReadPixel(18, 45), 0, 0, 255, 255));
        EXPECT_TRUE(PixelNear(ReadPixel(45, 45), 255, 128, 255, 255));
        // Outside the quad: the clear colour.
        EXPECT_TRUE(PixelNear(ReadPixel(4, 4), 0, 0, 51, 255));
    };

    TextureRenderTarget* target = MakeTextureTarget();
    ASSERT_TRUE(target->IsValid());
    SceneRenderTask* toTexture =
        ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, false,
                                   ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    // The blue of 0.2 is what the probe outside the quad expects as 0.2 * 255 = 51.
    toTexture->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    renderer->AddRenderTask(toTexture, 0);
    renderer->Update(0.0f);
    // ReadPixel reads from the framebuffer that is bound, so the target's is bound for the probes
    // and 0 is put back afterwards.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target->GetFramebuffer());
    checkQuad("texture target");
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    // This takes the task off the renderer only; the test still holds its own reference and drops
    // it at the end.
    renderer->RemoveRenderTask(toTexture);

    BackBufferRenderTarget* backBuffer = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    EXPECT_TRUE(backBuffer->HasFramebufferObjects());
    SceneRenderTask* toWindow =
        ENGINE_NEW SceneRenderTask(backBuffer, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                   ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    toWindow->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    // This task is not given to the renderer, so both halves of a pass are called here in order:
    // the queue has to be filled from the scene before Render can draw it.
    toWindow->BuildQueue();
    toWindow->Render();
    glReadBuffer(GL_BACK);
    checkQuad("back buffer");
    EXPECT_TRUE(Renderer::CheckGLError(L"Drawing"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The tasks were given the address of the local scene, so they are released before it goes out
    // of scope.
    toTexture->RemoveReference();
    toWindow->RemoveReference();
    backBuffer->RemoveReference();
    target->RemoveReference();
    quad->RemoveReference();
}

TEST_F(DrawingGLTest, EveryBlendModeCombinesWithTheFrameBuffer)
{
    // The colour channels differ from one another, so a swapped channel or a mixed-up source and
    // destination factor changes the result.
    const float dst[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    const float src[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    struct Case
    {
        int mode;
        float r, g, b, a;
    };
    const float a = src[3];
    // The expected values are worked out by hand, with alpha going through the same factors as the
    // colours. For red, BlendAlpha gives 0.5 * 0.5 + 0.2 * 0.5 = 0.35, or 89;
    // BlendPremultipliedAlpha 0.5 + 0.1 = 0.6, or 153; BlendInvert 0.8 * 0.5 = 0.4, or 102.
    // BlendAlphaRef is expected to match BlendAlpha at this alpha of 0.5.
    const Case cases[] = {
        {BlendDisable, 0.5f, 0.5f, 0.5f, 0.5f},
        {BlendAlpha, src[0] * a + dst[0] * (1 - a), src[1] * a + dst[1] * (1 - a), src[2] * a + dst[2] * (1 - a),
         a * a + dst[3] * (1 - a)},
        {BlendPremultipliedAlpha, src[0] + dst[0] * (1 - a), src[1] + dst[1] * (1 - a), src[2] + dst[2] * (1 - a),
         a + dst[3] * (1 - a)},
        {BlendMultiply, src[0] * dst[0], src[1] * dst[1], src[2] * dst[2], a * dst[3]},
        {BlendAlphaRef, src[0] * a + dst[0] * (1 - a), src[1] * a + dst[1] * (1 - a), src[2] * a + dst[2] * (1 - a),
         a * a + dst[3] * (1 - a)},
        {BlendAdditive, src[0] + dst[0], src[1] + dst[1], src[2] + dst[2], a + dst[3]},
        {BlendAlphaAdditive, src[0] * a + dst[0], src[1] * a + dst[1], src[2] * a + dst[2], a * a + dst[3]},
        {BlendInvert, (1 - dst[0]) * src[0], (1 - dst[1]) * src[1], (1 - dst[2]) * src[2], (1 - dst[3]) * a},
    };
    // One target serves every mode, because each pass first clears colour and depth and so starts
    // from dst again.
    TextureRenderTarget* target = MakeTextureTarget();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(BlendModeToString(c.mode));
        GraphicsMaterial* material = ColorMaterial(c.mode, Vector4(src[0], src[1], src[2], src[3]));
        QuadObject* quad = ENGINE_NEW QuadObject(0.0f, 0.0f, 0.5f, 32.0f);
        QueueingScene scene;
        scene.objects.push_back(quad);
        scene.materials.push_back(material);
        SceneRenderTask* task =
            ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, false,
                                       ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
        task->SetClearColor(dst[0], dst[1], dst[2], dst[3]);
        renderer->AddRenderTask(task, 0);
        renderer->Update(0.0f);
        // The mode of the last material drawn is still set once the pass is over, so it can be
        // read back here.
        EXPECT_EQ(renderer->GetBlendMode(), c.mode);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target->GetFramebuffer());
        EXPECT_TRUE(PixelNear(ReadPixel(32, 32), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)));
        // This pixel lies outside the quad, which covers 16..47, and confirms that the background
        // really is the dst the formulas assume.
        EXPECT_TRUE(PixelNear(ReadPixel(2, 2), Byte(dst[0]), Byte(dst[1]), Byte(dst[2]), Byte(dst[3])));
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        // The task must leave the renderer in the same round. Otherwise the next Update would run
        // it again with a scene that no longer exists.
        renderer->RemoveRenderTask(task);
        task->RemoveReference();
        quad->RemoveReference();
    }
    target->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(DrawingGLTest, TransparentQueueDrawsFarToNearWithDepthWritesOff)
{
    // Added nearest first; half-transparent red (far), green, blue (near) over black.
    QuadObject* nearBlue = ENGINE_NEW QuadObject(0.0f, 0.0f, 0.2f, 32.0f);
    QuadObject* middleGreen = ENGINE_NEW QuadObject(0.0f, 0.0f, 0.5f, 32.0f);
    QuadObject* farRed = ENGINE_NEW QuadObject(0.0f, 0.0f, 0.8f, 32.0f);
    // An opaque quad in front of everything on the left half only; drawn before the
    // blended ones, so its depth hides them there.
    QuadObject* opaque = ENGINE_NEW QuadObject(-24.0f, 0.0f, 0.1f, 32.0f);
    QueueingScene scene;
    // The two lists are matched by position. The opaque quad comes last in them and the blended
    // ones run from near to far, so drawing in the order of adding would give other pixels.
    scene.objects = {nearBlue, middleGreen, farRed, opaque};
    scene.materials = {ColorMaterial(BlendAlpha, Vector4(0, 0, 1, 0.5f)), ColorMaterial(BlendAlpha, Vector4(0, 1, 0, 0.5f)),
                       ColorMaterial(BlendAlpha, Vector4(1, 0, 0, 0.5f)), ColorMaterial(BlendDisable, Vector4(1, 1, 1, 1))};

    TextureRenderTarget* target = MakeTextureTarget();
    // The test releases only the task, not the queue it hands over here.
    TransparentSortRenderQueue* queue = ENGINE_NEW TransparentSortRenderQueue();
    SceneRenderTask* task = ENGINE_NEW SceneRenderTask(
        target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, false, queue, camera.get(), &scene);
    task->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderer->AddRenderTask(task, 0);
    renderer->Update(0.0f);
    // Pixel 40 is inside the blended quads (16..47) and outside the opaque one. Red starts at 128
    // and is halved twice to 32, green starts at 128 and is halved once to 64, and blue stays at
    // 128. Near to far would swap the red and blue values.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target->GetFramebuffer());
    // Far to near: red, then green, then blue, each over half of what was there.
    EXPECT_TRUE(PixelNear(ReadPixel(40, 32), 32, 64, 128, -1));
    // The opaque quad is 32 wide around x = -24, so it reaches from -40 to -8 in the world, which
    // is pixels 0..23 of the target.
    EXPECT_TRUE(PixelNear(ReadPixel(4, 32), 255, 255, 255, 255));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

    // The depth write mask is put back as it was, on or off.
    for (GLboolean before : {GL_FALSE, GL_TRUE})
    {
        // Both starting states are tried because a queue that simply switched writes on when done
        // would pass with GL_TRUE alone.
        glDepthMask(before);
        task->BuildQueue();
        task->Render();
        // Starting from the opposite value means a query that wrote nothing would fail the
        // comparison.
        GLboolean after = !before;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &after);
        EXPECT_EQ(after, before);
    }
    renderer->RemoveRenderTask(task);
    task->RemoveReference();
    target->RemoveReference();
    for (QuadObject* quad : {nearBlue, middleGreen, farRed, opaque})
        quad->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

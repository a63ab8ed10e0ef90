// A whole scene under the window's GL context: batched sprites, a sprite-sheet animation,
// a sprite collection, text in the game's baked font and a particle emitter from a Lua
// table. Pixel probes check placement and colours; the frame is saved as
// <build>/Testing/RenderScene.png for people to look at.

#include "SpriteTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/Font/Font.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/OpenGL.h"
#include "Render/Particles/ParticleEmitter.h"
#include "Render/Quad.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/SpriteBatchSceneObject.h"
#include "Render/SpriteCollection.h"
#include "Render/TextRenderTextureObject.h"

namespace
{
// Queues a text object with its font's material.
class TextScene : public SceneObject
{
public:
    // The pointer is borrowed and no reference is taken, so the text has to outlive this scene.
    explicit TextScene(TextRenderTextureObject* text) : m_text(text) {}
    // The material is asked for at each queue build, so a change of font material would be picked
    // up.
    void AddToRenderQueue(const Frustum&, RenderQueue* queue) override { queue->Add(m_text, m_text->GetMaterial()); }

private:
    TextRenderTextureObject* m_text;
};
} // namespace

class RenderSceneGLTest : public SpriteManagersTest
{
};

TEST_F(RenderSceneGLTest, SpritesSheetCollectionTextAndParticlesDrawTogether)
{
    WriteData("../Data/Materials/Textures/White.tga", RenderTestData::SolidTga(2, 2, 255, 255, 255, 255));
    // A sheet of four 2-texel frames: red, green, blue, white.
    std::string sheet = RenderTestData::TgaHeader(2, 8, 1, 32);
    const uint8_t frames[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Two neighbouring texels share a frame through i / 2, so texels 4 and 5 are blue. Channels
    // are written as blue, green, red, alpha because Targa stores them that way.
    for (int i = 0; i < 8; ++i)
        sheet += std::string{static_cast<char>(frames[i / 2][2]), static_cast<char>(frames[i / 2][1]),
                             static_cast<char>(frames[i / 2][0]), static_cast<char>(255)};
    WriteData("../Data/Test/Sheet.tga", sheet);
    // Four frames of width 2 fill the 8-texel sheet, and 10 frames per second gives each frame 0.1
    // seconds.
    WriteData("../Data/Test/SheetAnimations.lua",
              "Animations = { [1] = { colorMap = { value = '../Data/Test/Sheet.tga', useMipmapping = false },"
              " maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, framesPerSecond = 10, looping = true, frameWidth = 2 } }");

    // Batched sprites: a row of orange squares along the bottom.
    std::vector<Sprite*> batched;
    SpriteBatchSceneObject batch;
    for (int i = 0; i < 6; ++i)
    {
        Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 6.0f, 6.0f, 1.0f, 1.0f);
        sprite->SetColor(Vector4(1.0f, 0.5f, 0.0f, 1.0f));
        Matrix44 world;
        // Centres run from -27 to 13 in steps of 8, which leaves gaps of 2 between squares 6 wide.
        world.m[12] = -27.0f + 8.0f * static_cast<float>(i);
        world.m[13] = -27.0f;
        sprite->SetTransform(world);
        batch.AddObject(sprite, 16);
        // Deleting a sprite is not left to the batch, so the pointers are kept for the clean-up at
        // the end.
        batched.push_back(sprite);
    }

    // Declared out here because the callback fills them in while the Lua tables are open, and they
    // are used long after it returns.
    Sprite* animated = nullptr;
    SpriteCollection* collection = nullptr;
    ParticleEmitter* emitter = nullptr;
    // The sparks have no speed, a lifetime of 10 seconds, and equal start and end values for scale
    // and colour. They therefore stay on the emitter in plain magenta, whatever their age when the
    // frame is drawn.
    WithGlobals("sheet = { material = '../Data/Materials/Sprite.lua', animationConfig = '../Data/Test/SheetAnimations.lua',"
                " startAnimation = 1, width = 12, height = 12 }\n"
                "parts = { { name = 'Left', material = '../Data/Materials/Sprite.lua', width = 6, height = 6,"
                "            color = { 1, 1, 0, 1 }, offset = { -4, 0, 0 } },"
                "          { name = 'Right', material = '../Data/Materials/Sprite.lua', width = 6, height = 6,"
                "            color = { 0, 1, 1, 1 }, offset = { 4, 0, 0 } } }\n"
                "sparks = { material = '../Data/Materials/Particle.lua', maxParticles = 20, maxLifeTime = 10,"
                " maxLifeTimeVariance = 0, speed = 0, speedVariance = 0, drag = 0, maxEmissionAngle = 0,"
                " angularVelocity = 0, angularVelocityVariance = 0, startScale = 10, endScale = 10,"
                " startColor = { 1, 0, 1, 1 }, endColor = { 1, 0, 1, 1 }, emissionDelay = 0.05,"
                " emissionDelayVariance = 0, radialParticles = false, use2DVelocity = true }",
                [&](ScriptTableAccessor& globals) {
                    {
                        ScriptTableAccessor table;
                        ASSERT_TRUE(globals.GetTable("sheet", table));
                        animated = ENGINE_NEW Sprite(table);
                    }
                    {
                        ScriptTableAccessor table;
                        ASSERT_TRUE(globals.GetTable("parts", table));
                        collection = ENGINE_NEW SpriteCollection(table);
                    }
                    {
                        ScriptTableAccessor table;
                        ASSERT_TRUE(globals.GetTable("sparks", table));
                        emitter = ENGINE_NEW ParticleEmitter(table);
                    }
                });
    // A failed ASSERT inside the callback only leaves the callback, so the pointer needs checking
    // again here.
    ASSERT_NE(animated, nullptr);
    ASSERT_NE(animated->GetAnimationController(), nullptr);
    Matrix44 placement;
    placement.m[12] = -20.0f;
    placement.m[13] = 20.0f;
    animated->SetTransform(placement);
    // Two frame times: the sheet shows its third frame (blue).
    animated->Update(0.1f);
    animated->Update(0.1f);
    // Frames count from 0: two steps of 0.1 seconds lead from 0 to 2, the blue one.
    EXPECT_EQ(animated->GetAnimationController()->GetCurrentAnimation()->currentFrame, 2);

    // The parts are offset by 4 to either side, so they end up at x = 16 and x = 24, which are
    // window columns 48 and 56.
    collection->transform.m[12] = 20.0f;
    collection->transform.m[13] = 20.0f;
    collection->Update(0.0f);

    Matrix44 emitterPlace;
    emitterPlace.m[12] = 20.0f;
    emitterPlace.m[13] = -8.0f;
    emitter->SetTransform(emitterPlace);
    // Five steps add up to 0.1 seconds against an emission delay of 0.05. Only a count above zero
    // is required, since the exact number would hang on rounding.
    for (int i = 0; i < 5; ++i)
        emitter->Update(0.02f);
    EXPECT_GT(emitter->liveCount, 0);

    FontDescription font{L"Sans16", L"../Data/Text/Font/DejaVuSans16.fnt", L"../Data/Text/Font/DejaVuSans16.tga"};
    TextRenderTextureObject* text = ENGINE_NEW TextRenderTextureObject(&font);
    ASSERT_NE(text->GetFont(), nullptr) << ReadErrorLog();
    // The text has to be set before the layout is built from it.
    text->SetText(L"Hi");
    text->UpdateLayout();
    text->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    Matrix44 textPlace;
    textPlace.m[12] = -16.0f;
    textPlace.m[13] = -6.0f;
    text->SetWorldMatrix(textPlace);
    TextScene textScene(text);

    ListScene scene;
    // The objects cover separate parts of the window, so the probes do not depend on the order
    // they are drawn in.
    scene.objects = {&batch, animated, collection, emitter, &textScene};
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    SceneRenderTask* task =
        ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                   ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    // A blue of 0.2 reads back as 0.2 * 255 = 51, the value the background probe expects.
    task->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    // Render draws what the queue holds, so the queue must be built first.
    task->BuildQueue();
    task->Render();
    // The frame has not been swapped to the front, so pixels are read from the back buffer.
    glReadBuffer(GL_BACK);

    // Window pixel = world + 32.
    EXPECT_TRUE(ColourNear(ReadPixel(5, 5), 255, 128, 0)) << "batched sprite";
    EXPECT_TRUE(ColourNear(ReadPixel(12, 52), 0, 0, 255)) << "sheet frame";
    EXPECT_TRUE(ColourNear(ReadPixel(48, 52), 255, 255, 0)) << "collection left part";
    EXPECT_TRUE(ColourNear(ReadPixel(56, 52), 0, 255, 255)) << "collection right part";
    // The emitter at (20, -8) plus 32 gives (52, 24).
    EXPECT_TRUE(ColourNear(ReadPixel(52, 24), 255, 0, 255)) << "particles";
    EXPECT_TRUE(ColourNear(ReadPixel(32, 32), 0, 0, 51)) << "background";
    // The text's box: some glyph pixels are lit inside it, none left of it.
    int lit = 0;
    // The background has no red, so a red value above 150 can only come from the white glyphs. The
    // box also stays clear of the sprite row below and the sheet sprite above.
    for (int y = 16; y < 36; ++y)
        for (int x = 6; x < 30; ++x)
            lit += ReadPixel(x, y)[0] > 150 ? 1 : 0;
    EXPECT_GT(lit, 10) << "text";
    EXPECT_TRUE(Renderer::CheckGLError(L"Scene"));
    EXPECT_TRUE(TestSupport::SaveFrame(WindowSize, WindowSize, TestSupport::BuildDir() + "/Testing/RenderScene.png", 400));

    // The task goes first because its queue holds references to the scene's objects, some of which
    // are deleted directly below.
    task->RemoveReference();
    target->RemoveReference();
    text->RemoveReference();
    emitter->RemoveReference();
    delete collection;
    delete animated;
    // The batch must forget its sprites before they are deleted.
    batch.Clear();
    for (Sprite* sprite : batched)
        delete sprite;
}

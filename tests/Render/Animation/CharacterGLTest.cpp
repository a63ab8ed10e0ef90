// The sample character drawn under the window's GL context: every segment composed from
// its image and colour mask through the segment material, mid-run. Pixel probes check the
// colouring and placement; the frame is saved as <build>/Testing/CharacterRun.png for
// people to look at.

#include "../SpriteTestSupport.h"

#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Quad.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"

#include <cstdio>

namespace
{
// The segment material: the image, tinted by the primary colour where the mask is red and
// by the secondary colour where it is green, then by the overall colour.
const char* SegmentMaterial =
    "effects = {\n"
    "  {\n"
    "    objectType = 'normal',\n"
    "    vertexShader = '../Data/Materials/Shaders/GradientColorize.vert',\n"
    "    fragmentShader = '../Data/Materials/Shaders/GradientColorize.frag',\n"
    "    blendMode = BlendMode.BlendAlpha,\n"
    "    positionAttrib = 'aPosition',\n"
    "    texCoordAttrib = 'aTexCoord',\n"
    "    parameters = {\n"
    "      { objectType = 'projViewMatrix', name = 'uProjView', const = true },\n"
    "      { objectType = 'worldMatrix', name = 'uWorld', const = false },\n"
    "      { objectType = 'texture', name = 'uColorMap', const = false, value = "
    "'../Data/Materials/Textures/White.tga', useMipmapping = false },\n"
    "      { objectType = 'texture', name = 'uColorizeMap', const = false, value = "
    "'../Data/Materials/Textures/White.tga', useMipmapping = false },\n"
    "      { objectType = 'vec4', name = 'uPrimaryColor', const = false, value = { 1, 1, 1, 1 } },\n"
    "      { objectType = 'vec4', name = 'uSecondaryColor', const = false, value = { 1, 1, 1, 1 } },\n"
    "      { objectType = 'vec4', name = 'uColor', const = false, value = { 1, 1, 1, 1 } },\n"
    "      { objectType = 'bool', name = 'uColorize', const = false, value = false },\n"
    "    },\n"
    "  },\n"
    "}\n";

const char* SegmentVertexShader = "uniform mat4 uProjView;\n"
                                  "uniform mat4 uWorld;\n"
                                  "attribute vec3 aPosition;\n"
                                  "attribute vec2 aTexCoord;\n"
                                  "varying vec2 vTexCoord;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    vTexCoord = aTexCoord;\n"
                                  "    gl_Position = uProjView * (uWorld * vec4(aPosition, 1.0));\n"
                                  "}\n";

const char* SegmentFragmentShader = "uniform sampler2D uColorMap;\n"
                                    "uniform sampler2D uColorizeMap;\n"
                                    "uniform vec4 uPrimaryColor;\n"
                                    "uniform vec4 uSecondaryColor;\n"
                                    "uniform vec4 uColor;\n"
                                    "uniform bool uColorize;\n"
                                    "varying vec2 vTexCoord;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    vec4 image = texture2D(uColorMap, vTexCoord);\n"
                                    "    if (uColorize)\n"
                                    "    {\n"
                                    "        vec4 mask = texture2D(uColorizeMap, vTexCoord);\n"
                                    "        image.rgb *= mix(vec3(1.0), uPrimaryColor.rgb, mask.r);\n"
                                    "        image.rgb *= mix(vec3(1.0), uSecondaryColor.rgb, mask.g);\n"
                                    "    }\n"
                                    "    gl_FragColor = image * uColor;\n"
                                    "}\n";

void SaveFrame(int size, const std::string& pngPath)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::string ppmPath = pngPath.substr(0, pngPath.size() - 4) + ".ppm";
    FILE* file = std::fopen(ppmPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "P6\n%d %d\n255\n", size, size);
    // GL rows run bottom to top.
    for (int row = size - 1; row >= 0; --row)
        std::fwrite(rgb.data() + static_cast<size_t>(row) * size * 3, 1, static_cast<size_t>(size) * 3, file);
    std::fclose(file);
    std::string convert = "/usr/bin/convert '" + ppmPath + "' -scale 600% '" + pngPath + "' 2>/dev/null";
    if (std::system(convert.c_str()) == 0)
        std::remove(ppmPath.c_str());
}

std::vector<int> PixelAt(int x, int y)
{
    uint8_t rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Counts the pixels of the square whose colour passes the test.
template <typename Test>
int CountPixels(int x0, int y0, int x1, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(PixelAt(x, y)) ? 1 : 0;
    return count;
}
} // namespace

class CharacterGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        // Found from the working directory, so before the fixture moves into its folder.
        const std::string repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
        WriteData("../Data/Materials/GradientColorizeTexturedMaterial.lua", SegmentMaterial);
        WriteData("../Data/Materials/Shaders/GradientColorize.vert", SegmentVertexShader);
        WriteData("../Data/Materials/Shaders/GradientColorize.frag", SegmentFragmentShader);
        std::string copy = "mkdir -p ../Data/Animations && cp -r '" + repoRoot +
                           "/Data/Animations/Character' ../Data/Animations/";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        AnimationManager::Create();
        AnimationManager::GetInstance()->LoadAll();
    }

    void TearDown() override
    {
        if (AnimationManager::GetInstance())
        {
            AnimationManager::GetInstance()->ReleaseAll();
            AnimationManager::Destroy();
        }
        SpriteManagersTest::TearDown();
    }
};

TEST_F(CharacterGLTest, ColouredCharacterMidRun)
{
    const std::wstring folder = L"../Data/Animations/Character";
    Anim2DModel* model = ENGINE_NEW Anim2DModel(folder + L"/Character.lua", nullptr);
    ASSERT_NE(model, nullptr);
    for (const auto& segment : model->GetSegments())
    {
        model->SetSegment(segment.first, folder);
        model->SetSegmentTexture(segment.first, folder);
        ASSERT_NE(segment.second->GetSprite(), nullptr);
        ASSERT_FALSE(segment.second->GetTextures().empty());
        EXPECT_NE(segment.second->GetTextures()[0].color, nullptr);
    }
    // Red shirt and sleeves, blue trousers and soles.
    const Vector4 shirt(0.9f, 0.15f, 0.1f, 1.0f), trousers(0.15f, 0.3f, 0.95f, 1.0f);
    for (const wchar_t* name : {L"Torso", L"L_arm", L"R_arm"})
        model->SetSegmentColors(name, shirt, trousers);
    for (const wchar_t* name : {L"L_upper_leg", L"R_upper_leg", L"L_lower_boot", L"R_lower_boot"})
        model->SetSegmentColors(name, shirt, trousers);

    // 22 pixels a unit with the hip at the window's centre; a quarter of a second in.
    Matrix44 placement;
    placement.SetDiagonal(22.0f, 22.0f, 1.0f, 1.0f);
    model->SetTransform(placement);
    model->PlayAnimation(L"Run");
    model->UpdateTransform();
    model->Update(0.0f);
    for (int frame = 0; frame < 7; ++frame)
        model->Update(1.0f / 30.0f);

    // Every segment sprite carries the owner record for picking, and sits where the
    // segment's world matrix puts it.
    int owner = 0;
    model->SetRenderObjectData(&owner);
    for (const auto& segment : model->GetSegments())
    {
        Sprite* sprite = segment.second->GetSprite();
        EXPECT_EQ(&owner, sprite->GetQuad()->GetRenderObjectData());
        EXPECT_NEAR(segment.second->GetWorldTransform().m[12], sprite->GetPosition().x, 1e-4f);
        EXPECT_NEAR(segment.second->GetWorldTransform().m[14], sprite->GetPosition().z, 1e-4f);
    }

    ListScene scene;
    scene.objects = {model};
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    SceneRenderTask* task = ENGINE_NEW SceneRenderTask(target, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, true,
                                                       ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    task->SetClearColor(0.85f, 0.9f, 0.8f, 1.0f);
    task->BuildQueue();
    task->Render();
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(Renderer::CheckGLError(L"Character"));
    SaveFrame(WindowSize, TestSupport::BuildDir() + "/Testing/CharacterRun.png");

    // Window pixel = world + 32; the torso spans about 0 .. 18 pixels above the hip, the
    // legs 0 .. 21 below it.
    auto red = [](const std::vector<int>& p) { return p[0] > 120 && p[1] < 80 && p[2] < 80; };
    auto blue = [](const std::vector<int>& p) { return p[2] > 120 && p[0] < 80; };
    auto skin = [](const std::vector<int>& p) { return p[0] > 150 && p[1] > 110 && p[1] < 200 && p[2] < 170; };
    EXPECT_GT(CountPixels(26, 34, 40, 50, red), 40) << "shirt";
    EXPECT_GT(CountPixels(20, 14, 44, 32, blue), 20) << "trousers";
    EXPECT_GT(CountPixels(24, 50, 42, 62, skin), 20) << "head";
    EXPECT_EQ(0, CountPixels(0, 0, 10, 64, red)) << "nothing far left";
    EXPECT_TRUE(ColourNear(ReadPixel(2, 2), 217, 230, 204)) << "background";

    task->RemoveReference();
    target->RemoveReference();
    delete model;
}

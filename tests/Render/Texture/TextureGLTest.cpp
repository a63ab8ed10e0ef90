// Textures on a GL context: the manager's cache and its reports, uploads of Targa and DDS
// files with their mipmap chains, empty textures, broken files that still give a usable
// texture, preloading, and texture render targets.

#include "../RenderTestSupport.h"

#include "Render/Material/TextureType.h"
#include "Render/OpenGL.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/Texture/Image.h"
#include "Render/Texture/Texture.h"

using namespace RenderTestData;

namespace
{
// Leaves the texture bound to GL_TEXTURE_2D. A level that was never defined has width 0, which the
// tests use to tell whether a level exists.
GLint LevelWidth(GLuint texture, int level)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// The caller owns the returned shader and deletes it.
GLuint CompileStage(GLenum stage, const char* source)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The colour a shader samples from the texture over a 2 x 2 viewport, where the texture is
// minified and read from its smaller levels. An incomplete texture samples black.
std::vector<int> SampleMinified(GLuint texture)
{
    // The corners run from -1 to 1, and the uv expression maps them to 0 to 1, so the quad shows
    // the whole texture once.
    const char* vertex = "#version 120\n"
                         "attribute vec2 position;\n"
                         "varying vec2 uv;\n"
                         "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n";
    const char* fragment = "#version 120\n"
                           "uniform sampler2D image;\n"
                           "varying vec2 uv;\n"
                           "void main() { gl_FragColor = texture2D(image, uv); }\n";
    GLuint program = glCreateProgram();
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // An attribute location takes effect at the next link, so this has to come before
    // glLinkProgram. The vertex array below relies on index 0.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sets a uniform of the program in use, so glUseProgram must come first. The value is the
    // texture unit, matching GL_TEXTURE0.
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    // Blending or a depth test left on by earlier drawing could change the sampled colour. These
    // settings, the viewport and the clear colour are not restored afterwards.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 2, 2);
    // The blue background separates a quad that was not drawn from an incomplete texture, which
    // gives black, and from the colours the tests expect.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glEnableVertexAttribArray(0);
    // The pointer refers to client memory, so no array buffer may be bound, and corners must live
    // until the draw call has read it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(0);
    // Read before the cleanup, while the drawn frame is still in the buffer.
    std::vector<int> pixel = TestSupport::ReadPixel(0, 0);
    // A program in use is only marked for deletion, so it is released first. Deleting it also
    // detaches the shaders, which can then go.
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return pixel;
}
} // namespace

class TextureGLTest : public RenderManagersTest
{
protected:
    TextureManager* Manager() { return TextureManager::GetInstance(); }
};

TEST_F(TextureGLTest, CacheSharesTexturesByNameWithoutCase)
{
    WriteData("../Data/Textures/Stone.dds", DdsFile(4, 4, 1, Bgra32()));
    WriteData("../Data/Textures/Grass.tga", SolidTga(4, 2, 10, 20, 30, 255, false));

    Texture* stone = Manager()->GetTexture(TextureDescription(L"../Data/Textures/Stone.dds"));
    ASSERT_NE(stone, nullptr);
    EXPECT_NE(stone->GetGLName(), 0u);
    // The description asked for no size, so the 4 was filled in from the file.
    EXPECT_EQ(stone->GetDescription().width, 4);
    Texture* same = Manager()->GetTexture(TextureDescription(L"../data/textures/stone.dds"));
    EXPECT_EQ(same, stone);
    // Two references belong to the two calls above and one to the manager's cache.
    EXPECT_EQ(stone->GetReferenceCount(), 3);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The cached texture is kept when it is asked for with another description.
    TextureDescription wrapped(L"../Data/Textures/STONE.dds");
    // Only the wrap mode and the letter case of the name differ from the first request. The result
    // must be the same object, with the difference reported under the name it was first created
    // with.
    wrapped.wrapS = TextureWrap::Repeat;
    Texture* third = Manager()->GetTexture(wrapped);
    EXPECT_EQ(third, stone);
    EXPECT_TRUE(ErrorLogHas("Texture: '../Data/Textures/Stone.dds' already created with a different description.  "
                            "Ignoring new one.  If the texture is preloaded, check the preload description."));

    // A 24-bit Targa uploads, with the colour depth reported.
    Texture* grass = Manager()->GetTexture(TextureDescription(L"../Data/Textures/Grass.tga"));
    ASSERT_NE(grass, nullptr);
    EXPECT_TRUE(ErrorLogHas("Wrong color depth"));
    EXPECT_EQ(grass->GetDescription().width, 4);
    EXPECT_EQ(grass->GetDescription().height, 2);
    // The image is dropped after the upload unless the description sets keepImage.
    EXPECT_EQ(grass->GetImage(), nullptr);
    // The chain for 4 x 2 is 4, 2 and 1 wide. A Targa file holds only the first level, so a width
    // at level 2 shows that the others were generated.
    EXPECT_EQ(LevelWidth(grass->GetGLName(), 2), 1);

    // A successful lookup also adds a reference, which the caller must release. An unknown name
    // gives null and loads nothing.
    Texture* found = Manager()->FindTexture(L"../DATA/Textures/grass.TGA");
    EXPECT_EQ(found, grass);
    EXPECT_EQ(Manager()->FindTexture(L"../Data/Textures/None.tga"), nullptr);
    EXPECT_TRUE(Renderer::CheckGLError(L"Textures"));

    // Shutdown names every texture someone still holds; afterwards nothing is left.
    ClearErrorLog();
    Manager()->Shutdown();
    // The counts include the manager's own reference: three calls plus one for the stone, and one
    // call, one lookup and one for the grass. The paths are in lower case here, the form in which
    // the cache compares names.
    EXPECT_TRUE(ErrorLogHas("4 texture references remaining while texture manager is deleted:  ../data/textures/stone.dds"));
    EXPECT_TRUE(ErrorLogHas("3 texture references remaining while texture manager is deleted:  ../data/textures/grass.tga"));
    EXPECT_EQ(Manager()->GetTextureCount(), 0u);
    // The textures outlive the manager's shutdown through these references. The first three
    // pointers are the same object, released once for each request.
    for (Texture* t : {stone, same, third, grass, found})
        t->RemoveReference();
}

TEST_F(TextureGLTest, UppercaseExtensionAndMissingNamesAreRefused)
{
    // The contents are valid, so the upper-case extension is the only reason for a refusal.
    WriteData("../Data/Textures/Stone.DDS", DdsFile(4, 4, 1, Bgra32()));
    Texture* stone = Manager()->GetTexture(TextureDescription(L"../Data/Textures/Stone.DDS"));
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(ErrorLogHas("Invalid file extension DDS while trying to load texture file ../Data/Textures/Stone.DDS"));
    // A description without a name is reported, yet the result is still a texture with a GL name,
    // so callers need no null check for it.
    Texture* unnamed = Manager()->GetTexture(TextureDescription());
    EXPECT_TRUE(ErrorLogHas("Name is empty in texture description while trying to load."));
    for (Texture* t : {stone, unnamed})
    {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->GetGLName(), 0u);
        t->RemoveReference();
    }
}

TEST_F(TextureGLTest, RowsOfOddWidthUploadWithoutPadding)
{
    // Three 24-bit pixels make rows of 9 bytes: read with the GL's default 4-byte row
    // alignment, the top row would be shifted and read past the end of the image.
    std::string red(9, '\0'), blue(9, '\0');
    // Pixels are stored blue, green, red: offset 2 of each is red and offset 0 is blue.
    for (int i = 0; i < 3; ++i)
    {
        red[i * 3 + 2] = '\xFF';
        blue[i * 3] = '\xFF';
    }
    // The red row is stored first and is therefore the bottom one. With 4-byte alignment the blue
    // row would be read from byte 12 instead of 9, and up to byte 21 of an image of 18.
    WriteData("../Data/Textures/Odd.tga", TgaHeader(2, 3, 2, 24) + red + blue);
    TextureDescription description(L"../Data/Textures/Odd.tga");
    // With mipmapping off, the filter must not ask for smaller levels either, or the texture would
    // be incomplete.
    description.useMipmapping = false;
    description.minFilter = TextureFilter::Linear;
    Texture* texture = Manager()->GetTexture(description);
    ASSERT_NE(texture, nullptr);
    glBindTexture(GL_TEXTURE_2D, texture->GetGLName());
    uint8_t pixels[2 * 3 * 4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (int i = 0; i < 3; ++i)
    {
        // The texture is read back as RGBA, so red is at offset 0 and blue at offset 2.
        EXPECT_EQ(pixels[i * 4], 255) << "bottom pixel " << i;
        EXPECT_EQ(pixels[i * 4 + 2], 0) << "bottom pixel " << i;
        // A row read back is 3 x 4 = 12 bytes long, so the top row starts at index 12.
        EXPECT_EQ(pixels[12 + i * 4], 0) << "top pixel " << i;
        EXPECT_EQ(pixels[12 + i * 4 + 2], 255) << "top pixel " << i;
    }
    texture->RemoveReference();
}

TEST_F(TextureGLTest, DdsChainsUploadEveryLevel)
{
    struct Case
    {
        const char* name;
        DdsFormat format;
    };
    const Case cases[] = {{"dxt1.dds", Dxt("DXT1")}, {"dxt3.dds", Dxt("DXT3")}, {"dxt5.dds", Dxt("DXT5")},
                          {"bgra.dds", Bgra32()}, {"bgr.dds", Bgr24()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = std::string("../Data/Textures/") + c.name;
        // The full chain for 16 x 8 has five levels: 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
        WriteData(path, DdsFile(16, 8, 5, c.format));
        TextureDescription description(NarrowToWide(path));
        // Without this the image would be gone after the upload, and the check for its mipmaps
        // below would have nothing to ask.
        description.keepImage = true;
        Texture* texture = Manager()->GetTexture(description);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->GetImage(), nullptr);
        EXPECT_TRUE(texture->GetImage()->HasMipmaps());
        EXPECT_EQ(LevelWidth(texture->GetGLName(), 0), 16);
        EXPECT_EQ(LevelWidth(texture->GetGLName(), 3), 2);
        EXPECT_EQ(LevelWidth(texture->GetGLName(), 4), 1);
        EXPECT_TRUE(Renderer::CheckGLError(L"Upload"));
        texture->RemoveReference();
    }
}

TEST_F(TextureGLTest, DdsChainsStoppingBefore1x1StillSample)
{
    // Three levels of 16 x 8 stop at 4 x 2; each format's bytes are all 0xC8.
    struct Case
    {
        const char* name;
        DdsFormat format;
        int rgb[3];
    };
    // Uncompressed, 0xC8 is 200 in each channel. In DXT5 both end colours of a block are 0xC8C8 in
    // 5-6-5 bits: red 25 of 31, green 6 of 63 and blue 8 of 31, which scale to 206, 24 and 66.
    // Since the two ends are equal, the block's index bits do not matter.
    const Case cases[] = {{"short_bgra.dds", Bgra32(), {200, 200, 200}},
                          {"short_bgr.dds", Bgr24(), {200, 200, 200}},
                          {"short_dxt5.dds", Dxt("DXT5"), {206, 24, 66}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = std::string("../Data/Textures/") + c.name;
        WriteData(path, DdsFile(16, 8, 3, c.format, '\xC8'));
        Texture* texture = Manager()->GetTexture(TextureDescription(NarrowToWide(path)));
        ASSERT_NE(texture, nullptr);
        // Level 2 is the last one in the file, 4 pixels wide.
        EXPECT_EQ(LevelWidth(texture->GetGLName(), 2), 4);
        // Drawing 16 x 8 texels on 2 x 2 pixels asks for a level near 3, one beyond those stored.
        // The texture must still be complete then, or the result is black, far outside the
        // tolerance of 8.
        std::vector<int> pixel = SampleMinified(texture->GetGLName());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pixel[i], c.rgb[i], 8) << "channel " << i;
        EXPECT_TRUE(Renderer::CheckGLError(L"Short chain"));
        texture->RemoveReference();
    }
}

TEST_F(TextureGLTest, BrokenFilesGiveALoggedErrorAndAFallbackTexture)
{
    // The truncated files keep a whole header but too little data: the DDS file has 12 bytes left
    // of the 256 that 16 x 16 in DXT5 needs. The overflow files describe sizes that would wrap in
    // 32-bit arithmetic.
    const std::pair<const char*, std::string> files[] = {
        {"truncated.tga", SolidTga(8, 8, 1, 2, 3, 4).substr(0, 100)},
        {"overflow.tga", TgaHeader(2, 65535, 65535, 32) + "abcd"},
        {"truncated.dds", DdsFile(16, 16, 1, Dxt("DXT5")).substr(0, 140)},
        {"overflow.dds", DdsHeader(4, 4, 1, Dxt("DXT1"), 0xFFFFFFF0u) + std::string(8, 'x')},
        {"format.dds", DdsFile(4, 4, 1, DdsFormat{0x41, nullptr, 32, 0xF00, 0xF0, 0xF, 0xF000})},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.first);
        ClearErrorLog();
        std::string path = std::string("../Data/Textures/") + file.first;
        WriteData(path, file.second);
        Texture* texture = Manager()->GetTexture(TextureDescription(NarrowToWide(path)));
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->GetGLName(), 0u);
        EXPECT_TRUE(ErrorLogHas("Error loading texture: " + path)) << ReadErrorLog();
        // One message gives the reader's reason and another names the texture that failed, so at
        // least two are expected.
        EXPECT_GE(ErrorLogMessages().size(), 2u);
        // The fallback has a GL name, but no image was ever uploaded for level 0.
        EXPECT_EQ(LevelWidth(texture->GetGLName(), 0), 0);
        texture->RemoveReference();
    }
    ClearErrorLog();
    // A file that does not exist ends in the same way as a broken one: an error with its path, and
    // a texture that is not null.
    Texture* missing = Manager()->GetTexture(TextureDescription(L"../Data/Textures/Missing.tga"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(ErrorLogHas("Error loading texture: ../Data/Textures/Missing.tga"));
    missing->RemoveReference();
    EXPECT_TRUE(Renderer::CheckGLError(L"Fallback"));
}

TEST_F(TextureGLTest, EmptyTextureNeedsAMipmapFilterToGenerateMipmaps)
{
    TextureDescription description(L"Empty");
    description.loadFromDisk = false;
    description.width = 8;
    description.height = 8;
    // Mipmapping stays at its default while this filter reads level 0 only, and that contradiction
    // is what gets reported. The texture is created at its full size nevertheless.
    description.minFilter = TextureFilter::Linear;
    Texture* texture = ENGINE_NEW Texture(description);
    EXPECT_TRUE(ErrorLogHas("Filtering settings on texture Empty does not support the generation of mipmaps"));
    EXPECT_EQ(LevelWidth(texture->GetGLName(), 0), 8);
    // Made without the manager, the texture has no reference in the cache, so this releases the
    // last one.
    texture->RemoveReference();
}

TEST_F(TextureGLTest, PreloadReadsTheConfigurationFile)
{
    // The list mixes two tables with a plain string. The string must be skipped without a message,
    // since the log is checked to be empty at the end and the count must be 2.
    WriteData("../Data/Config/PreloadTextures.lua",
              "preloadTextures = { { value = \"../Data/Textures/A.tga\", wrapS = true, useMipmapping = false },"
              " \"not a table\", { value = \"../Data/Textures/B.dds\" } }\n");
    WriteData("../Data/Textures/A.tga", SolidTga(2, 2, 1, 2, 3, 4));
    WriteData("../Data/Textures/B.dds", DdsFile(4, 4, 3, Dxt("DXT5")));
    Manager()->PreloadTextures();
    EXPECT_EQ(Manager()->GetPreloadedCount(), 2u);
    Texture* a = Manager()->FindTexture(L"../Data/Textures/A.tga");
    ASSERT_NE(a, nullptr);
    // The true in the configuration becomes Repeat, and wrapT, which is not given there, stays
    // ClampToEdge. Turning mipmapping off also selects the Linear filter, so the pair of settings
    // stays consistent.
    EXPECT_EQ(a->GetDescription().wrapS, TextureWrap::Repeat);
    EXPECT_EQ(a->GetDescription().wrapT, TextureWrap::ClampToEdge);
    EXPECT_EQ(a->GetDescription().minFilter, TextureFilter::Linear);
    EXPECT_FALSE(a->GetDescription().useMipmapping);
    // One reference is held by the cache, one by the preload list and one by the lookup above.
    EXPECT_EQ(a->GetReferenceCount(), 3);
    // Must come before Shutdown, which would otherwise report this reference as remaining. The
    // preload list's references are released by the manager itself.
    a->RemoveReference();
    Manager()->Shutdown();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TextureGLTest, RepositoryPreloadListLoads)
{
    // The data folder of the repository itself, as the game runs it.
    ASSERT_TRUE(Platform::SetWorkingDirectory(SavedDirectory()));
    Manager()->PreloadTextures();
    EXPECT_GE(Manager()->GetPreloadedCount(), 1u);
    Manager()->Shutdown();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TextureGLTest, TextureRenderTargetsCheckTheirTextures)
{
    // Makes an empty square texture without mipmaps. The caller receives the first reference and
    // has to release it.
    auto makeTexture = [](const wchar_t* name, int size, int type, TextureFormat format) {
        TextureDescription description(name);
        description.loadFromDisk = false;
        description.useMipmapping = false;
        description.minFilter = TextureFilter::Linear;
        description.width = size;
        description.height = size;
        description.textureType = type;
        description.format = format;
        return ENGINE_NEW Texture(description);
    };
    Texture* color = makeTexture(L"Color", 16, Color2DType, TextureFormat::RGBA);
    Texture* depth = makeTexture(L"Depth", 8, Color2DType, TextureFormat::Depth);
    TextureRenderTarget* target = ENGINE_NEW TextureRenderTarget(color, depth);
    // The sizes 16 and 8 do not match. That is reported, but the target still exists and can be
    // repaired by the resize below.
    EXPECT_TRUE(ErrorLogHas("colorTexture0 and depth texture sizes to not match"));
    // One reference is the test's own and the other is the target's.
    EXPECT_EQ(color->GetReferenceCount(), 2);

    // A resize rebuilds both textures at the new size and a complete framebuffer.
    ClearErrorLog();
    target->Resize(32, 32);
    EXPECT_TRUE(target->IsValid());
    // The GL name is asked for again after the resize, because rebuilding a texture may give it a
    // new one.
    EXPECT_EQ(LevelWidth(color->GetGLName(), 0), 32);
    EXPECT_EQ(LevelWidth(depth->GetGLName(), 0), 32);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A window-sized colour texture with a depth texture (the baked island layer's pair) is
    // complete at once, and the depth texture keeps 24 bits.
    Texture* bakedColor = makeTexture(L"BakedColor", 37, Color2DType, TextureFormat::RGBA);
    Texture* bakedDepth = makeTexture(L"BakedDepth", 37, Color2DType, TextureFormat::Depth);
    TextureRenderTarget* baked = ENGINE_NEW TextureRenderTarget(bakedColor, bakedDepth);
    EXPECT_TRUE(baked->IsValid());
    GLint depthBits = 0;
    glBindTexture(GL_TEXTURE_2D, bakedDepth->GetGLName());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depthBits);
    EXPECT_GE(depthBits, 24);
    baked->RemoveReference();
    bakedColor->RemoveReference();
    bakedDepth->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A shadow map goes in as the first texture although it holds depth, and there is no separate
    // depth texture.
    Texture* shadow = makeTexture(L"Shadow", 16, Shadow2DType, TextureFormat::Depth);
    TextureRenderTarget* shadowTarget = ENGINE_NEW TextureRenderTarget(shadow, nullptr);
    EXPECT_TRUE(shadowTarget->IsValid());
    shadowTarget->Bind();
    // Starts at -1 because GL_NONE is 0: a query that writes nothing cannot pass the check.
    GLint drawBuffer = -1;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    // Without a colour attachment, drawing to colour has to be switched off while the target is
    // bound.
    EXPECT_EQ(drawBuffer, GL_NONE);
    shadowTarget->Unbind();

    // Without a colour texture the target reports and stays unusable.
    TextureRenderTarget* empty = ENGINE_NEW TextureRenderTarget(nullptr, nullptr);
    EXPECT_TRUE(ErrorLogHas("colorTexture0 is NULL"));
    EXPECT_FALSE(empty->IsValid());
    // Binding an unusable target must do no harm. The GL error check further down covers this call
    // and the one on the cube map target.
    empty->Bind();
    empty->RemoveReference();

    // A cube map is not accepted as a colour texture: its type is reported and the target stays
    // invalid.
    Texture* cube = makeTexture(L"Cube", 16, CubeMapType, TextureFormat::RGBA);
    TextureRenderTarget* invalid = ENGINE_NEW TextureRenderTarget(cube, nullptr);
    EXPECT_TRUE(ErrorLogHas("invalid type"));
    EXPECT_FALSE(invalid->IsValid());
    invalid->Bind();
    EXPECT_TRUE(Renderer::CheckGLError(L"Targets"));

    for (RenderTarget* t : std::initializer_list<RenderTarget*>{target, shadowTarget, invalid})
        t->RemoveReference();
    for (Texture* t : {color, depth, shadow, cube})
    {
        // With the targets released, only the test's own reference is left. The invalid target
        // must have given back the cube map too, or its count would be 2.
        EXPECT_EQ(t->GetReferenceCount(), 1);
        t->RemoveReference();
    }
}

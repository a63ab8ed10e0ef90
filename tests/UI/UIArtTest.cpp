// The front end's images painted at build time and the fonts baked beside them: each one
// loads through the texture and font managers at its size, and its pixels have the shape
// the pages rely on (transparent where the plate is cut round, opaque where text sits).

#include "UITestFixture.h"

#include "Core/WideFormat.h"
#include "Render/Font/Font.h"
#include "Render/RenderTestHooks.h"
#include "Render/Texture/Image.h"
#include "Render/Texture/TargaImage.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "UI/UIButton.h"

#include "FrameCapture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const wchar_t* const TextureFolder = L"../Data/UI/Textures/";

struct ArtSize
{
    const wchar_t* name;
    uint32_t width;
    uint32_t height;
};

const ArtSize AllArt[] = {
    {L"MenuBackground.tga", 1024, 1024},  {L"LoadingBackground.tga", 1024, 1024},
    {L"CreditsBackground.tga", 1024, 1024}, {L"MenuCloud1.tga", 512, 256},
    {L"MenuCloud2.tga", 512, 256},        {L"MenuCloud3.tga", 512, 256},
    {L"MenuLogo.tga", 1024, 256},         {L"MenuButton.tga", 256, 64},
    {L"MenuButtonHighlight.tga", 256, 64}, {L"MenuButtonPressed.tga", 256, 64},
    {L"MenuPanel.tga", 256, 256},         {L"SliderTrack.tga", 256, 16},
    {L"SliderKnob.tga", 32, 32},          {L"CheckBox.tga", 32, 32},
    {L"CheckBoxChecked.tga", 32, 32},     {L"TextField.tga", 256, 64},
};

// A drawn pixel (bytes) against a colour of an image (0..1), within a few steps.
bool NearImageColor(const std::vector<int>& pixel, const Vector4& color, int tolerance = 10)
{
    const int expected[3] = {static_cast<int>(std::lround(color.x * 255.0f)),
                             static_cast<int>(std::lround(color.y * 255.0f)),
                             static_cast<int>(std::lround(color.z * 255.0f))};
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - expected[i]) > tolerance)
            return false;
    return true;
}

float Luminance(const Vector4& c)
{
    return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
}
} // namespace

class UIArtTest : public UITest
{
protected:
    void TearDown() override
    {
        for (Texture* texture : m_textures)
            texture->RemoveReference();
        m_textures.clear();
        UITest::TearDown();
    }

    // The texture with its decoded image kept, so that its pixels can be read back.
    Image* Load(const std::wstring& name)
    {
        TextureDescription description(TextureFolder + name);
        description.keepImage = true;
        description.useMipmapping = false;
        description.minFilter = TextureFilter::Linear;
        Texture* texture = TextureManager::GetInstance()->GetTexture(description);
        if (!texture)
            return nullptr;
        m_textures.push_back(texture);
        EXPECT_NE(0u, texture->GetGLName()) << WideToUtf8(name);
        return texture->GetImage();
    }

    // A pixel counted from the top left, as the painter lays the images out (the decoded
    // image starts at its bottom row).
    static Vector4 Pixel(const Image* image, uint32_t x, uint32_t fromTop)
    {
        return image->GetPixel(x, image->GetHeight() - 1 - fromTop);
    }

    static float MaxAlpha(const Image* image)
    {
        float best = 0.0f;
        for (uint32_t y = 0; y < image->GetHeight(); ++y)
            for (uint32_t x = 0; x < image->GetWidth(); ++x)
                best = std::max(best, image->GetPixel(x, y).w);
        return best;
    }

    static float MeanLuminance(const Image* image)
    {
        double sum = 0.0;
        for (uint32_t y = 0; y < image->GetHeight(); y += 8)
            for (uint32_t x = 0; x < image->GetWidth(); x += 8)
                sum += Luminance(image->GetPixel(x, y));
        return static_cast<float>(sum / ((image->GetHeight() / 8) * (image->GetWidth() / 8)));
    }

    std::vector<Texture*> m_textures;
};

TEST_F(UIArtTest, EveryImageLoadsAtItsSizeWithoutErrors)
{
    for (const ArtSize& art : AllArt)
    {
        Image* image = Load(art.name);
        ASSERT_NE(nullptr, image) << WideToUtf8(art.name);
        EXPECT_EQ(art.width, image->GetWidth()) << WideToUtf8(art.name);
        EXPECT_EQ(art.height, image->GetHeight()) << WideToUtf8(art.name);
        // 32 bits with alpha: the texture reader's RGBA form.
        EXPECT_EQ(32u, static_cast<uint32_t>(image->GetBitsPerPixel())) << WideToUtf8(art.name);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UIArtTest, SkiesAreOpaqueBlueAboveAndWarmAtTheHorizon)
{
    const wchar_t* skies[] = {L"MenuBackground.tga", L"LoadingBackground.tga", L"CreditsBackground.tga"};
    for (const wchar_t* name : skies)
    {
        Image* sky = Load(name);
        ASSERT_NE(nullptr, sky);
        for (uint32_t x : {0u, 1023u})
            for (uint32_t y : {0u, 1023u})
                EXPECT_FLOAT_EQ(1.0f, Pixel(sky, x, y).w) << WideToUtf8(name);
        const Vector4 top = Pixel(sky, 512, 4);
        EXPECT_GT(top.z, top.x) << WideToUtf8(name);
        // Low in the middle, below the islands' reach: the warm light of the horizon.
        const Vector4 horizon = Pixel(sky, 512, 900);
        EXPECT_GT(horizon.x, horizon.z) << WideToUtf8(name);
    }
    // The loading page's sky is the darker one.
    EXPECT_LT(MeanLuminance(Load(L"LoadingBackground.tga")) + 0.1f, MeanLuminance(Load(L"MenuBackground.tga")));
}

TEST_F(UIArtTest, CloudsAndLogoFloatOnTransparentBackgrounds)
{
    std::vector<Image*> clouds;
    for (const wchar_t* name : {L"MenuCloud1.tga", L"MenuCloud2.tga", L"MenuCloud3.tga", L"MenuLogo.tga"})
    {
        Image* image = Load(name);
        ASSERT_NE(nullptr, image);
        const uint32_t right = image->GetWidth() - 1, bottom = image->GetHeight() - 1;
        for (uint32_t x : {0u, right})
            for (uint32_t y : {0u, bottom})
                EXPECT_EQ(0.0f, Pixel(image, x, y).w) << WideToUtf8(name);
        // Every edge is clear, so a stretched image shows no seam.
        for (uint32_t x = 0; x <= right; x += 7)
            EXPECT_EQ(0.0f, Pixel(image, x, 0).w) << WideToUtf8(name) << " " << x;
        EXPECT_GT(MaxAlpha(image), 0.85f) << WideToUtf8(name);
        clouds.push_back(image);
    }
    // Three different shapes.
    for (int a = 0; a < 3; ++a)
    {
        const int b = (a + 1) % 3;
        int differing = 0;
        for (uint32_t y = 0; y < 256; y += 4)
            for (uint32_t x = 0; x < 512; x += 4)
                differing += std::fabs(clouds[a]->GetPixel(x, y).w - clouds[b]->GetPixel(x, y).w) > 0.3f;
        EXPECT_GT(differing, 200) << a << " " << b;
    }

    // The title: a light fill inside a dark outline, centred.
    Image* logo = clouds[3];
    int light = 0, dark = 0;
    for (uint32_t y = 0; y < 256; ++y)
    {
        for (uint32_t x = 0; x < 1024; ++x)
        {
            const Vector4 c = logo->GetPixel(x, y);
            if (c.w > 0.99f && Luminance(c) > 0.75f)
                ++light;
            if (c.w > 0.99f && Luminance(c) < 0.2f)
                ++dark;
        }
    }
    EXPECT_GT(light, 20000);
    EXPECT_GT(dark, 5000);
    EXPECT_GT(Pixel(logo, 512, 128).w, 0.0f);
}

TEST_F(UIArtTest, WidgetPlatesHaveRoundCornersAndOpaqueFaces)
{
    Image* idle = Load(L"MenuButton.tga");
    Image* highlight = Load(L"MenuButtonHighlight.tga");
    Image* pressed = Load(L"MenuButtonPressed.tga");
    ASSERT_TRUE(idle && highlight && pressed);
    for (Image* button : {idle, highlight, pressed})
    {
        EXPECT_FLOAT_EQ(1.0f, Pixel(button, 128, 32).w);
        EXPECT_EQ(0.0f, Pixel(button, 0, 0).w);
        EXPECT_EQ(0.0f, Pixel(button, 255, 63).w);
    }
    EXPECT_GT(Luminance(Pixel(highlight, 128, 32)), Luminance(Pixel(idle, 128, 32)) + 0.05f);
    EXPECT_LT(Luminance(Pixel(pressed, 128, 32)), Luminance(Pixel(idle, 128, 32)) - 0.05f);

    // The panel: see-through dark face, a lighter and more opaque border two pixels wide.
    Image* panel = Load(L"MenuPanel.tga");
    ASSERT_NE(nullptr, panel);
    const Vector4 face = Pixel(panel, 128, 128);
    EXPECT_GT(face.w, 0.6f);
    EXPECT_LT(face.w, 0.95f);
    EXPECT_LT(Luminance(face), 0.2f);
    for (uint32_t depth : {1u, 2u})
    {
        const Vector4 border = Pixel(panel, 128, depth);
        EXPECT_GT(Luminance(border), 0.5f) << depth;
        EXPECT_GT(border.w, face.w) << depth;
    }
    EXPECT_LT(Luminance(Pixel(panel, 128, 5)), 0.2f);
    EXPECT_EQ(0.0f, Pixel(panel, 0, 0).w);

    Image* field = Load(L"TextField.tga");
    ASSERT_NE(nullptr, field);
    EXPECT_FLOAT_EQ(1.0f, Pixel(field, 128, 40).w);
    EXPECT_GT(Luminance(Pixel(field, 128, 40)), 0.8f);
    EXPECT_EQ(0.0f, Pixel(field, 0, 0).w);

    Image* track = Load(L"SliderTrack.tga");
    Image* knob = Load(L"SliderKnob.tga");
    ASSERT_TRUE(track && knob);
    EXPECT_FLOAT_EQ(1.0f, Pixel(track, 128, 8).w);
    EXPECT_FLOAT_EQ(1.0f, Pixel(knob, 16, 16).w);
    EXPECT_EQ(0.0f, Pixel(knob, 0, 0).w);

    // The check box's mark shows only when checked.
    Image* box = Load(L"CheckBox.tga");
    Image* checked = Load(L"CheckBoxChecked.tga");
    ASSERT_TRUE(box && checked);
    EXPECT_LT(Luminance(Pixel(box, 13, 21)), 0.2f);
    EXPECT_GT(Luminance(Pixel(checked, 13, 21)), 0.5f);
    EXPECT_FLOAT_EQ(1.0f, Pixel(box, 16, 16).w);
}

TEST_F(UIArtTest, BakedFontsHoldEveryPrintableCharacterOnOnePage)
{
    struct BakedFont
    {
        const wchar_t* name;
        int32_t size;
    };
    const BakedFont fonts[] = {{L"DejaVuSans16", 16}, {L"DejaVuSans24", 24}, {L"DejaVuSans32", 32},
                               {L"DejaVuSansBold48", 48}};
    int32_t previousHeight = 0;
    for (const BakedFont& baked : fonts)
    {
        const std::wstring base = std::wstring(L"../Data/Text/Font/") + baked.name;
        Font* font = ENGINE_NEW Font();
        ASSERT_NE(nullptr, font);
        ASSERT_TRUE(font->Load(FontDescription{baked.name, base + L".fnt", base + L".tga"})) << WideToUtf8(base);
        const std::string name = WideToUtf8(baked.name);
        ASSERT_NE(nullptr, font->GetTexture()) << name;
        // The page is square, a power of two, and the descriptor names its real size.
        const TextureDescription& page = font->GetTexture()->GetDescription();
        EXPECT_EQ(font->scaleWidth, page.width) << name;
        EXPECT_EQ(font->scaleHeight, page.height) << name;
        EXPECT_EQ(font->scaleWidth, font->scaleHeight) << name;
        EXPECT_EQ(0, font->scaleWidth & (font->scaleWidth - 1)) << name;
        EXPECT_GE(font->lineHeight, baked.size) << name;
        EXPECT_GT(font->lineHeight, previousHeight) << name;
        previousHeight = font->lineHeight;
        EXPECT_GT(font->GetGlyph(L' ').xAdvance, 0) << name;
        for (wchar_t c = 33; c <= 126; ++c)
        {
            const Glyph& glyph = font->GetGlyph(c);
            EXPECT_GT(glyph.width, 0) << name << " " << static_cast<char>(c);
            EXPECT_GT(glyph.height, 0) << name << " " << static_cast<char>(c);
            EXPECT_GT(glyph.xAdvance, 0) << name << " " << static_cast<char>(c);
            EXPECT_LE(glyph.x + glyph.width, font->scaleWidth) << name << " " << static_cast<char>(c);
            EXPECT_LE(glyph.y + glyph.height, font->scaleHeight) << name << " " << static_cast<char>(c);
        }
        font->RemoveReference();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UIArtTest, GalleryPageDrawsTheArtByTextureName)
{
    // The gallery is laid out for the smaller common desktop size.
    const int32_t pictureWidth = 1366, pictureHeight = 768;
    window->SetDisplayMode(pictureWidth, pictureHeight, false);
    Frames(3);
    ASSERT_EQ(pictureWidth, window->GetWidth());
    ASSERT_EQ(pictureHeight, window->GetHeight());
    renderer->OnResize(pictureWidth, pictureHeight);
    auto pictureAt = [&](float x, float y) {
        return TestSupport::ReadPixel(static_cast<int>(std::lround(x + pictureWidth / 2)),
                                      static_cast<int>(std::lround(y + pictureHeight / 2)));
    };

    // The files themselves, to compare the picture with.
    TargaImage skyFile, buttonFile;
    ASSERT_TRUE(skyFile.Load((std::wstring(TextureFolder) + L"MenuBackground.tga").c_str()));
    ASSERT_TRUE(buttonFile.Load((std::wstring(TextureFolder) + L"MenuButton.tga").c_str()));
    const Image* sky = &skyFile;
    const Image* button = &buttonFile;

    const char* const page = "../Data/UI/Pages/UIArtGallery.lua";
    ui->ShowPage(page);
    UIPage* gallery = ui->GetPage(page);
    ASSERT_NE(nullptr, gallery);
    Frames(3);
    for (int i = 0; i < 2; ++i)
    {
        RenderGL::Test::Clear(1.0f, 0.0f, 1.0f, 1.0f);
        Draw();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    TestSupport::SaveFrame(pictureWidth, pictureHeight, TestSupport::BuildDir() + "/Testing/UIArtGallery.png");

    // The sky covers the window, from its top corner on.
    EXPECT_TRUE(NearImageColor(pictureAt(-680.0f, 380.0f), Pixel(sky, 1, 1))) << pictureAt(-680.0f, 380.0f)[0];
    // The idle button's plate beside its label (the button spans 300 x 64 around -300, 60).
    EXPECT_TRUE(NearImageColor(pictureAt(-180.0f, 60.0f), Pixel(button, 230, 32)));
    // The panel's see-through face lets the sky show, darkened.
    const std::vector<int> panel = pictureAt(450.0f, -200.0f);
    EXPECT_LT(panel[0] + panel[1] + panel[2], 150);
    ui->HideAllPages();
    Frame();
}

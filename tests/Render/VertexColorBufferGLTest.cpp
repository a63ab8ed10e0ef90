// Coloured vertices drawn for real (under a virtual display) with the vertex-colour material:
// each primitive is the GL primitive of its name, and the colour comes from the vertices.

#include "RenderTestSupport.h"

#include "Render/Material/GraphicsMaterial.h"
#include "Render/OpenGL.h"
#include "Render/VertexColorBuffer.h"

namespace
{
const uint32_t Red = 0xFF0000FFu;

// The clip-space coordinate of a pixel centre of the 64-pixel window.
float Clip(int pixel)
{
    return (pixel + 0.5f) / 32.0f - 1.0f;
}
} // namespace

class VertexColorBufferGLTest : public RenderManagersTest
{
protected:
    // Clears to black and draws the vertices with the material's effect (no camera: the
    // vertices are in clip space).
    void DrawAlone(VertexColorBuffer& buffer, VertexColorBuffer::Primitive primitive, int32_t count)
    {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GraphicsEffect* effect = material->GetEffects()[0];
        effect->Begin();
        effect->BeginObject();
        buffer.Draw(effect, primitive, count);
        effect->EndObject();
        effect->End();
    }

    static bool Lit(int x, int y)
    {
        const std::vector<int> pixel = ReadPixel(x, y);
        return pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50;
    }
    // Lines may land a pixel to either side of where they run.
    static bool LitNear(int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Lit(x + dx, y + dy))
                    return true;
        return false;
    }

    GraphicsMaterial* material = nullptr;
};

TEST_F(VertexColorBufferGLTest, EachPrimitiveDrawsAsItsName)
{
    material = MaterialManager::GetInstance()->GetMaterial(L"..\\Data\\Materials\\VertexColorMaterial.lua");
    ASSERT_NE(material, nullptr);
    ASSERT_FALSE(material->GetEffects().empty());

    // A right triangle on pixel centres: the bottom edge first, then the long edge, then the
    // left edge back to the start.
    const VertexColorBuffer::Vertex triangle[3] = {
        {Clip(16), Clip(16), 0.0f, 1.0f, Red},
        {Clip(48), Clip(16), 0.0f, 1.0f, Red},
        {Clip(16), Clip(48), 0.0f, 1.0f, Red},
    };
    VertexColorBuffer buffer;
    ASSERT_TRUE(buffer.HasBuffer());
    buffer.Upload(triangle, 3);

    struct Case
    {
        VertexColorBuffer::Primitive primitive;
        bool bottom, longEdge, leftEdge, inside;
    };
    const Case cases[] = {
        {VertexColorBuffer::Primitive_Lines, true, false, false, false},
        {VertexColorBuffer::Primitive_LineLoop, true, true, true, false},
        {VertexColorBuffer::Primitive_TriangleFan, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        DrawAlone(buffer, c.primitive, 3);
        EXPECT_EQ(LitNear(32, 16), c.bottom) << c.primitive;
        EXPECT_EQ(LitNear(32, 32), c.longEdge) << c.primitive;
        EXPECT_EQ(LitNear(16, 32), c.leftEdge) << c.primitive;
        EXPECT_EQ(Lit(24, 24), c.inside) << c.primitive;
        EXPECT_FALSE(Lit(40, 40)) << c.primitive;
    }

    // Nothing to draw, and a primitive that is none: the frame stays black.
    DrawAlone(buffer, VertexColorBuffer::Primitive_TriangleFan, 0);
    EXPECT_FALSE(Lit(24, 24));
    DrawAlone(buffer, static_cast<VertexColorBuffer::Primitive>(3), 3);
    EXPECT_FALSE(Lit(24, 24));
    EXPECT_TRUE(ErrorLogHas("Invalid primitive: 3")) << ReadErrorLog();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Sprites from tables and code: materials, colours and blend modes, texture tables,
// parameter overrides, culling and copies; sprite collections.

#include "SpriteTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Quad.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cmath>

namespace
{
// Checks sprites and sprite collections through their getters, the render queue and the texts in
// the error log. Sprites come either from a Lua table, by way of FromTable, or straight from the
// constructor; two small helpers read back the colour parameter and the blend mode. The log is not
// emptied within a test, so the expected message counts include whatever the same test logged
// earlier. Sprites made with FromTable belong to the test, while those added to a collection stay
// with it until they are removed.
Vector4 ColourOf(const Sprite& sprite)
{
    return sprite.GetParameter<Vec4Parameter>("uColor")->GetValue();
}

// Looks at the first effect alone, and needs a sprite whose material has loaded with at least one
// effect, since nothing here checks for null.
int BlendOf(const Sprite& sprite)
{
    return sprite.GetMaterial()->GetEffects()[0]->GetBlendMode();
}
} // namespace

class SpriteTest : public SpriteManagersTest
{
protected:
    // Wraps the fields in a global table s and builds the sprite while the Lua space is still
    // open; the space ends with the call. If the chunk does not run or the table cannot be opened,
    // the callback is skipped and the result is null. The caller deletes the sprite.
    Sprite* FromTable(const std::string& fields)
    {
        Sprite* sprite = nullptr;
        WithTable("s = {" + fields + "}", "s", [&](ScriptTableAccessor& table) { sprite = new Sprite(table); });
        return sprite;
    }
};

TEST_F(SpriteTest, TableWithoutMaterialHasAQuadButIsNeverQueued)
{
    Sprite* sprite = FromTable("width = 6, height = 8, texture = { paramName = 'uColorMap' }");
    ASSERT_NE(sprite->GetQuad(), nullptr);
    EXPECT_EQ(sprite->GetMaterial(), nullptr);
    EXPECT_FLOAT_EQ(sprite->GetQuad()->GetWidth(), 6.0f);
    // The radius is half the diagonal of the 6 x 8 quad: the root of 3 * 3 + 4 * 4 is 5.
    EXPECT_FLOAT_EQ(sprite->GetBoundingRadius(), 5.0f);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    // The frustum is far larger than the sprite, so culling cannot be what keeps the queue empty.
    sprite->AddToRenderQueue(WideFrustum(), queue);
    EXPECT_TRUE(queue->GetEntries().empty());
    queue->RemoveReference();
    delete sprite;

    // A texture table without a file name is reported and loads nothing.
    sprite = FromTable("material = '../Data/Materials/Sprite.lua', width = 1, height = 1,"
                       " texture = { paramName = 'uColorMap' }");
    EXPECT_NE(sprite->GetMaterial(), nullptr);
    EXPECT_FALSE(ErrorLogMessages().empty());
    delete sprite;
}

TEST_F(SpriteTest, ColourAndBlendModeRules)
{
    struct Case
    {
        const char* fields;
        Vector4 colour;
        int blend;
    };
    // A colour that is a string instead of a table leaves the sprite white. Three numbers set the
    // colour but give an alpha of 0. A blend mode named in the table holds even with an alpha of
    // 0.5, whether or not the automatic change is on. Mode names are case-sensitive: 'blendalpha'
    // is logged as not found and ends as BlendDisable.
    const Case cases[] = {
        {"color = 'red'", Vector4(1, 1, 1, 1), BlendAlphaRef},
        {"color = { 1, 0.5, 0 }", Vector4(1, 0.5f, 0, 0), BlendAlphaRef},
        {"color = { 1, 1, 1, 0.5 }, blendMode = 'BlendAdditive'", Vector4(1, 1, 1, 0.5f), BlendAdditive},
        {"color = { 1, 1, 1, 0.5 }, blendMode = 'BlendAdditive', autoChangeBlendModeWithColor = false",
         Vector4(1, 1, 1, 0.5f), BlendAdditive},
        {"blendMode = 'blendalpha'", Vector4(1, 1, 1, 1), BlendDisable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        Sprite* sprite =
            FromTable(std::string("material = '../Data/Materials/Sprite.lua', width = 1, height = 1, ") + c.fields);
        Vector4 colour = ColourOf(*sprite);
        EXPECT_FLOAT_EQ(colour.x, c.colour.x);
        EXPECT_FLOAT_EQ(colour.w, c.colour.w);
        EXPECT_EQ(BlendOf(*sprite), c.blend);
        delete sprite;
    }
    EXPECT_TRUE(ErrorLogHas("Blend mode not found for: blendalpha"));

    Sprite sprite(L"../Data/Materials/Sprite.lua", Vector3(), 1, 1, 1, 1);
    // With the automatic change on, the mode follows alpha: exactly 1 gives BlendAlphaRef and 0.99
    // already gives BlendAlpha.
    sprite.SetAlpha(1.0f);
    EXPECT_EQ(BlendOf(sprite), BlendAlphaRef);
    sprite.SetAlpha(0.99f);
    EXPECT_EQ(BlendOf(sprite), BlendAlpha);
    // Once the automatic change is off, going back to an alpha of 1 keeps the last mode,
    // BlendAlpha, while colours are still written.
    sprite.SetAutoChangeBlendModeWithColor(false);
    sprite.SetAlpha(1.0f);
    EXPECT_EQ(BlendOf(sprite), BlendAlpha);
    sprite.SetColor(Vector4(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_FLOAT_EQ(ColourOf(sprite).y, 0.3f);

    // A copy starts at the origin with its own material.
    Matrix44 world;
    world.m[12] = 5.0f;
    sprite.SetTransform(world);
    Sprite copy(sprite);
    EXPECT_FLOAT_EQ(copy.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(copy.GetQuad()->GetWorldMatrix().m[12], 0.0f);
    // The source keeps its red of 0.2, which shows that the two sprites do not write to the same
    // colour parameter.
    copy.SetColor(Vector4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(ColourOf(sprite).x, 0.2f);
}

TEST_F(SpriteTest, ParameterOverridesAndMissingParameters)
{
    // The second effect lists neither uAlphaRef nor uColorMap. A lookup by those names therefore
    // succeeds in one effect and misses in the other, and the message counts below depend on that.
    WriteData("../Data/Materials/TwoPass.lua",
              "dofile('../Data/Materials/Sprite.lua')\n"
              "effects[2] = { objectType = 'normal', vertexShader = '../Data/Materials/Shaders/Color.vert',"
              " fragmentShader = '../Data/Materials/Shaders/Color.frag', blendMode = BlendMode.BlendAlpha,"
              " positionAttrib = 'aPosition', parameters = {"
              " { objectType = 'projViewMatrix', name = 'uProjView', const = true },"
              " { objectType = 'worldMatrix', name = 'uWorld', const = false },"
              " { objectType = 'vec4', name = 'uColor', const = false, value = { 1, 1, 1, 1 } } } }");
    // Three overrides: a valid one, one whose type is spelt with a capital letter and so is
    // unknown, and one that is no table at all.
    Sprite* sprite = FromTable("material = '../Data/Materials/TwoPass.lua', width = 1, height = 1,"
                               " parameterOverrides = { { objectType = 'float', name = 'uAlphaRef', value = 0.25 },"
                               " { objectType = 'Float', name = 'uAlphaRef', value = 1 }, 'junk' }");
    ASSERT_EQ(sprite->GetMaterial()->GetEffects().size(), 2u);
    EXPECT_FLOAT_EQ(sprite->GetParameter<FloatParameter>("uAlphaRef")->GetValue(), 0.25f);
    // Overrides are applied to each of the two effects. The valid one misses in the second effect,
    // which logs 1 message; the unknown type and the junk entry are reported once per effect,
    // which makes 2 each. The value stays 0.25 because the override with the value 1 is rejected.
    EXPECT_EQ(ErrorLogCount("Non-existant override parameter"), 1);
    EXPECT_EQ(ErrorLogCount("Unknown override paramter type"), 2);
    EXPECT_EQ(ErrorLogCount("Error getting override parameter table"), 2);
    // Just the second effect lacks the texture parameter, hence a single message.
    sprite->SetTextureParameter("uColorMap", nullptr);
    EXPECT_EQ(ErrorLogCount("Could not find texture param:  uColorMap"), 1);
    EXPECT_EQ(sprite->GetParameter<Vec2Parameter>("uMissing", true), nullptr);
    EXPECT_EQ(sprite->GetParameter<Vec3Parameter>("uCharacterCenter"), nullptr);
    EXPECT_TRUE(ErrorLogHas("Could not find param:  uCharacterCenter"));
    delete sprite;
}

TEST_F(SpriteTest, CullingBySphere)
{
    // The frustum of the 64 x 64 camera: x and y from -32 to 32.
    Frustum frustum;
    frustum.SetFromMatrix(camera->GetViewProjection());
    Sprite sprite(L"../Data/Materials/Sprite.lua", Vector3(), 6, 8, 1, 1);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    // Each pair is an x position and the number of entries expected in the queue. The 6 x 8 sprite
    // has a radius of 5, so its sphere leaves the frustum at 32 + 5 = 37: 36.9 is still queued,
    // while 37.0, where the sphere only touches the plane, is not. At -40 the sphere reaches no
    // further than -35, short of -32.
    const float cases[][2] = {{0, 1}, {36.9f, 1}, {37.0f, 0}, {-40, 0}};
    for (const auto& c : cases)
    {
        Matrix44 world;
        world.m[12] = c[0];
        sprite.SetTransform(world);
        sprite.AddToRenderQueue(frustum, queue);
        EXPECT_EQ(queue->GetEntries().size(), static_cast<size_t>(c[1])) << c[0];
        // Emptied after each case, so the next size counts that case alone.
        queue->Clear();
    }
    // The sprite is still at x = -40 from the last case, outside the frustum, so it can be queued
    // only because culling is off.
    sprite.SetFrustumCull(false);
    sprite.AddToRenderQueue(frustum, queue);
    EXPECT_EQ(queue->GetEntries().size(), 1u);
    queue->Clear();
    queue->RemoveReference();
}

TEST_F(SpriteTest, CollectionNamesIndicesAndPlacement)
{
    SpriteCollection collection;
    EXPECT_EQ(collection.GetFirstSprite(), nullptr);
    EXPECT_TRUE(ErrorLogHas("Index 0 is out of range for the SpriteCollection"));
    // An empty collection counts as stopped, and its bounding box stays invalid.
    EXPECT_TRUE(collection.AreAnimationsStopped());
    AABB box;
    collection.GetBoundingBox(box);
    EXPECT_FALSE(box.IsValid());

    Sprite* body = new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 2, 2, 1, 1);
    Sprite* arm = new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 2, 2, 1, 1);
    Sprite* twin = new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 2, 2, 1, 1);
    collection.AddSprite(L"Body", body);
    collection.AddSprite(L"Arm", arm);
    // Names are compared without regard to case, so BODY repeats Body. The repeat is logged but
    // still added, at index 2, and a search by name returns the first match.
    collection.AddSprite(L"BODY", twin);
    EXPECT_TRUE(ErrorLogHas("Sprite (BODY) added twice to the SpriteCollection"));
    EXPECT_EQ(collection.FindSprite(L"body"), body);

    Matrix44 offset;
    offset.m[12] = 1.0f;
    collection.SetSpriteOffset(L"body", offset);
    // Setting an offset by name reaches each sprite of that name, so the twin at index 2 has it
    // too.
    EXPECT_FLOAT_EQ(collection.GetSpriteOffset(2).m[12], 1.0f);
    // Rotated by 90 degrees about z: the offset (1, 0, 0) turns to (0, 1, 0).
    collection.transform.SetRotation('z', 1.5707964f);
    collection.transform.m[12] = 10.0f;
    // Update is what places the sprites: the turned offset (0, 1, 0) plus the collection's x of 10
    // puts body at (10, 1). The arm has no offset and stays at y = 0.
    collection.Update(0.0f);
    EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(arm->GetPosition().y, 0.0f, 1e-4f);

    // Removal hands the sprite back to the caller, who deletes it at the end. The later entries
    // move down, so twin goes from index 2 to 1.
    EXPECT_EQ(collection.RemoveSprite(L"ARM"), arm);
    ASSERT_EQ(collection.GetCount(), 2u);
    EXPECT_EQ(collection.GetSprite(1), twin);
    EXPECT_EQ(collection.GetSprite(2), nullptr);
    EXPECT_EQ(collection.RemoveSprite(L"Leg"), nullptr);
    EXPECT_TRUE(ErrorLogHas("Could not find sprite 'Leg' within collection"));
    collection.SetSpriteOffset(5, offset);
    EXPECT_TRUE(ErrorLogHas("Could not set sprite in SpriteCollection (Bad index)"));
    EXPECT_FLOAT_EQ(collection.GetSpriteOffset(L"Leg").m[12], 0.0f);
    EXPECT_TRUE(ErrorLogHas("Could not find sprite 'Leg' in SpriteCollection"));
    int owner = 0;
    collection.SetRenderObjectData(&owner);
    EXPECT_EQ(twin->GetQuad()->GetRenderObjectData(), &owner);
    collection.GetBoundingBox(box);
    EXPECT_TRUE(box.IsValid());

    // Copying a collection makes new sprites instead of sharing the pointers.
    SpriteCollection copy(collection);
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_NE(copy.GetSprite(0), body);
    delete arm;
}

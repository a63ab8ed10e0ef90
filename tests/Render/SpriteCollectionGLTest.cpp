// Colours set on every effect of a sprite collection.

#include "../UI/UITestFixture.h"

#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

using SpriteCollectionGLTest = UITest;

TEST_F(SpriteCollectionGLTest, EffectColoursReachEveryEffectThatHasThem)
{
    SpriteCollection collection;
    for (const wchar_t* name : {L"Body", L"Head"})
        collection.AddSprite(name, new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    const Vector4 red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    // An empty name changes nothing; a parameter the effect lacks is skipped.
    collection.SetEffectColours("", red, "uColor", green);
    for (const SpriteCollection::Entry& entry : collection.GetEntries())
        EXPECT_EQ(entry.sprite->GetParameter<Vec4Parameter>("uColor")->GetValue().y, 1.0f);
    collection.SetEffectColours("uColor", red, "uNoSuchColour", green);
    for (const SpriteCollection::Entry& entry : collection.GetEntries())
    {
        const Vector4& colour = entry.sprite->GetParameter<Vec4Parameter>("uColor")->GetValue();
        EXPECT_EQ(colour.x, 1.0f);
        EXPECT_EQ(colour.y, 0.0f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

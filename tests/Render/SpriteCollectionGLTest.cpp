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

// The holder's centre goes to every picture that takes it; a picture without it (a plain
// sprite) is passed over quietly, however many frames ask.
TEST_F(SpriteCollectionGLTest, TheHolderCentreReachesThePicturesThatTakeItAndSkipsTheRest)
{
    SpriteCollection collection;
    collection.AddSprite(L"Plain", new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    collection.AddSprite(L"Weapon",
                         new Sprite(L"../Data/Materials/WeaponSprite.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    for (int frame = 0; frame < 100; ++frame)
        collection.SetCharacterCenter(Vector3(2.0f, 3.0f, static_cast<float>(frame)));
    Vec3Parameter* centre = collection.GetEntries()[1].sprite->GetParameter<Vec3Parameter>("uCharacterCenter");
    ASSERT_NE(nullptr, centre);
    EXPECT_EQ(centre->GetValue().x, 2.0f);
    EXPECT_EQ(centre->GetValue().z, 99.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The proving ground's force-field lift in a stepped physics world: a character that walks
// into it is lifted off the ground; out of it, it falls back.

#include "CharacterWorldFixture.h"

#include "Game/GameObject/Explosion/ForceField.h"

TEST_F(CharacterWorldTest, TheLiftsForceFieldRaisesACharacterStandingInIt)
{
    BlockGridObject* ground = MakeIsland({"##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, ground);
    Character* character = SpawnCharacter(CellTop(ground, 5, 0));
    ASSERT_NE(nullptr, character);
    Frames(20);
    const float standing = Feet(character);

    const Vector3 at = character->GetPosition() + Vector3(0.0f, 6.0f, 0.0f);
    ForceField* lift =
        gameWorld->CreateObjectOfType<ForceField>(L"../Data/Objects/Explosives/ForceFieldLift.lua", &at, 0.0f);
    ASSERT_NE(nullptr, lift) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(lift));
    Frames(10);
    EXPECT_FALSE(lift->GetTouching().empty());
    Frames(50);
    EXPECT_GT(Feet(character), standing + 2.0f) << "lifted off the ground";

    // The field goes: the character falls back to the ground.
    gameWorld->DestroyObject(lift);
    Frames(180);
    EXPECT_NEAR(standing, Feet(character), 0.1f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

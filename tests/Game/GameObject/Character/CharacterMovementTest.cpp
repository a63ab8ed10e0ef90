// The movement states of a character with a real body on text-drawn islands, driven by a
// scripted controller at 60 frames a second.

#include "CharacterWorldFixture.h"

#include <cmath>
#include <cstdio>

namespace
{
class CharacterMovementTest : public CharacterWorldTest
{
};
} // namespace

TEST_F(CharacterMovementTest, Explore)
{
    BlockGridObject* island = MakeIsland({"..............................", "##############################",
                                          "##############################"},
                                         Vector3(-15.0f, -10.0f, 0.0f));
    Character* c = SpawnCharacter(CellTop(island, 5, 1) + Vector3(0, 0.5f, 0));
    ASSERT_NE(nullptr, c);
    for (int i = 0; i < 30; ++i)
    {
        Frames(1);
        std::printf("f%d state %d y %.3f vy %.3f contacts %d solid %d\n", i, c->GetMovementState(), Feet(c),
                    c->GetVelocity().y, (int)c->GetGroundContacts().GetContacts().size(), c->IsStandingOnSolid());
    }
    InputOf(c)->HoldMove(Vector2(1, 0));
    for (int i = 0; i < 80; ++i)
    {
        Frames(1);
        if (i % 10 == 0)
            std::printf("run f%d state %d x %.3f y %.3f vx %.3f\n", i, c->GetMovementState(), c->GetPosition().x, Feet(c),
                        c->GetVelocity().x);
    }
    InputOf(c)->HoldMove(Vector2(0, 0));
    InputOf(c)->PressJump();
    InputOf(c)->HoldJump(true);
    float top = -100;
    for (int i = 0; i < 90; ++i)
    {
        Frames(1);
        top = std::max(top, Feet(c));
    }
    std::printf("jump top %.3f mass %.3f state %d\n", top - CellTop(island, 5, 1).y, c->GetController() ? 0.f : 0.f,
                c->GetMovementState());
    std::printf("%s\n", ReadErrorLog().c_str());
}

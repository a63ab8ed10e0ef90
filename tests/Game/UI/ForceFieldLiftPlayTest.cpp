// The proving ground's force-field lift in the running program, at a low and a high frame
// rate: whoever it lifts goes up and comes down again beside it, never held against the high
// steel beam over it.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Explosion/ForceField.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <string>

namespace
{
class ForceFieldLiftPlayTest : public NewGamePlayTest
{
protected:
    ForceField* TheLift() const
    {
        for (const auto& entry : world->GetObjects())
            if (auto* lift = dynamic_cast<ForceField*>(entry.second))
                if (!lift->IsDestroyed())
                    return lift;
        return nullptr;
    }
};
} // namespace

// The player put into the lift rises off the ground; walking east he leaves it and is back on
// his feet within a few seconds. With the field reaching to within a person's height of the
// beam, he was held pressed against the beam's underside, walking on the spot forever.
TEST_F(ForceFieldLiftPlayTest, WhoeverTheLiftRaisesComesDownBesideItAgain)
{
    ASSERT_TRUE(WalkWestIntoTheProvingGround());
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    player->SetInvulnerable(true);
    ForceField* lift = TheLift();
    ASSERT_NE(nullptr, lift);
    const AABB field = lift->GetAABB();

    for (const int framesPerSecond : {60, 15})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        player->SetPosition(Vector3(field.max.x - 0.7f, field.max.y - 6.0f, 0.0f));
        player->EnterFallingState();
        const float start = player->GetAABB().min.y;
        float highest = start;
        for (int i = 0; i < framesPerSecond; ++i)
        {
            FrameAt(framesPerSecond);
            highest = std::max(highest, player->GetAABB().min.y);
        }
        EXPECT_GT(highest, start + 2.0f) << "lifted";

        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
        bool down = false;
        for (int i = 0; i < 5 * framesPerSecond && !down; ++i)
        {
            FrameAt(framesPerSecond);
            down = player->GetMovementState() == CharacterState_OnGround && player->GetAABB().min.x > field.max.x;
        }
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
        EXPECT_TRUE(down) << "on his feet east of the lift; at " << player->GetPosition().x << ", "
                          << player->GetPosition().y << ", the field up to " << field.max.y;
        Frames(30);
    }
}

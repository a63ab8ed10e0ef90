// The mantis in the running program, in the generated area east of the east island: one that
// comes for a player standing still on open ground hurts them about as much as a basilisk
// does, a hit at a time, not the same hit over and over.

#include "MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

namespace
{
class MantisPlayTest : public NewGamePlayTest
{
protected:
    // Open ground `dx` to one side of the player, in their sight: the point `lift` over it;
    // false when there is none.
    bool GroundBeside(float dx, float lift, Vector3& at) const
    {
        Box2DManager* physics = Box2DManager::GetInstance();
        const Vector3 from = player->GetPosition() + Vector3(0.0f, 1.2f, 0.0f);
        const float x = from.x + dx;
        ClosestObjectRayCastCallback down;
        physics->RayCast(Vector2(x, from.y + 1.0f), Vector2(x, from.y - 5.0f), &down, 17, false);
        if (!down.hitFixture || down.hitPoint.y > from.y ||
            !dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(down.hitFixture)))
            return false;
        at = Vector3(x, down.hitPoint.y + lift, 0.0f);
        ClosestObjectRayCastCallback across;
        physics->RayCast(Vector2(from.x, from.y), Vector2(x, at.y), &across, 17, false);
        return across.hitFixture == nullptr;
    }

    // Puts the player on open ground beside one of the creatures asleep on an island top, with
    // open ground 6 to 12 units to one side for a mantis; `at` is that place.
    bool PlaceByOpenGround(float lift, Vector3& at)
    {
        for (const auto& entry : world->GetObjects())
        {
            auto* creature = dynamic_cast<OnGroundCreature*>(entry.second);
            if (!creature || creature->IsDestroyed() || !creature->IsGrounded())
                continue;
            const Vector3 sleeper = creature->GetPosition();
            for (float dx : {-3.0f, 3.0f, -4.0f, 4.0f})
            {
                ClosestObjectRayCastCallback down;
                Box2DManager::GetInstance()->RayCast(Vector2(sleeper.x + dx, sleeper.y + 2.0f),
                                                     Vector2(sleeper.x + dx, sleeper.y - 3.0f), &down, 17, false);
                if (!down.hitFixture)
                    continue;
                player->SetPosition(Vector3(sleeper.x + dx, down.hitPoint.y + 0.05f, 0.0f));
                Frames(6);
                for (float side : {8.0f, -8.0f, 10.0f, -10.0f, 6.0f, -6.0f, 12.0f, -12.0f})
                    if (GroundBeside(side, lift, at))
                    {
                        // The camera catches up (a creature out of view would leave at once)
                        // and the player settles where they stand.
                        Frames(48);
                        if (player->IsGrounded() && GroundBeside(side, lift, at))
                            return true;
                        break;
                    }
            }
        }
        return false;
    }

    bool InWorld(const GameObject* object) const
    {
        return world->FindObjectById(object->GetId()) == object && !object->IsDestroyed();
    }

    // Every creature but the player and `keep` leaves, so that only `keep` hurts.
    void ClearOtherCreatures(const GameObject* keep)
    {
        for (const auto& entry : world->GetObjects())
            if (auto* creature = dynamic_cast<Creature*>(entry.second))
                if (creature != player && creature != keep && !creature->IsDestroyed())
                    world->DestroyObject(creature);
    }
};
} // namespace

// Measured so: some 19 health in six hits, against some 15 in three from a basilisk put in
// the same place. Its hits are a bite of 3 at most every half second, a claw stroke of 3 at
// most once a second and a spit of 2 in a wind-up at most once a second, and it leaps at
// most every 1.2 s; 40 is well over what it does, and well under what any of them repeated
// on every frame of a contact or a shot would take (a claw stroke alone lives 7 frames).
TEST_F(MantisPlayTest, AMantisTakesAPlayerStandingStillNoFasterThanABasilisk)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(60));
    Vector3 at;
    ASSERT_TRUE(PlaceByOpenGround(1.0f, at)) << "no open ground on the island tops";
    ClearOtherCreatures(nullptr);
    Frames(2);
    GameObject* mantis = world->CreateObject(L"../Data/Objects/Creatures/Mantis.lua", &at, 0.0f);
    ASSERT_NE(nullptr, mantis);
    ASSERT_TRUE(world->AddObject(mantis));

    player->SetInvulnerable(false);
    player->SetHealth(player->GetMaxHealth());
    float taken = 0.0f;
    int hits = 0;
    for (int frame = 0; frame < 5 * 48 && InWorld(mantis); ++frame)
    {
        ClearOtherCreatures(mantis);
        const float before = player->GetHealth();
        Frame();
        if (player->GetHealth() < before)
        {
            taken += before - player->GetHealth();
            ++hits;
        }
        // Topped up, so that the count goes on past what would kill.
        if (player->GetHealth() < player->GetMaxHealth() * 0.5f)
            player->SetHealth(player->GetMaxHealth());
    }
    player->SetInvulnerable(true);
    EXPECT_GT(hits, 0) << "it comes for the player";
    EXPECT_LT(taken, 40.0f) << hits << " hits";
}

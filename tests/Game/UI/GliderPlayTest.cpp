// The gliders in the running program, in the generated area east of the east island: those
// out of view sleep on the ground; with the proving ground's helmet worn the player hooks
// one, stands on its back for five seconds ("Beast Tamed!") and rides it: it goes where the
// mouse points and hops when the mouse points up.

#include "MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/AI/Creatures/GlidingCreatureAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/Camera.h"
#include "UI/UILabel.h"
#include "UI/UIPage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GliderPlayTest : public NewGamePlayTest
{
protected:
    // The live gliders: the generator names what it places by its file.
    std::vector<OnGroundCreature*> Gliders() const
    {
        std::vector<OnGroundCreature*> found;
        for (const auto& entry : world->GetObjects())
            if (auto* creature = dynamic_cast<OnGroundCreature*>(entry.second))
                if (!creature->IsDestroyed() && (creature->GetNameString() == L"Glider" ||
                                                 creature->GetNameString() == L"../Data/Objects/Creatures/Glider.lua"))
                    found.push_back(creature);
        return found;
    }

    static GlidingCreatureAI* AIOf(const OnGroundCreature* creature)
    {
        return creature ? dynamic_cast<GlidingCreatureAI*>(creature->GetAI()) : nullptr;
    }

    // Where a world point shows, in UI coordinates.
    static Vector3 ScreenOf(const Vector3& point)
    {
        const Camera* camera = GameView::GetCamera();
        if (!camera)
            return Vector3();
        const Vector3 centre = camera->ScreenToWorld(0.0f, 0.0f);
        const Vector3 corner = camera->ScreenToWorld(1.0f, 1.0f);
        return Vector3((point.x - centre.x) / (corner.x - centre.x) * Width * 0.5f,
                       (point.y - centre.y) / (corner.y - centre.y) * Height * 0.5f, 0.0f);
    }

    // The ground under x, looked for from `top` down to `bottom`; false when there is none.
    static bool GroundAt(float x, float top, float bottom, float& y)
    {
        ClosestObjectRayCastCallback down;
        Box2DManager::GetInstance()->RayCast(Vector2(x, top), Vector2(x, bottom), &down, 17, false);
        y = down.hitPoint.y;
        return down.hitFixture != nullptr;
    }

    // A place near `near` where the ground runs level for `reach` units to each side (where a
    // glider wanders a while before it meets an edge), as the glider's centre standing there.
    static bool LevelSpot(const Vector3& near, int reach, Vector3& spot)
    {
        for (int offset = 0; offset <= 200; ++offset)
            for (int sign : {1, -1})
            {
                const float x = near.x + static_cast<float>(sign * offset);
                float ground = 0.0f;
                if (!GroundAt(x, near.y + 15.0f, near.y - 15.0f, ground))
                    continue;
                bool level = true;
                for (int dx = -reach; dx <= reach && level; ++dx)
                {
                    float y = 0.0f;
                    level = GroundAt(x + dx, ground + 1.0f, ground - 1.0f, y) && std::fabs(y - ground) < 0.6f &&
                            !GroundAt(x + dx, ground + 3.0f, ground + 0.1f, y);
                }
                if (level)
                {
                    spot = Vector3(x, ground + 0.7f, 0.0f);
                    return true;
                }
            }
        return false;
    }

    std::wstring InformationText()
    {
        UIPage* page = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
        UILabel* label = page ? page->FindElementT<UILabel>(L"InformationLabel", true) : nullptr;
        return label && page->IsVisible() ? label->GetText() : std::wstring();
    }
};
} // namespace

TEST_F(GliderPlayTest, GlidersSleepOutOfViewAndATamedOneGoesWhereTheMousePointsAndHops)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(240));
    const std::vector<OnGroundCreature*> gliders = Gliders();
    ASSERT_FALSE(gliders.empty()) << "the wild islands have gliders";
    // Those out of view have settled into sleep on the ground.
    int sleeping = 0;
    OnGroundCreature* glider = nullptr;
    for (OnGroundCreature* candidate : gliders)
    {
        GlidingCreatureAI* ai = AIOf(candidate);
        ASSERT_NE(nullptr, ai);
        if (candidate->IsInView() || ai->GetState() != GlidingCreatureAI::Dormant || !candidate->IsGrounded())
            continue;
        ++sleeping;
        EXPECT_LT(std::fabs(candidate->GetController()->GetLinearVelocity().x), 0.5f);
        glider = candidate;
    }
    ASSERT_GT(sleeping, 0);

    // It is taken to a patch of level ground (sleeping gliders lie anywhere, island edges
    // too), and kept standing while it is tamed: the wander it starts once the player stands
    // on it would soon take it over an edge of these rocky islands.
    Vector3 spot;
    ASSERT_TRUE(LevelSpot(glider->GetPosition(), 3, spot));
    glider->SetPosition(spot);
    Frames(12);

    // The helmet on, the player stands on the sleeping glider's back and hooks it.
    InventoryItem* helmet = world->GetItemFactory()->CreateItem(L"BeastMasterHelmet", 1);
    ASSERT_NE(nullptr, helmet);
    player->GetInventory()->AddItem(helmet);
    player->GetInventory()->EquipItem(player->GetInventory()->FindItem(L"BeastMasterHelmet"));
    Frame();
    ASSERT_TRUE(glider->CanBeTamedBy(player->GetBeastTamingLevel()));
    const GameObjectId id = glider->GetId();
    GlidingCreatureAI* ai = AIOf(glider);
    player->SetPosition(glider->GetPosition() + Vector3(0.0f, 0.6f, 0.0f));
    auto* hook = dynamic_cast<GrapplingHookItem*>(player->GetInventory()->FindItem(L"GrapplingGun"));
    ASSERT_NE(nullptr, hook);
    Frames(12);
    ASSERT_EQ(id, player->GetGroundObjectId()) << "standing on its back";
    // The hook, in the second hand, fired with the right button at the glider underfoot.
    const Vector3 at = ScreenOf(glider->GetPosition());
    MoveTo(at.x, at.y);
    Frame();
    ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), 3, true, PixelX(at.x), PixelY(at.y)));
    Frame();
    ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), 3, false, PixelX(at.x), PixelY(at.y)));
    ASSERT_TRUE(RunUntil([&] { return hook->IsLatched(); }, 48)) << "hook state " << hook->GetState();
    ASSERT_EQ(glider, hook->GetLatchedObject());

    // Five seconds on its back tame it.
    int frames = 0;
    while (!glider->IsTamed() && frames < 480)
    {
        glider->SetMoveDirection(Vector3());
        Frame();
        ++frames;
        ASSERT_EQ(glider, world->FindObjectById(id));
    }
    ASSERT_TRUE(glider->IsTamed()) << "ground object " << player->GetGroundObjectId() << " glider " << id
                                   << " timer " << player->GetTameTimer() << " latched " << hook->IsLatched()
                                   << " held " << (player->GetGrapplingHook() == hook) << " on "
                                   << (hook->GetLatchedObject() == glider) << " level "
                                   << player->GetBeastTamingLevel() << " state " << ai->GetState();
    // Five seconds, and a little more: on a body that is not a grid the rider bobs, and the
    // clock runs while it stands.
    EXPECT_GE(frames, 5 * 48 - 2);
    EXPECT_EQ(L"Beast Tamed!", InformationText());
    Frame();
    EXPECT_EQ(GlidingCreatureAI::Tamed, ai->GetState());
    EXPECT_FALSE(ai->IsAggressive());
    probe->savePath = TestSupport::BuildDir() + "/Testing/GliderRide.png"; // for people
    Frame();

    // The mouse to its left, then to its right: it heads that way.
    MoveTo(-500.0f, -50.0f);
    Frames(24);
    EXPECT_LT(glider->GetMoveDirection().x, -0.5f);
    MoveTo(500.0f, -50.0f);
    Frames(24);
    EXPECT_GT(glider->GetMoveDirection().x, 0.5f);

    // The mouse straight above: it hops.
    ASSERT_TRUE(RunUntil([&] { return glider->IsGrounded(); }, 240));
    MoveTo(0.0f, 350.0f);
    EXPECT_TRUE(RunUntil([&] { return !glider->IsGrounded(); }, 48)) << "it hops";

    // Back on the ground with the mouse below it (it stands), then ridden towards the mouse:
    // it covers ground that way: a few units in a second and a half to the right, and to the
    // left (hopping, since the mouse points a little up there, over this rocky ground) in three.
    MoveTo(0.0f, -350.0f);
    ASSERT_TRUE(RunUntil([&] { return glider->IsGrounded(); }, 240));
    Frames(12);
    MoveTo(500.0f, -50.0f);
    const float start = glider->GetPosition().x;
    Frames(72);
    EXPECT_GT(glider->GetPosition().x - start, 3.0f) << "rightwards";
    MoveTo(-500.0f, -50.0f);
    const float turned = glider->GetPosition().x;
    Frames(144);
    EXPECT_LT(glider->GetPosition().x - turned, -3.0f) << "leftwards";

    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

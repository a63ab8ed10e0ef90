// E in a crowded spot of the running program, at the frame rates players get: the person
// under the cursor is talked to, not whatever stands nearest the player, and of the
// workbench and the stash chest side by side at home, the one under the cursor opens.

#include "../UI/MenuProgramFixture.h"

#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/Camera.h"

#include <cmath>
#include <string>

namespace
{
float InteractTestDistanceSquared(const Vector3& a, const Vector3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

class InteractUnderCursorGameTest : public NewGamePlayTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(10);
    }
    // E tapped within one frame, then frames at the rate until the sub-state shows.
    bool TapEUntil(MainGameSubState subState)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "e", true));
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "e", false));
        for (int i = 0; i < 3 * GetParam(); ++i)
        {
            FrameAtRate();
            if (InPlay(subState))
                return true;
        }
        return false;
    }
    void FrameAtRate()
    {
        FrameAt(GetParam());
    }
    // The mouse onto the world point as the last frame showed it, again and again while the
    // view leans towards the cursor; true once the aim has stayed within the tolerance for
    // two frames running (the view has come to rest).
    bool PointAt(const std::function<Vector3()>& point, float tolerance)
    {
        Camera* camera = GameView::GetCamera();
        if (!camera)
            return false;
        int onIt = 0;
        for (int i = 0; i < 6 * GetParam(); ++i)
        {
            std::pair<float, float> shown;
            if (!OnScreen(*camera, point(), shown))
                return false;
            MoveTo(shown.first, shown.second);
            FrameAtRate();
            const Vector3 aim = player->GetAimTarget();
            onIt = std::fabs(aim.x - point().x) < tolerance && std::fabs(aim.y - point().y) < tolerance ? onIt + 1 : 0;
            if (onIt == 2)
                return true;
        }
        return false;
    }
};
} // namespace

TEST_P(InteractUnderCursorGameTest, ETalksToThePersonUnderTheCursorBeforeTheNearestOne)
{
    ASSERT_NO_FATAL_FAILURE(TravelToLandmark(L"Harbour"));
    Frames(30);
    NonPlayerCharacter* townsman = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(L"Townsman"));
    NonPlayerCharacter* dockMaster = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(L"DockMaster"));
    ASSERT_NE(nullptr, townsman);
    ASSERT_NE(nullptr, dockMaster);
    // The dock master at the player's side, the townsman a few steps off: both in reach,
    // the dock master nearer.
    const Vector3 at = player->GetPosition();
    dockMaster->SetPosition(at + Vector3(-1.5f, 0.0f, 0.0f));
    townsman->SetPosition(at + Vector3(4.0f, 0.0f, 0.0f));
    for (int i = 0; i < GetParam(); ++i)
        FrameAtRate();
    auto townsmanCentre = [&] { return townsman->GetCenterSegmentPosition(); };
    ASSERT_TRUE(PointAt(townsmanCentre, 0.3f));
    ASSERT_GT(InteractTestDistanceSquared(player->GetCenterSegmentPosition(), townsman->GetPosition()),
              InteractTestDistanceSquared(player->GetCenterSegmentPosition(), dockMaster->GetPosition()));

    ASSERT_TRUE(TapEUntil(MainGameSubState::Conversation)) << "sub-state " << static_cast<int>(play->GetSubState());
    ConversationPage* talk = nullptr;
    for (int i = 0; i < 3 * GetParam() && !(talk && talk->GetConversation()); ++i)
    {
        talk = dynamic_cast<ConversationPage*>(Page(MainGameSubStates::ConversationPagePath));
        if (!(talk && talk->GetConversation()))
            FrameAtRate();
    }
    ASSERT_NE(nullptr, talk) << "sub-state " << static_cast<int>(play->GetSubState());
    ASSERT_NE(nullptr, talk->GetConversation());
    EXPECT_EQ(0u, talk->GetConversation()->GetName().find(L"Townsfolk")) << talk->GetConversation()->GetName();
    EXPECT_EQ(townsman->GetId(), play->GetConversationNpcId());
}

// At home the stash chest stands two cells west of the workbench. Standing at the one, with
// the cursor on the other, E opens the other.
TEST_P(InteractUnderCursorGameTest, AtHomeEOpensTheWorkbenchOrTheStashUnderTheCursor)
{
    WorldArea* home = world->GetCurrentArea();
    ASSERT_NE(nullptr, home);
    PlaceableObject* workbench = home->FindPlaceableByName(L"Workbench");
    PlaceableObject* stash = home->FindPlaceableByName(L"StashChest");
    ASSERT_NE(nullptr, workbench);
    ASSERT_NE(nullptr, stash);
    struct Case
    {
        const char* what;
        PlaceableObject* standAt;
        PlaceableObject* pointAt;
        MainGameSubState opens;
    };
    for (const Case& c : {Case{"at the stash, the workbench", stash, workbench, MainGameSubState::Crafting},
                          Case{"at the workbench, the stash", workbench, stash, MainGameSubState::PlayerStash}})
    {
        SCOPED_TRACE(c.what);
        const AABB standBox = c.standAt->GetAABB();
        player->SetPosition(Vector3(0.5f * (standBox.min.x + standBox.max.x), standBox.min.y + 0.1f, 0.0f));
        for (int i = 0; i < GetParam(); ++i)
            FrameAtRate();
        auto centre = [&] {
            const AABB box = c.pointAt->GetAABB();
            return Vector3(0.5f * (box.min.x + box.max.x), 0.5f * (box.min.y + box.max.y), 0.0f);
        };
        ASSERT_TRUE(PointAt(centre, 0.3f));
        ASSERT_TRUE(TapEUntil(c.opens)) << "sub-state " << static_cast<int>(play->GetSubState());
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 60));
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, InteractUnderCursorGameTest, ::testing::Values(5, 15, 60));

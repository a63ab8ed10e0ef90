// E in a crowded spot of the running program, at the frame rates players get: the person
// under the cursor is talked to, not whatever stands nearest the player.

#include "../UI/MenuProgramFixture.h"

#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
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
        SetUpAtLandmark(L"Harbour");
        if (HasFatalFailure())
            return;
        Frames(30);
    }
    void FrameAtRate()
    {
        FrameAt(GetParam());
    }
    // The mouse onto the world point as the last frame showed it, again and again while the
    // view leans towards the cursor; true once the aim is within the tolerance.
    bool PointAt(const std::function<Vector3()>& point, float tolerance)
    {
        Camera* camera = GameView::GetCamera();
        if (!camera)
            return false;
        for (int i = 0; i < 4 * GetParam(); ++i)
        {
            std::pair<float, float> shown;
            if (!OnScreen(*camera, point(), shown))
                return false;
            MoveTo(shown.first, shown.second);
            FrameAtRate();
            const Vector3 aim = player->GetAimTarget();
            if (std::fabs(aim.x - point().x) < tolerance && std::fabs(aim.y - point().y) < tolerance)
                return true;
        }
        return false;
    }
};
} // namespace

TEST_P(InteractUnderCursorGameTest, ETalksToThePersonUnderTheCursorBeforeTheNearestOne)
{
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

    // E tapped within one frame.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "e", true));
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "e", false));
    FrameAtRate();
    ConversationPage* talk = nullptr;
    for (int i = 0; i < 3 * GetParam() && !(talk && talk->GetConversation()); ++i)
    {
        FrameAtRate();
        if (InPlay(MainGameSubState::Conversation))
            talk = dynamic_cast<ConversationPage*>(Page(MainGameSubStates::ConversationPagePath));
    }
    ASSERT_NE(nullptr, talk) << "sub-state " << static_cast<int>(play->GetSubState());
    ASSERT_NE(nullptr, talk->GetConversation());
    EXPECT_EQ(0u, talk->GetConversation()->GetName().find(L"Townsfolk")) << talk->GetConversation()->GetName();
    EXPECT_EQ(townsman->GetId(), play->GetConversationNpcId());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, InteractUnderCursorGameTest, ::testing::Values(5, 15, 60));

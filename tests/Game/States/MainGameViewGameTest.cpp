// The view of play in the running program at the frame rates players get: a key tapped
// within one frame still opens and closes the character pages, a conversation open holds
// the view still however the mouse moves (its panel stands by its speaker on the screen,
// so a moving view would carry the replies away from the cursor), and a quick click on a
// reply, down and up within one frame, still chooses it.

#include "../UI/MenuProgramFixture.h"

#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/Camera.h"
#include "UI/UILabel.h"

#include <cmath>
#include <string>

namespace
{
class MainGameViewGameTest : public NewGamePlayTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        SetUpAtLandmark(L"Harbour");
        if (HasFatalFailure())
            return;
        Frames(30);
    }
    // One frame that moves the program's clock by the rate's frame time.
    void FrameAtRate()
    {
        FrameAt(GetParam());
    }
    void FramesAtRate(int count)
    {
        for (int i = 0; i < count; ++i)
            FrameAtRate();
    }
    bool RunUntilAtRate(const std::function<bool()>& condition, int seconds = 3)
    {
        for (int i = 0; i < seconds * GetParam(); ++i)
        {
            if (condition())
                return true;
            FrameAtRate();
        }
        return condition();
    }
    // The key goes down and up again before the next frame.
    void Tap(const char* key)
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        FrameAtRate();
    }
};
} // namespace

TEST_P(MainGameViewGameTest, AKeyTappedWithinOneFrameOpensAndClosesThePages)
{
    ASSERT_TRUE(InPlay());
    Tap("Tab");
    EXPECT_TRUE(RunUntilAtRate([&] { return InPlay(MainGameSubState::Clothing); }))
        << "sub-state " << static_cast<int>(play->GetSubState());
    Tap("Escape");
    EXPECT_TRUE(RunUntilAtRate([&] { return InPlay(); })) << "sub-state " << static_cast<int>(play->GetSubState());
    // Escape alone in play opens the pause menu, and again closes it.
    Tap("Escape");
    EXPECT_TRUE(RunUntilAtRate([&] { return InPlay(MainGameSubState::PauseMenu); }))
        << "sub-state " << static_cast<int>(play->GetSubState());
    Tap("Escape");
    EXPECT_TRUE(RunUntilAtRate([&] { return InPlay(); })) << "sub-state " << static_cast<int>(play->GetSubState());
}

TEST_P(MainGameViewGameTest, AConversationHoldsTheViewAndAQuickClickChoosesAReply)
{
    NonPlayerCharacter* dockMaster = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(L"DockMaster"));
    ASSERT_NE(nullptr, dockMaster);
    Camera* camera = GameView::GetCamera();
    ASSERT_NE(nullptr, camera);
    const char* talkPage = MainGameSubStates::ConversationPagePath;
    MoveTo(0.0f, 0.0f);
    FramesAtRate(GetParam());
    dockMaster->StartInteraction(player);
    ASSERT_TRUE(RunUntilAtRate([&] { return InPlay(MainGameSubState::Conversation); }));
    ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
    ASSERT_NE(nullptr, talk);
    ASSERT_TRUE(RunUntilAtRate([&] { return talk->GetConversation() != nullptr; }));
    UIElement* replies = Element(talkPage, L"ReplyListContainer");
    ASSERT_NE(nullptr, replies);
    ASSERT_EQ(3u, replies->GetChildren().size());
    ConversationReplyElement* reply = dynamic_cast<ConversationReplyElement*>(replies->GetChildren()[0]);
    ASSERT_NE(nullptr, reply);
    ASSERT_NE(nullptr, reply->GetTextLabel());

    // The mouse swept to the far corners and back onto the reply: the view does not move,
    // nor does the reply.
    const Vector3 view = camera->GetPosition();
    const Vector3 before = CentreOf(reply->GetTextLabel());
    for (const std::pair<float, float>& corner : {std::make_pair(600.0f, 350.0f), std::make_pair(-600.0f, -350.0f)})
    {
        MoveTo(corner.first, corner.second);
        FramesAtRate(GetParam());
        EXPECT_NEAR(view.x, camera->GetPosition().x, 1e-3f) << "mouse at " << corner.first << ", " << corner.second;
        EXPECT_NEAR(view.y, camera->GetPosition().y, 1e-3f) << "mouse at " << corner.first << ", " << corner.second;
    }
    MoveTo(before.x, before.y);
    FrameAtRate();
    const Vector3 after = CentreOf(reply->GetTextLabel());
    EXPECT_NEAR(before.x, after.x, 0.5f);
    EXPECT_NEAR(before.y, after.y, 0.5f);

    // Down and up within one frame: the reply is chosen.
    Left(true);
    Left(false);
    FrameAtRate();
    EXPECT_TRUE(RunUntilAtRate([&] { return InPlay(MainGameSubState::DockRegister); }))
        << "sub-state " << static_cast<int>(play->GetSubState());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MainGameViewGameTest, ::testing::Values(5, 15, 60));

#pragma once
// The conversation screen ("../Data/UI/Pages/ConversationPage.lua", main game sub-state
// 8): the speaking character's name, the conversation's text and one button per reply.
// Choosing a reply returns to play and runs the reply's script (which may ask for another
// screen); the Close button returns to play without a reply. When the page is hidden the
// game hears that the conversation finished, with the reply chosen (-1 for none).
//
// Elements: the labels "ConversationPageTitle" (the speaker) and "ConversationTextLabel",
// the buttons "ConversationReply1" to "ConversationReply4" (action "ChooseReply" with the
// reply's number, hidden when unused) with the labels "ConversationReply1Caption" and so
// on, and "ConversationPageCloseButton" (action "ReturnToGame"). Replies beyond the
// buttons are not offered.

#include "Game/World/GameObjectId.h"
#include "UI/UIPage.h"

class Character;
class Conversation;
class NonPlayerCharacter;

class ConversationPage : public UIPage
{
public:
    static constexpr int32_t ReplyButtonCount = 4;

    explicit ConversationPage(ScriptTableAccessor& table);
    ~ConversationPage() override {}

    // Draws the character's conversation anew, chooses the one to show now and hands it,
    // with who talks, to the main game state (which asks for this screen). Nothing while
    // the character is dying, dead or fading out.
    void StartConversationWith(NonPlayerCharacter* character, Character* player);

    // Shown: the main game state's conversation and speaker fill the page. Hidden after
    // it showed: the conversation finished.
    void SetVisible(bool visible) override;
    // "ChooseReply" (the reply's number, from 1).
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;

    // What the page shows; null and -1 while it shows nothing.
    Conversation* GetConversation() const { return m_conversation; }
    GameObjectId GetSpeakerId() const { return m_speakerId; }
    // Runs the reply of that index (from 0) as if its button were pressed; false when
    // there is no such reply.
    bool ChooseReply(int32_t index);

private:
    void Refresh();
    // Tells the game the conversation shown finished, with the reply chosen.
    void Finish();

    Conversation* m_conversation = nullptr;
    GameObjectId m_speakerId = InvalidGameObjectId;
    // The reply chosen since the page was shown; -1 for none.
    int32_t m_chosenReply = -1;
};

#include "Game/UI/Conversation/ConversationPage.h"

#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"

#include <cstdlib>

namespace
{
MainGameState* FindMainGameState()
{
    GameManager* manager = GameManager::Find();
    return manager ? manager->GetMainGameState() : nullptr;
}

std::wstring ReplyElementName(int32_t number, const wchar_t* suffix)
{
    return FormatWide(L"ConversationReply%d%s", number, suffix);
}
} // namespace

ConversationPage::ConversationPage(ScriptTableAccessor& table) : UIPage(table) {}

void ConversationPage::StartConversationWith(NonPlayerCharacter* character, Character* player)
{
    if (!character)
        return;
    const int32_t state = character->GetMovementState();
    if (state >= CharacterState_Dying && state <= CharacterState_FadingOut)
        return;
    character->SelectRandomConversation();
    Conversation* conversation = character->ChooseConversation();
    if (MainGameState* play = FindMainGameState())
        play->StartConversation(player ? player->GetId() : InvalidGameObjectId, character->GetId(), conversation);
}

void ConversationPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (!visible)
        return;
    MainGameState* play = FindMainGameState();
    m_conversation = play ? play->GetConversation() : nullptr;
    m_speakerId = play ? play->GetConversationNpcId() : InvalidGameObjectId;
    Refresh();
}

void ConversationPage::Refresh()
{
    std::wstring speaker;
    MainGameState* play = FindMainGameState();
    GameWorld* world = play ? play->GetWorld() : nullptr;
    if (GameObject* object = world ? world->FindObjectById(m_speakerId) : nullptr)
        speaker = object->GetName();
    if (UILabel* label = FindElementT<UILabel>(L"ConversationPageTitle", false))
        label->SetText(speaker);
    if (UILabel* label = FindElementT<UILabel>(L"ConversationTextLabel", false))
        label->SetText(m_conversation ? m_conversation->GetText() : std::wstring(L"..."));

    const size_t replies = m_conversation ? m_conversation->GetReplies().size() : 0;
    for (int32_t i = 0; i < ReplyButtonCount; ++i)
    {
        const bool used = static_cast<size_t>(i) < replies;
        if (UIElement* button = FindElement(ReplyElementName(i + 1, L""), false))
            button->SetVisible(used);
        if (UILabel* caption = FindElementT<UILabel>(ReplyElementName(i + 1, L"Caption"), false))
            caption->SetText(used ? m_conversation->GetReplies()[static_cast<size_t>(i)]->GetReplyText()
                                  : std::wstring());
    }
}

bool ConversationPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (!CaseInsensitiveEqual(action, "ChooseReply"))
        return UIPage::HandleAction(action, params);
    const int32_t number = params.empty() ? 0 : std::atoi(params[0].c_str());
    ChooseReply(number - 1);
    return true;
}

bool ConversationPage::ChooseReply(int32_t index)
{
    if (!m_conversation || index < 0 || static_cast<size_t>(index) >= m_conversation->GetReplies().size())
        return false;
    const ConversationReply* reply = m_conversation->GetReplies()[static_cast<size_t>(index)];
    // Back to play first: the reply's script may ask for another screen, and its request
    // must be the one that stands.
    if (MainGameState* play = FindMainGameState())
        play->SetRequestedSubState(MainGameSubState::Play);
    if (reply)
        reply->RunScript();
    return true;
}

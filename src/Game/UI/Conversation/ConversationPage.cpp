#include "Game/UI/Conversation/ConversationPage.h"

#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"

#include <cstdlib>

namespace
{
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
    if (GamePageHost* host = GamePageHost::Get())
    {
        PageRequest request(MainGameSubState::Conversation);
        request.playerId = player ? player->GetId() : InvalidGameObjectId;
        request.speakerId = character->GetId();
        request.conversation = conversation;
        host->OpenPage(request);
    }
}

void ConversationPage::SetVisible(bool visible)
{
    const bool wasVisible = IsVisible();
    UIPage::SetVisible(visible);
    if (!visible)
    {
        if (wasVisible)
            Finish();
        return;
    }
    m_chosenReply = -1;
    GamePageHost* host = GamePageHost::Get();
    m_conversation = host ? host->GetConversation() : nullptr;
    m_speakerId = host ? host->GetConversationSpeakerId() : InvalidGameObjectId;
    Refresh();
}

void ConversationPage::Refresh()
{
    std::wstring speaker;
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = host ? host->GetWorld() : nullptr;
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
    if (GamePageHost* host = GamePageHost::Get())
        host->OpenPage(PageRequest(MainGameSubState::Play));
    m_chosenReply = index;
    if (reply)
        reply->RunScript();
    return true;
}

void ConversationPage::Finish()
{
    if (!m_conversation)
        return;
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = host ? host->GetWorld() : nullptr;
    GameObject* speaker = world ? world->FindObjectById(m_speakerId) : nullptr;
    const int32_t reply = m_chosenReply;
    m_chosenReply = -1;
    m_conversation->Finish(speaker, host ? host->GetPlayer() : nullptr, reply);
}

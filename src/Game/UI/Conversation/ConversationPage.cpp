/*
 * Runs a talk in two stages: a start (conversation, player id, speaker id) is stored as pending,
 * and the next Update turns it into the running step. StartConversationWith, SetVisible and the
 * continue branch of UpdateRunning store such starts, while a reply swaps the conversation in
 * place and asks for a rebuild. The running step places the panel over the speaker, then tests
 * whether the talk ends or moves on. Endings ask the host to return to play; the cleanup belongs
 * to SetVisible(false), which finishes the step, frees the player and clears the ids.
 */
#include "Game/UI/Conversation/ConversationPage.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/Events/GameplayEvent.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/Input/GameInput.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/OrthoCamera.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <cstdlib>

namespace
{
// The range test relies on the states from dying to fading out standing next to each other in the
// enum.
bool IsDyingOrGone(const Character* character)
{
    const int32_t state = character->GetMovementState();
    return state >= CharacterState_Dying && state <= CharacterState_FadingOut;
}

GameWorld* World()
{
    GamePageHost* host = GamePageHost::Get();
    return host ? host->GetWorld() : nullptr;
}

// The live object of that id as a character: the world's objects, then the current
// area's placed ones.
Character* FindCharacter(GameObjectId id)
{
    GameWorld* world = World();
    if (!world || id == InvalidGameObjectId)
        return nullptr;
    // The first hit decides: an object with this id that is not a character gives null, without a
    // look at the area's objects.
    if (GameObject* object = world->FindObjectById(id))
        return dynamic_cast<Character*>(object);
    return dynamic_cast<Character*>(world->FindAreaObjectById(id));
}

Character* FindCharacterByName(const std::wstring& name)
{
    GameWorld* world = World();
    if (!world)
        return nullptr;
    // Here a first hit of another type does not end the search, since the cast gives null and the
    // second look-up still runs.
    if (Character* found = dynamic_cast<Character*>(world->FindAnyObjectByName(name)))
        return found;
    return dynamic_cast<Character*>(world->FindObjectByName(name));
}
} // namespace

ConversationPage::ConversationPage(ScriptTableAccessor& table) : UIPage(table) {}

ConversationPage::~ConversationPage()
{
    // The world may be gone already: nothing is looked up on the way out.
    m_heldPlayerId = InvalidGameObjectId;
}

void ConversationPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    // Any of these may be null, so their users test them before use.
    m_conversationText = FindElementT<UILabel>(L"ConversationText", true);
    m_replyList = FindElementT<UIContainer>(L"ReplyListContainer", true);
    m_characterName = FindElementT<UILabel>(L"CharacterName", true);
    // Moved every frame: found once.
    m_container = FindElement(L"ConversationContainer", false);
    // Measured every frame to keep the panel on screen: found once too (a look-up by name
    // makes a string on the heap).
    const wchar_t* const panelPieces[PanelPieceCount] = {L"UIBackground", L"UIBackgroundMiddle", L"UIBackgroundBottom"};
    for (int i = 0; i < PanelPieceCount; ++i)
        m_panelPieces[i] = FindElement(panelPieces[i], false);
}

void ConversationPage::StartConversationWith(NonPlayerCharacter* character, Character* player)
{
    if (!character || IsDyingOrGone(character))
        return;
    character->SelectRandomConversation();
    Conversation* conversation = character->ChooseConversation();
    // SetPendingStart clears the announced flag, so the flag has to be set after this call.
    SetPendingStart(conversation, player ? player->GetId() : InvalidGameObjectId, character->GetId());
    // Choosing the line told the game the character was talked to.
    m_pendingAnnounced = true;
    // The main game state keeps the same start for the screen it opens.
    if (GamePageHost* host = GamePageHost::Get())
    {
        PageRequest request(MainGameSubState::Conversation);
        request.playerId = m_pendingPlayerId;
        request.speakerId = m_pendingNpcId;
        request.conversation = conversation;
        // The start is already pending when the page is shown, so SetVisible does not fetch the
        // host's copy. Fetching it would clear the announced flag and raise CharacterTalkedTo a
        // second time.
        host->OpenPage(request);
    }
}

// Called with null and invalid ids, this clears the start. A start set here is unannounced, so
// BeginPending raises the talk event for it unless the caller sets the flag afterwards.
void ConversationPage::SetPendingStart(Conversation* conversation, GameObjectId playerId, GameObjectId npcId)
{
    m_pendingConversation = conversation;
    m_pendingPlayerId = playerId;
    m_pendingNpcId = npcId;
    m_pendingAnnounced = false;
}

// Without a host or an input object the continue input counts as released.
bool ConversationPage::IsContinueActive() const
{
    GamePageHost* host = GamePageHost::Get();
    GameInput* input = host ? host->GetGameInput() : nullptr;
    return input && input->FindActiveEvent(GameAction_Accept) != nullptr;
}

Character* ConversationPage::FindPlayer() const
{
    return FindCharacter(m_playerId);
}

Character* ConversationPage::FindNpc() const
{
    return FindCharacter(m_npcId);
}

void ConversationPage::Update(float dt)
{
    UIPage::Update(dt);
    // HandleAction only sets this flag, because rebuilding destroys the reply elements and the
    // action may come from one of them.
    if (m_rebuildPending)
    {
        RebuildView();
        m_rebuildPending = false;
    }
    // The speaker's id is tested too: a start with a speaker but no conversation must still reach
    // BeginPending, which returns to play instead of leaving an empty page up.
    if (m_pendingConversation || m_pendingNpcId != InvalidGameObjectId)
        BeginPending();
    else
        UpdateRunning();
}

void ConversationPage::BeginPending()
{
    Character* player = FindCharacter(m_pendingPlayerId);
    Character* npc = FindCharacter(m_pendingNpcId);
    Conversation* conversation = m_pendingConversation;
    const bool announced = m_pendingAnnounced;
    // The start is copied and cleared before anything else runs. Cleared later, it would wipe out
    // a new start stored by a listener of the talk event below.
    SetPendingStart(nullptr, InvalidGameObjectId, InvalidGameObjectId);
    if (!player || !npc || !conversation)
    {
        // Whoever was to talk is gone: the last step (if any) ends here.
        ReturnToGame();
        return;
    }
    if (!announced)
    {
        GameplayEvent talk(GameplayEventType::CharacterTalkedTo, npc);
        talk.other = player;
        talk.world = npc->GetWorld();
        GameplayEventChannel::RaiseInGame(talk);
    }
    Begin(player, npc, conversation);
    // Runs in the same update so that the panel stands over the new speaker at once, not a frame
    // later.
    UpdateRunning();
}

void ConversationPage::Begin(Character* player, Character* npc, Conversation* conversation)
{
    m_playerId = player->GetId();
    m_npcId = npc->GetId();
    // The character's own name ("CharacterName"), as people call it: the object's name is
    // the one scripts look it up by ("DockMaster") and not meant to be read.
    if (m_characterName)
        m_characterName->SetText(npc->GetName() ? npc->GetName() : L"");
    m_conversation = conversation;
    m_stepFinished = false;
    RebuildView();

    // The walking limit is measured from here, and each pending start that begins sets it anew.
    m_startPosition = player->GetPosition();
    if (conversation->GetHoldPlayer())
    {
        player->SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
        player->EnterFallingState();
        if (CharacterController* controller = player->GetController())
            controller->SetEnabled(false);
        // The held id is kept apart from m_playerId, so ReleaseHeldPlayer knows whom to free
        // whatever the page shows by then.
        m_heldPlayerId = m_playerId;
    }
    // The key that led here may still be down. UpdateRunning arms the input once it sees it
    // released, so one press cannot skip this line as well.
    m_continueArmed = false;
}

void ConversationPage::ClearReplies()
{
    if (!m_replyList)
        return;
    UIManager* ui = UIManager::Find();
    // The loop relies on DestroyElement taking the child out of the list. The manager is told
    // first, while the pointer is still valid.
    while (!m_replyList->GetChildren().empty())
    {
        UIElement* child = m_replyList->GetChildren().back();
        if (ui)
            ui->ForgetElement(child);
        DestroyElement(child);
    }
}

void ConversationPage::RebuildView()
{
    if (!m_conversation || !m_conversationText || !m_characterName)
        return;
    if (ConversationManager* conversations = ConversationManager::Find())
    {
        const std::wstring text = conversations->ReplaceKeywords(*m_conversation);
        if (!text.empty())
            m_conversationText->SetText(text);
    }
    else
        m_conversationText->SetText(m_conversation->GetText());

    ClearReplies();
    const Vector<ConversationReply*>& replies = m_conversation->GetReplies();
    if (m_replyList)
    {
        for (size_t i = 0; i < replies.size(); ++i)
        {
            ConversationReplyElement* element = CreateDynamicElementT<ConversationReplyElement>(ReplyElementTemplate);
            if (!element)
                continue;
            m_replyList->AddChild(element);
            if (UILabel* label = element->GetTextLabel())
                label->SetText(replies[i] ? replies[i]->GetReplyText() : std::wstring());
            // The index is the reply's place in the conversation, not in the list on screen, so an
            // element that could not be made does not shift the later ones.
            element->SetReplyIndex(static_cast<int32_t>(i));
        }
    }
    // Comes last because the layout measures the text and the replies just filled in.
    LayOut(!replies.empty());
}

void ConversationPage::LayOut(bool hasReplies)
{
    UIElement* container = FindElement(L"ConversationContainer", false);
    UIElement* middle = FindElement(L"UIBackgroundMiddle", false);
    UIElement* bottom = FindElement(L"UIBackgroundBottom", false);
    UIElement* top = FindElement(L"UIBackground", false);
    if (!container || !middle || !bottom || !top)
        return;
    // Leaves out the name line, which only the local height counts: 190 against 214 in the example
    // above.
    m_panelHeight = m_conversationText->GetTextExtent().y + 20.0f;
    float height = m_panelHeight;
    float panelTop = 57.0f;
    if (!m_characterName->GetText().empty())
    {
        const float line = static_cast<float>(m_characterName->GetFontLineHeight());
        panelTop = line + 57.0f;
        height += line;
    }
    if (hasReplies && m_replyList)
    {
        const AABB box = m_replyList->GetBoundingBox(true);
        const float replies = box.max.y - box.min.y;
        // The list is centred in its own space below the text: 81 - 144 - 30 = -93 in the example.
        // Only the height of its box is used, so where it stood before does not matter.
        m_replyList->SetLocalPosition(Vector3(0.0f, panelTop - height - replies / 2.0f, 0.0f));
        height += replies + 10.0f;
        m_panelHeight += replies + 10.0f;
    }
    middle->SetLocalScale(Vector2(1.0f, height));
    middle->SetLocalPosition(Vector3(0.0f, panelTop - height / 2.0f, 0.0f));
    top->SetLocalPosition(Vector3(0.0f, panelTop + 30.0f, 0.0f));
    bottom->SetLocalPosition(Vector3(0.0f, panelTop - height - 30.0f, 0.0f));
    // Bounds for the container's y that keep the centres of cap and foot 30 units inside -384 to
    // 384. In the example they are 243 (cap at 354) and -191 (foot at -354), before the layout
    // scale.
    m_upperLimit = 384.0f - (panelTop + 30.0f) - 30.0f;
    m_lowerLimit = 30.0f - (panelTop - height - 30.0f + 384.0f);
}

// The checks that the player and the speaker still exist come first, since everything after them
// uses both pointers.
void ConversationPage::UpdateRunning()
{
    Character* player = FindPlayer();
    if (!player)
    {
        // Never begun, or the player left the world while it showed.
        if (m_conversation)
            ReturnToGame();
        return;
    }
    Character* npc = FindNpc();
    if (!npc || IsDyingOrGone(npc))
    {
        ReturnToGame();
        return;
    }

    UIElement* container = m_container;
    GamePageHost* host = GamePageHost::Get();
    OrthoCamera* camera = host ? host->GetCamera() : nullptr;
    if (container && camera)
    {
        Vector3 position = npc->GetPosition();
        if (dynamic_cast<NonPlayerCharacter*>(npc))
            position.y += npc->GetCollisionHeight();
        const Vector3 onScreen = camera->WorldToViewFraction(position);
        // The panel is raised by its height above the speaker, then limited: at scale 1, a speaker
        // at 100 with a panel of 190 asks for 290 and gets 243.
        const float y =
            Clamp(onScreen.y + m_panelHeight, m_lowerLimit * m_layoutScale, m_upperLimit * m_layoutScale);
        container->SetWorldPosition(Vector3(onScreen.x, y, 0.0f));
        // Measures the panel where it stands, so it has to follow the move.
        KeepOnScreen(container);
    }

    const Vector3 moved = player->GetPosition() - m_startPosition;
    // Compares squares, which saves a root: a move of (6, 0, 8) gives exactly 100 and the talk
    // goes on, while (7, 0, 8) gives 113 and ends it.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > MaximumWalkSquared)
    {
        ReturnToGame();
        return;
    }

    if (!IsContinueActive())
    {
        m_continueArmed = true;
        return;
    }
    // A conversation with replies ignores the continue input; only a reply or one of the endings
    // leaves it.
    if (!m_continueArmed || !m_conversation || !m_conversation->GetReplies().empty())
        return;
    m_continueArmed = false;
    const std::wstring& nextName = m_conversation->GetNextConversation();
    ConversationManager* conversations = ConversationManager::Find();
    Conversation* next = nextName.empty() || !conversations ? nullptr : conversations->FindConversation(nextName);
    // No next name, no manager and an unknown name all end the talk here.
    if (!next)
    {
        ReturnToGame();
        // If the host hid the page at once, the step is already finished and this does nothing. If
        // it hides the page later, the step ends now and m_stepFinished keeps it from ending
        // twice.
        FinishStep();
        return;
    }
    // Without a named speaker the present one goes on talking.
    Character* speaker = npc;
    const std::wstring& speakerName = m_conversation->GetNextConversationCharacter();
    if (!speakerName.empty())
        speaker = FindCharacterByName(speakerName);
    if (!speaker)
    {
        LogError(L"The desired NPC for conversation was not found: %s", speakerName);
        ReturnToGame();
        FinishStep();
        return;
    }
    // Has to come before FinishStep, which looks at the pending conversation to decide whether the
    // player stays held between the two steps.
    SetPendingStart(next, m_playerId, speaker->GetId());
    FinishStep();
}

// Merges the pieces that exist; with none the box stays empty, and KeepOnScreen then leaves the
// panel alone.
AABB ConversationPage::GetPanelBox()
{
    AABB box = AABB::Empty();
    for (UIElement* part : m_panelPieces)
        if (part)
            box.Merge(part->GetBoundingBox(false));
    return box;
}

void ConversationPage::KeepOnScreen(UIElement* container)
{
    // The limits above hold the panel near a speaker at the top or the foot of the view;
    // a speaker near a side, or a window other than the one the limits were drawn for,
    // still leaves part of the panel outside: it is moved in by that much.
    if (m_screenHalfWidth <= 0.0f || m_screenHalfHeight <= 0.0f)
        return;
    const AABB box = GetPanelBox();
    if (!box.IsValid())
        return;
    // Gives the shift for one axis, the window reaching from -half to half. With half 640, a panel
    // from 500 to 700 moves by -60. One too large to fit is lined up by one edge: with half 360,
    // -500 to 400 moves by -40 when the high edge is kept.
    const auto inward = [](float low, float high, float half, bool keepHigh) {
        if (high - low >= 2.0f * half)
            return keepHigh ? half - high : -half - low;
        if (high > half)
            return half - high;
        if (low < -half)
            return -half - low;
        return 0.0f;
    };
    // A panel taller than the window keeps its top (the name and the first lines) in view.
    const Vector3 shift(inward(box.min.x, box.max.x, m_screenHalfWidth, false),
                        inward(box.min.y, box.max.y, m_screenHalfHeight, true), 0.0f);
    if (shift.x != 0.0f || shift.y != 0.0f)
        container->SetWorldPosition(container->GetWorldPosition() + shift);
}

bool ConversationPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (action != "OnReply")
        return UIPage::HandleAction(action, params);
    if (params.empty())
    {
        LogError(L"Reply Index not set on reply button");
        return true;
    }
    const int32_t index = std::atoi(params[0].c_str());
    // The index is looked up in the conversation shown now, so a reply arriving after the page has
    // let go of it is only logged.
    const ConversationReply* reply = m_conversation ? m_conversation->GetReply(index) : nullptr;
    if (!reply)
    {
        LogError(L"Reply index %d is not a reply of the conversation shown", index);
        return true;
    }
    ConversationManager* conversations = ConversationManager::Find();
    Conversation* next = conversations ? conversations->FindConversation(reply->GetReplyConversation()) : nullptr;
    if (reply->GivesQuest())
    {
        // A quest the player has (or has handed in) is not handed out a second time.
        QuestManager* quests = QuestManager::Find();
        if (quests && !quests->FindQuest(reply->GetQuestName()))
        {
            Character* npc = FindNpc();
            quests->AddQuestFromFile(reply->GetQuestFile(), reply->GetQuestName(), npc ? npc->GetName() : L"");
        }
    }
    // The reply's script runs after its quest is handed out and before the finishing script of the
    // step.
    if (!reply->GetExecuteScript().empty())
        reply->RunScript();
    if (next)
    {
        // The reply's conversation is a new step of the same talk.
        FinishStep();
        // Begin is not called on this path: the speaker and the point the walking distance is
        // measured from stay as they were, and no talk event is raised.
        m_conversation = next;
        m_stepFinished = false;
        if (next->GetHoldPlayer() && m_heldPlayerId == InvalidGameObjectId)
            if (Character* player = FindPlayer())
            {
                player->SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
                player->EnterFallingState();
                if (CharacterController* controller = player->GetController())
                    controller->SetEnabled(false);
                m_heldPlayerId = m_playerId;
            }
        m_rebuildPending = true;
    }
    else if (reply->GetAllowReturnToGameAfterReply())
        ReturnToGame();
    return true;
}

void ConversationPage::SelectReply(int32_t index)
{
    if (!m_replyList)
        return;
    Vector<std::string> params;
    // Every child gets the same index as text; reply indices start at 0, so -1 matches none.
    params.push_back(std::to_string(index));
    for (UIElement* child : m_replyList->GetChildren())
        child->SendAction("setSelected", params);
}

void ConversationPage::FinishStep()
{
    if (m_stepFinished || !m_conversation)
        return;
    // Set before the script runs, so a script that closes the page does not come back here and run
    // itself again.
    m_stepFinished = true;
    const bool nextHolds = m_pendingConversation && m_pendingConversation->GetHoldPlayer();
    if (!nextHolds)
        ReleaseHeldPlayer();
    if (!m_conversation->GetFinishedConversationScript().empty())
    {
        ScriptedEvent finished(m_conversation->GetFinishedConversationScript().c_str());
        finished.Run();
    }
}

void ConversationPage::ReleaseHeldPlayer()
{
    if (m_heldPlayerId == InvalidGameObjectId)
        return;
    if (Character* player = FindCharacter(m_heldPlayerId))
        if (CharacterController* controller = player->GetController())
            controller->SetEnabled(true);
    // Cleared even when the player is gone or has no controller, so the page does not go on
    // counting as holding someone.
    m_heldPlayerId = InvalidGameObjectId;
}

// Only asks the host; the page's own state is cleaned up when it is hidden.
void ConversationPage::ReturnToGame()
{
    if (GamePageHost* host = GamePageHost::Get())
        host->ReturnToPlay();
}

void ConversationPage::SetVisible(bool visible)
{
    // Read before the base class changes it: showing a page that is already up must not start the
    // host's conversation again.
    const bool wasVisible = IsVisible();
    UIPage::SetVisible(visible);
    if (!visible)
    {
        // Finishing comes before the pending start is cleared, because it reads that start. It may
        // leave the player held for a next step that will now not come, which the release below
        // undoes.
        if (m_conversation)
            FinishStep();
        // Whichever way the page was left, the player takes input again.
        SetPendingStart(nullptr, InvalidGameObjectId, InvalidGameObjectId);
        ReleaseHeldPlayer();
        m_conversation = nullptr;
        m_playerId = InvalidGameObjectId;
        m_npcId = InvalidGameObjectId;
        m_stepFinished = true;
    }
    else if (!wasVisible && !m_pendingConversation)
    {
        // Opened by the game (a script's StartConversation): its start.
        GamePageHost* host = GamePageHost::Get();
        if (host && host->GetConversation())
        {
            Character* player = host->GetPlayer();
            // A missing player gives an invalid id, and BeginPending then returns to play.
            SetPendingStart(host->GetConversation(), player ? player->GetId() : InvalidGameObjectId,
                            host->GetConversationSpeakerId());
        }
    }
    m_continueArmed = !IsContinueActive();
}

void ConversationPage::OnShow(int32_t width, int32_t height)
{
    m_screenHalfWidth = static_cast<float>(width) / 2.0f;
    m_screenHalfHeight = static_cast<float>(height) / 2.0f;
    UIElement* container = FindElement(L"ConversationContainer", false);
    if (!container)
        return;
    container->SetLocalScale(Vector2(1.0f, 1.0f));
    // Only the height sets the scale: a 1920 by 1080 window gives 1.5, with half sizes of 960 and
    // 540 for KeepOnScreen.
    m_layoutScale = static_cast<float>(height) / 720.0f;
    container->SetLocalScale(Vector2(m_layoutScale, m_layoutScale));
}

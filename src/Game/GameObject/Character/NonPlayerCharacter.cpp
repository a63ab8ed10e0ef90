/*
 * Builds a talking character from its script table, decides what it says and runs the end of its
 * life. Construction collects weighted conversation names and draws one into
 * m_currentConversation; using the character tests that name and passes the request to the
 * registered NonPlayerCharacterLink, while ChooseConversation sets quest lines before it. Update
 * runs after the base class's own, so it sees the movement state of the current frame. Death,
 * loot, fading and removal then follow through m_lootDropped, m_fadeTimer and m_destroyRequested,
 * which keep the one-time steps from repeating.
 */
#include "Game/GameObject/Character/NonPlayerCharacter.h"

#include "Core/Assert.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/NonPlayerCharacterLink.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/World/GameWorld.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/WorldLoot.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"

NonPlayerCharacter::NonPlayerCharacter(ScriptTableAccessor& table) : Character(table), InteractiveObject(table)
{
    SetInfiniteAmmo(true);
    m_shouldInteract = table.GetBool("shouldInteract", false, false);
    {
        ScriptTableAccessor conversations;
        if (table.GetTable("conversations", conversations))
        {
            ScriptTableIterator entry(conversations);
            while (entry.Next())
            {
                ScriptTableAccessor conversation;
                // An entry that is not a table is logged and passed over, so one bad entry does
                // not cost the character the rest of its list.
                if (!entry.GetTable(conversation))
                {
                    LogError(L"Error getting NPC %s's conversations", GetName());
                    continue;
                }
                const std::wstring name = conversation.GetWString("name", std::wstring(), false);
                // An entry without a weight counts as 1. With weights 3 and 1 the first name
                // should come up about three times in four.
                const float weight = conversation.GetFloat("weight", 1.0f, true);
                m_conversations.AddSelection(name, weight);
            }
        }
    }
    m_removeWhenDead = table.GetBool("removeWhenDead", true, false);
    // Comes after the last AddSelection and before the draw, which goes by these weights.
    m_conversations.UpdateProbabilities();
    SelectRandomConversation();
}

// The fade timer is carried over, but m_lootDropped and m_destroyRequested are not: a copy starts
// with both false and can drop loot of its own.
NonPlayerCharacter::NonPlayerCharacter(const NonPlayerCharacter& other)
    : Character(other), InteractiveObject(other), m_fadeTimer(other.m_fadeTimer),
      m_shouldInteract(other.m_shouldInteract), m_currentConversation(other.m_currentConversation),
      m_conversations(other.m_conversations), m_removeWhenDead(other.m_removeWhenDead)
{
}

NonPlayerCharacter::~NonPlayerCharacter() {}

GameObject* NonPlayerCharacter::Clone() const
{
    return ENGINE_NEW NonPlayerCharacter(*this);
}

void NonPlayerCharacter::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Character::Initialize(id, world, position, rotation);
    PickingInfo& picking = GetPickingInfo();
    // The id is read after Character::Initialize, which is the call that receives it. Either part
    // of the model may be missing, so each is tested separately.
    picking.objectId = GetId();
    if (CharacterModel* model = GetModel())
    {
        if (Anim2DModel* torso = model->GetTorso())
            torso->SetRenderObjectData(&picking);
        if (Anim2DModel* legs = model->GetLegs())
            legs->SetRenderObjectData(&picking);
    }
}

// The health is looked at once the base class has finished its load step. Without the flag, Update
// would spawn the loot again on finding the loaded body in the Dead state.
void NonPlayerCharacter::PostLoad()
{
    Character::PostLoad();
    // A corpse read back from a save dropped its loot when it died.
    if (GetHealth() <= 0.0f)
        m_lootDropped = true;
}

void NonPlayerCharacter::Update(float dt)
{
    Character::Update(dt);
    GameWorld* world = GetWorld();
    // While paused the base update has already run, but loot, fade timer and removal wait. A
    // character without a world is not held up here.
    if (world && world->IsPaused())
        return;
    if (GetMovementState() == CharacterState_Dead)
    {
        // The loot is handled in this same pass, because once the state has changed to fading the
        // Dead branch is not entered again.
        if (m_removeWhenDead)
            EnterFadingOutState();
        if (!m_lootDropped)
        {
            m_lootDropped = true;
            SpawnLoot(GetNameString().c_str(), GetCenterSegmentPosition() + Vector3(0.0f, LootDropHeight, 0.0f));
        }
    }
    if (GetMovementState() == CharacterState_FadingOut && !m_destroyRequested)
    {
        m_fadeTimer += dt;
        // With FadeTime at 1 second, a timer of 0.25 gives an alpha of 0.75. A long frame can
        // overshoot, a timer of 1.1 giving -0.1, so the model gets the clamped value while the
        // removal test below accepts zero or less.
        const float alpha = 1.0f - m_fadeTimer / FadeTime;
        SetModelAlpha(alpha > 0.0f ? alpha : 0.0f);
        if (alpha <= 0.0f)
        {
            // Set before the request, so that an object still updated in the fading state
            // afterwards does not ask to be destroyed again.
            m_destroyRequested = true;
            if (world)
                world->DestroyObject(this);
        }
    }
}

void NonPlayerCharacter::SetModelAlpha(float alpha)
{
    CharacterModel* model = GetModel();
    if (!model)
        return;
    const Vector4 colour(1.0f, 1.0f, 1.0f, alpha);
    if (Anim2DModel* torso = model->GetTorso())
        torso->SetColor(colour);
    if (Anim2DModel* legs = model->GetLegs())
        legs->SetColor(colour);
}

void NonPlayerCharacter::StartInteraction(GameObject* interactor)
{
    InteractiveObject::StartInteraction(interactor);
    // The base class's part has run by now, so a character without a current conversation still
    // reacts to being used.
    if (m_currentConversation.empty())
        return;
    NonPlayerCharacterLink* link = NonPlayerCharacterLink::Get();
    // A missing link and a refused request end alike, with the error logged.
    if (!link || !link->StartConversationWith(this))
        LogError(L"Current state must be the main game state to start a conversation.");
}

void NonPlayerCharacter::SelectRandomConversation()
{
    // With an empty list the current name stays as it was, where a draw would have nothing to
    // choose from.
    if (m_conversations.GetNumSelections() > 0)
        m_currentConversation = m_conversations.Select();
}

namespace
{
// The offer, or what stands in for it once the player holds the quest it offers: that
// quest's line for its state, followed on through a chain of offers (each errand's
// "completed" line offering the next one) to the first that offers nothing held.
Conversation* SkipOffersOfHeldQuests(Conversation* conversation, const ConversationManager& conversations,
                                     const GameplayQueries& queries)
{
    // A chain in data longer than this is a loop.
    const int32_t MaximumSteps = 32;
    // Suppose A offers a held quest whose line is B, and B offers another held quest whose line is
    // C. The steps go A, B, C and end at C when none of its replies offers a held quest. At the
    // limit the conversation reached so far is returned.
    for (int32_t step = 0; conversation && step < MaximumSteps; ++step)
    {
        Conversation* instead = nullptr;
        std::wstring name;
        // The first reply that gives a held quest decides; later replies are not looked at.
        for (const ConversationReply* reply : conversation->GetReplies())
            if (reply && reply->GivesQuest() && queries.FindHeldQuestConversation(reply->GetQuestName(), name))
            {
                instead = conversations.FindConversation(name);
                break;
            }
        // Ends the walk when nothing is held, when the name found has no conversation, or when a
        // line leads back to itself. In each case the last conversation found stands.
        if (!instead || instead == conversation)
            break;
        conversation = instead;
    }
    return conversation;
}
} // namespace

Conversation* NonPlayerCharacter::ChooseConversation()
{
    ConversationManager* conversations = ConversationManager::Find();
    const GameplayQueries& queries = GameplayQueries::Get();
    std::wstring questConversation;
    // State and conversation name are taken before the event below is raised. Handlers may
    // complete the quest, and its closing line could then no longer be asked for.
    const GameplayQueries::CharacterQuest quest = queries.FindCharacterQuest(this, questConversation);

    // The quests hear of the talk: a quest that is ready completes with it.
    GameplayEvent talk(GameplayEventType::CharacterTalkedTo, this);
    talk.world = GetWorld();
    GameplayEventChannel::RaiseInGame(talk);

    // Nothing under way: an offer turned down before is made again.
    if (quest == GameplayQueries::CharacterQuest::OpenOffer)
        return conversations ? conversations->FindConversation(questConversation) : nullptr;
    if (quest == GameplayQueries::CharacterQuest::None)
        return conversations ? SkipOffersOfHeldQuests(conversations->FindConversation(m_currentConversation),
                                                      *conversations, queries)
                             : nullptr;
    // Only reported: the choice goes on below with the quest's conversation if it has a name, else
    // with the current one.
    if (quest == GameplayQueries::CharacterQuest::Other)
        LogError(L"There is no conversation for the quests current state");
    if (quest == GameplayQueries::CharacterQuest::ReadyToComplete)
    {
        // Completed, the quest is gone: the character goes back to its own talk.
        std::wstring after;
        // The second query tells whether the event really completed the quest. If so a new name is
        // drawn, which serves later talks, or this one when the quest had no conversation of its
        // own.
        if (queries.FindCharacterQuest(this, after) != GameplayQueries::CharacterQuest::ReadyToComplete)
            SelectRandomConversation();
    }

    if (!conversations)
        return nullptr;
    if (!questConversation.empty())
        return conversations->FindConversation(questConversation);
    return conversations->FindConversation(m_currentConversation);
}

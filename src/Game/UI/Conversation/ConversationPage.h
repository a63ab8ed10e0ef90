#pragma once
// The conversation screen ("../Data/UI/Pages/ConversationPage.lua", main game sub-state
// 8): a speech panel above the character the player talks to, with the character's name,
// the conversation's text (keywords replaced) and one "ReplyElement" per reply. The panel
// follows the character on screen; play goes on underneath.
//
// A conversation without replies moves on with the continue input (released, then pressed
// again: a held key moves one line only) to its next conversation and speaker, or back to
// play. A reply may hand out a quest (its giver is the character talking), run a script and
// lead to the next conversation. Walking more than 10 units away, the character dying or
// the character or the player leaving the world ends the conversation. A conversation
// that holds the player freezes it and keeps its controller from taking input until the
// conversation is left, whichever way.
//
// The player and the character are held by their ids and looked up each frame: an area
// change, a fade-out or a script may remove either while the page is up.
//
// Elements: "ConversationContainer" (the panel, moved over the speaker), the labels
// "CharacterName" and "ConversationText", "ReplyListContainer", the panel images
// "UIBackground", "UIBackgroundMiddle" and "UIBackgroundBottom", and the dynamic
// element "ReplyElement" (a ConversationReplyElement).

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Game/World/GameObjectId.h"
#include "UI/UIPage.h"

class Character;
class Conversation;
class GameObject;
class NonPlayerCharacter;
class UIContainer;
class UILabel;

class ConversationPage : public UIPage
{
public:
    static constexpr const char* ReplyElementTemplate = "ReplyElement";
    // The player may wander this far (squared) from where the conversation began.
    static constexpr float MaximumWalkSquared = 100.0f;

    explicit ConversationPage(ScriptTableAccessor& table);
    ~ConversationPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    // "OnReply" with the reply's index; anything else goes to the global actions.
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    // Hidden: the conversation's last step finishes (once), the player gets its input back
    // and the page forgets who talked.
    void SetVisible(bool visible) override;
    // The panel is scaled by height / 720.
    void OnShow(int32_t width, int32_t height) override;

    // The character picks what to say (its quest's line or one of its own) and the page
    // starts it with the player at its next update. Nothing while the character is dying,
    // dead or fading out.
    void StartConversationWith(NonPlayerCharacter* character, Character* player);
    // The conversation to begin at the next update, and who talks. Shown without one, the
    // page takes the game's (a script's StartConversation).
    void SetPendingStart(Conversation* conversation, GameObjectId playerId, GameObjectId npcId);
    // Lights the reply of that index and dims the others; -1 dims all.
    void SelectReply(int32_t index);

    // What the page shows; null while it shows nothing.
    Conversation* GetConversation() const { return m_conversation; }
    Conversation* GetPendingConversation() const { return m_pendingConversation; }
    GameObjectId GetPlayerId() const { return m_playerId; }
    GameObjectId GetNpcId() const { return m_npcId; }
    // The player and the character, looked up now; null when gone.
    Character* FindPlayer() const;
    Character* FindNpc() const;
    float GetLayoutScale() const { return m_layoutScale; }
    float GetUpperLimit() const { return m_upperLimit; }
    float GetLowerLimit() const { return m_lowerLimit; }
    float GetPanelHeight() const { return m_panelHeight; }
    // The panel's art (cap, middle and foot) where it stands now, in UI units; empty
    // without it.
    AABB GetPanelBox();
    bool IsContinueArmed() const { return m_continueArmed; }
    // Whether the page keeps a player's controller from taking input.
    bool IsHoldingPlayer() const { return m_heldPlayerId != InvalidGameObjectId; }

protected:
    // Whether the continue input (E, Enter, Space, a click) is down now.
    virtual bool IsContinueActive() const;

private:
    void BeginPending();
    void Begin(Character* player, Character* npc, Conversation* conversation);
    void RebuildView();
    void LayOut(bool hasReplies);
    void UpdateRunning();
    // Moves the panel (placed over its speaker) by the least that brings it whole into the
    // window.
    void KeepOnScreen(UIElement* container);
    // The end of a conversation's step: the player's input back unless the next one holds
    // it too, and the conversation's script. Runs once per conversation shown.
    void FinishStep();
    void ReleaseHeldPlayer();
    void ClearReplies();
    void ReturnToGame();

    // The start to make at the next update.
    Conversation* m_pendingConversation = nullptr;
    GameObjectId m_pendingPlayerId = InvalidGameObjectId;
    GameObjectId m_pendingNpcId = InvalidGameObjectId;
    // Whether the game already heard that the character was talked to (it picked the line).
    bool m_pendingAnnounced = false;

    // Who talks and what is shown; ids invalid and null when idle.
    GameObjectId m_playerId = InvalidGameObjectId;
    Conversation* m_conversation = nullptr;
    GameObjectId m_npcId = InvalidGameObjectId;
    // The player whose controller the page switched off; invalid when none.
    GameObjectId m_heldPlayerId = InvalidGameObjectId;
    bool m_stepFinished = true;

    UIElement* m_container = nullptr;
    // The panel's art: cap, middle and foot (null where the page file has none).
    static constexpr int PanelPieceCount = 3;
    UIElement* m_panelPieces[PanelPieceCount] = {};
    UILabel* m_characterName = nullptr;
    UILabel* m_conversationText = nullptr;
    UIContainer* m_replyList = nullptr;

    bool m_rebuildPending = false;
    bool m_continueArmed = true;
    float m_layoutScale = 1.0f;
    float m_upperLimit = 0.0f;
    float m_lowerLimit = 0.0f;
    float m_panelHeight = 0.0f;
    // Half the window, in UI units, as the page was last shown; 0 before.
    float m_screenHalfWidth = 0.0f;
    float m_screenHalfHeight = 0.0f;
    Vector3 m_startPosition;
};

#pragma once
// A character the player can walk up to and use: it talks. Its conversation is drawn by
// weight from its own list, or is the one the quest it gives asks for. Dead, it drops its
// loot once and, unless told to stay, fades out over a second and is removed. The
// shopkeeper and the trainer derive from it and open their screens instead of talking.
//
// Made from an object file (besides the character's keys and "interactEvent"):
//   objectType = "NonPlayerCharacter"
//   shouldInteract = true          -- the player may use it (default false)
//   removeWhenDead = true          -- a corpse fades out and goes (default true)
//   conversations = { { name = "TownsfolkWeather", weight = 3 }, { name = "...", weight = 1 } }
//
// Nothing of its own is saved: a loaded character is built from its object file again.

#include "Core/Math/RandomSelector.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/InteractiveObject.h"

#include <string>

class Conversation;

class NonPlayerCharacter : public Character, public InteractiveObject
{
public:
    // How long a corpse takes to fade out, in seconds.
    static constexpr float FadeTime = 1.0f;
    // How far above the centre segment the loot drops.
    static constexpr float LootDropHeight = 6.0f;

    // The character's construction, then the keys above; the character never runs out of
    // ammunition. Ends by drawing a conversation.
    explicit NonPlayerCharacter(ScriptTableAccessor& table);
    // The character's copy with the same conversations and the same current one.
    NonPlayerCharacter(const NonPlayerCharacter& other);
    ~NonPlayerCharacter() override;

    GameObject* Clone() const override;
    // The character's initialisation; then the picking record names this character and
    // both parts of the model carry it, so that the picking pass can report it.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The character's update, then the end of life: dead, the loot drops (once) and, with
    // removeWhenDead, the corpse starts fading; fading, the model's alpha falls from 1 to
    // 0 over FadeTime and the character is destroyed when it reaches 0.
    // Nothing stops while the world is paused.
    void Update(float dt) override;
    // The character's load; a character read back without health already dropped its loot.
    void PostLoad() override;

    // InteractiveObject. Records the user and runs the interact event; then, when the
    // character has a conversation, opens the conversation screen (main game state only).
    void StartInteraction(GameObject* interactor) override;
    bool CanInteract() const override { return m_shouldInteract; }
    Vector3 GetInteractionPosition() const { return GetCenterSegmentPosition(); }
    bool CanBeExamined() const override { return false; }
    void Examine(GameObject* examiner) override { (void)examiner; }

    // currentConversation := a name drawn by weight; nothing without entries.
    void SelectRandomConversation();
    // The conversation to show now: the giver's quest's when this character gives one (a
    // quest ready to complete is completed here), else the current one. An offer of a
    // quest the player already holds gives way to that quest's own line (its "inProgress"
    // or "completed" conversation), followed on while that line offers a held quest too.
    Conversation* ChooseConversation();

    const std::wstring& GetCurrentConversation() const { return m_currentConversation; }
    const RandomSelector<std::wstring>& GetConversations() const { return m_conversations; }
    bool ShouldRemoveWhenDead() const { return m_removeWhenDead; }
    float GetFadeTimer() const { return m_fadeTimer; }
    bool HasDroppedLoot() const { return m_lootDropped; }

private:
    NonPlayerCharacter& operator=(const NonPlayerCharacter&) = delete;

    void SetModelAlpha(float alpha);

    float m_fadeTimer = 0.0f;
    bool m_shouldInteract = false;
    std::wstring m_currentConversation;
    RandomSelector<std::wstring> m_conversations;
    bool m_removeWhenDead = true;
    // A corpse drops its loot once, however long it lies (not saved: a loaded corpse
    // counts as having dropped it).
    bool m_lootDropped = false;
    bool m_destroyRequested = false;
};

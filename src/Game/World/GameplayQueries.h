#pragma once
// What the world's objects and the game's content may ask of the quests and the director,
// without reaching either: the narrative's place, a character's quest and the director's
// state. The game's flow implements it over the quest manager and the director and
// registers it at start-up; until then (and in a world without quests) the answers are those
// of a game with no narrative and no director.

#include <cstdint>
#include <string>

class GameObject;
class GameWorld;

class GameplayQueries
{
public:
    virtual ~GameplayQueries() = default;

    // The registered queries, or the answers of a game without quests and director.
    static const GameplayQueries& Get();
    // Registering replaces the one before; the owner registers null before it goes.
    static void Register(const GameplayQueries* queries);

    // Whether there are quests to ask at all.
    virtual bool HasQuests() const { return false; }
    // Whether the current narrative section lies between the two named sections (both
    // included); false when either is unknown or there is no narrative.
    virtual bool IsNarrativeSectionBetween(const std::wstring& /*start*/, const std::wstring& /*end*/) const
    {
        return false;
    }

    // What the current narrative section says of the player leaving the area over its
    // edge: false without a section (the edges lead on); otherwise the landmark to teleport
    // to (empty for none) and whether falling out of the area is allowed.
    virtual bool GetAreaEdgeRule(std::wstring& /*landmark*/, bool& /*allowFalling*/) const { return false; }

    // The quest a character gives, as a character's conversation sees it.
    enum class CharacterQuest
    {
        None,
        InProgress,
        ReadyToComplete,
        // A quest in another state: it has no conversation.
        Other,
        // Nothing under way, but an offer the character made was turned down: the
        // conversation makes it again.
        OpenOffer,
    };
    // The quest the character gives, brought up to date, and the conversation it wants
    // (empty when none); with none under way, an offer turned down before.
    virtual CharacterQuest FindCharacterQuest(const GameObject* /*character*/, std::wstring& /*conversation*/) const
    {
        return CharacterQuest::None;
    }
    // What the quest of that name, once handed out, wants said in place of an offer of it:
    // its "inProgress" conversation while under way, its "completed" one once done. False
    // (and the name empty) when the quest is not held, is in another state or names none.
    virtual bool FindHeldQuestConversation(const std::wstring& /*quest*/, std::wstring& conversation) const
    {
        conversation.clear();
        return false;
    }

    // The running director's danger level and the creatures it lists; for a world other
    // than the director's (a null world: any) or without a director, 0 and 0.
    virtual float GetDangerLevel(const GameWorld* /*world*/, int32_t& creaturesAlive) const
    {
        creaturesAlive = 0;
        return 0.0f;
    }

    // Whether the director lets the player call for help by radio: true without a
    // director, otherwise while its scenario is active.
    virtual bool IsRadioScenarioOpen() const { return true; }

    // Whether the named quest is under way: false for a quest not kept, or without quests.
    virtual bool IsQuestInProgress(const std::wstring& /*quest*/) const { return false; }
};

#pragma once
// The gameplay statistics of play: a block mined, an item picked up or crafted, a heal,
// quest times, deaths and kills. The statistics tracker of the game's flow implements them
// and registers itself while it lives; without it every report is dropped. Each report
// returns true when it was recorded in full. Objects do not report: they raise their events
// on the game's event channel, and while statistics are registered the channel's events are
// turned into their reports here (a kill and the player's death with the director's danger
// level and creature count, asked through the world's queries). The quests report their
// times and completions themselves.

#include <cstdint>

class PlayStatistics
{
public:
    virtual ~PlayStatistics() = default;

    // The registered statistics, or null.
    static PlayStatistics* Get();
    // Registering replaces the one before, and joins the game's event channel; the owner
    // registers null before it goes, which leaves it.
    static void Register(PlayStatistics* statistics);

    virtual bool RecordBlockMined(const wchar_t* blockTypeName) = 0;
    virtual bool RecordItemPickup(const wchar_t* itemName, int32_t count) = 0;
    virtual bool RecordCraft(const wchar_t* itemName, int32_t count) = 0;
    virtual bool RecordPlayerHeal(float amount) = 0;
    virtual bool RecordQuestTime(const wchar_t* questFileName, const wchar_t* questName, float seconds) = 0;
    virtual bool RecordQuestComplete(const wchar_t* questFileName, const wchar_t* questName) = 0;
    virtual bool RecordPlayerDeath(const wchar_t* deathType, const wchar_t* killerName, float dangerLevel,
                                   int32_t creaturesAlive) = 0;
    virtual bool RecordEnemyKill(const wchar_t* enemyName, const wchar_t* enemyType, const wchar_t* killerName,
                                 float killTime, float dangerLevel, int32_t creaturesAlive) = 0;
};

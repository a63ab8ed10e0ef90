#pragma once
// The gameplay statistics that the world's objects and the game's content report: a block
// mined, an item picked up or crafted, a heal, quest times, deaths and kills. The statistics tracker
// of the game's flow implements them and registers itself while it lives; without it every
// report is dropped. Each report returns true when it was recorded in full.

#include <cstdint>

class PlayStatistics
{
public:
    virtual ~PlayStatistics() = default;

    // The registered statistics, or null.
    static PlayStatistics* Get();
    // Registering replaces the one before; the owner registers null before it goes.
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

/*
 * Translates gameplay events into calls on the registered statistics. A single static listener
 * joins the game's event channel when statistics are registered and leaves it when null is
 * registered. It chooses the report by event type and hands over the event's fields; kills and
 * player deaths also need the danger level, which is asked for at the moment the event arrives.
 */
#include "Game/World/PlayStatistics.h"

#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/GameplayQueries.h"

namespace
{
PlayStatistics* g_statistics = nullptr;

// Turns the game's events into the registered statistics' reports.
class StatisticsListener : public GameplayEventSubscriber
{
public:
    void OnGameplayEvent(const GameplayEvent& event) override
    {
        if (!g_statistics)
            return;
        switch (event.type)
        {
        case GameplayEventType::BlockMined:
            g_statistics->RecordBlockMined(event.name);
            break;
        case GameplayEventType::ItemPickedUp:
            g_statistics->RecordItemPickup(event.name, event.count);
            break;
        case GameplayEventType::ItemCrafted:
            g_statistics->RecordCraft(event.name, event.count);
            break;
        case GameplayEventType::ItemUsed:
            g_statistics->RecordPlayerHeal(event.amount);
            break;
        case GameplayEventType::CreatureKilled:
        case GameplayEventType::PlayerKilled:
        {
            // A kill counts the danger of its own world's director; the player's death any.
            const bool kill = event.type == GameplayEventType::CreatureKilled;
            // Starts at zero so that the report has a defined count even if the query leaves it
            // untouched.
            int32_t alive = 0;
            const float danger = GameplayQueries::Get().GetDangerLevel(kill ? event.world : nullptr, alive);
            // An event may have no other object, and the killer is then reported as "Unknown".
            const wchar_t* killer = event.other ? event.other->GetName() : L"Unknown";
            if (kill)
                g_statistics->RecordEnemyKill(event.name, event.detail, killer, event.amount, danger, alive);
            else
                g_statistics->RecordPlayerDeath(event.detail, killer, danger, alive);
            break;
        }
        default:
            break;
        }
    }
};

StatisticsListener g_listener;
} // namespace

PlayStatistics* PlayStatistics::Get()
{
    return g_statistics;
}

void PlayStatistics::Register(PlayStatistics* statistics)
{
    // The pointer is set before the listener joins, so the first event already finds the
    // statistics. When null is registered, the listener's own null test drops whatever arrives
    // before it has left the channel.
    g_statistics = statistics;
    if (statistics)
        GameplayEventChannel::Game().Subscribe(&g_listener);
    else
        GameplayEventChannel::Game().Unsubscribe(&g_listener);
}

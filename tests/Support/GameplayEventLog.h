#pragma once
// The game channel's events while the log lives, kept for a test to read.
//
//   GameplayEventLog events;
//   ... play ...
//   EXPECT_EQ(1u, events.Of(GameplayEventType::ShipSpawned).size());

#include "Game/Events/GameplayEventChannel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameplayEventLog : public GameplayEventSubscriber
{
public:
    struct Entry
    {
        GameplayEventType type;
        const GameObject* subject;
        const GameObject* other;
        const GameWorld* world;
        std::wstring name;
        int32_t count;
        std::wstring detail;
    };

    GameplayEventLog() { GameplayEventChannel::Game().Subscribe(this); }

    void OnGameplayEvent(const GameplayEvent& event) override
    {
        if (event.type == GameplayEventType::Milestone && event.subject == nullptr && event.name &&
            std::wstring(event.name) == TriggerName)
        {
            std::function<void()> action;
            action.swap(m_duringDelivery);
            if (action)
                action();
            return;
        }
        entries.push_back(Entry{event.type, event.subject, event.other, event.world, event.name ? event.name : L"",
                                event.count, event.detail ? event.detail : L""});
    }

    // Runs the action while an event of the log's own is being delivered: whatever the
    // action raises waits in the channel until the action has returned (its raisers' locals
    // are gone by then), and is logged afterwards.
    void DuringADelivery(std::function<void()> action)
    {
        m_duringDelivery = std::move(action);
        GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, nullptr, TriggerName));
        m_duringDelivery = nullptr;
    }

    std::vector<Entry> Of(GameplayEventType type) const
    {
        std::vector<Entry> found;
        for (const Entry& entry : entries)
            if (entry.type == type)
                found.push_back(entry);
        return found;
    }

    std::vector<Entry> entries;

private:
    static constexpr const wchar_t* TriggerName = L"GameplayEventLog.DuringADelivery";
    std::function<void()> m_duringDelivery;
};

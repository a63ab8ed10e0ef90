#pragma once
// The game channel's events while the log lives, kept for a test to read.
//
//   GameplayEventLog events;
//   ... play ...
//   EXPECT_EQ(1u, events.Of(GameplayEventType::ShipDestroyed).size());

#include "Game/Events/GameplayEventChannel.h"

#include <cstdint>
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
    };

    GameplayEventLog() { GameplayEventChannel::Game().Subscribe(this); }

    void OnGameplayEvent(const GameplayEvent& event) override
    {
        entries.push_back(
            Entry{event.type, event.subject, event.other, event.world, event.name ? event.name : L"", event.count});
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
};

#pragma once
// The channel that carries what happened in play from the objects it happened to, to the
// game's listeners (quests, the director, achievements, statistics). An object raises an
// event; every subscriber sees it, in the order events were raised. An event raised while
// another is being delivered waits until that delivery ends, so that each subscriber sees
// events in the order raised. A subscriber added during a delivery sees the events after it;
// one removed during a delivery sees nothing more, and a destroyed subscriber leaves the
// channel by itself.
//
// The channel holds no memory of the manager: subscribers and waiting events sit in fixed
// arrays, so the game's channel can be a plain static that outlives every subscriber.

#include "Game/Events/GameplayEvent.h"

#include <cstdint>

class GameplayEventChannel;

class GameplayEventSubscriber
{
public:
    virtual void OnGameplayEvent(const GameplayEvent& event) = 0;
    GameplayEventChannel* GetChannel() const { return m_channel; }

protected:
    GameplayEventSubscriber() {}
    // Leaves its channel.
    virtual ~GameplayEventSubscriber();
    GameplayEventSubscriber(const GameplayEventSubscriber&) = delete;
    GameplayEventSubscriber& operator=(const GameplayEventSubscriber&) = delete;

private:
    friend class GameplayEventChannel;
    GameplayEventChannel* m_channel = nullptr;
};

class GameplayEventChannel
{
public:
    static constexpr int32_t MaxSubscribers = 16;
    static constexpr int32_t MaxWaiting = 64;

    GameplayEventChannel() {}
    // Its subscribers are left on no channel.
    ~GameplayEventChannel();
    GameplayEventChannel(const GameplayEventChannel&) = delete;
    GameplayEventChannel& operator=(const GameplayEventChannel&) = delete;

    // The game's channel, which objects raise on and the game's listeners join at start-up.
    static GameplayEventChannel& Game();
    // Raises on the game's channel.
    static void RaiseInGame(const GameplayEvent& event) { Game().Raise(event); }

    // A subscriber is on one channel at a time: joining moves it. False when the channel is full.
    bool Subscribe(GameplayEventSubscriber* subscriber);
    void Unsubscribe(GameplayEventSubscriber* subscriber);
    bool IsSubscribed(const GameplayEventSubscriber* subscriber) const;
    int32_t GetSubscriberCount() const;

    void Raise(const GameplayEvent& event);

    // How many events were raised since the count was last taken; taking it starts it again.
    uint32_t TakeRaisedCount();

private:
    void Deliver(const GameplayEvent& event);
    void Compact();

    GameplayEventSubscriber* m_subscribers[MaxSubscribers] = {};
    int32_t m_slots = 0;
    GameplayEvent m_waiting[MaxWaiting];
    int32_t m_waitingFirst = 0;
    int32_t m_waitingCount = 0;
    bool m_delivering = false;
    bool m_removedWhileDelivering = false;
    uint32_t m_raised = 0;
};

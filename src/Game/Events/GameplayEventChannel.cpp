/*
 * Hands raised events to the subscribers in slot order. The outermost Raise runs the delivery
 * loop: it delivers its own event, then drains the ring that nested raises have filled. A
 * subscriber removed meanwhile leaves a null slot, so that the indexes in use stay valid, and
 * Compact closes the gaps afterwards. Each subscriber's m_channel mirrors its slot, and the
 * destructors on both sides undo that link.
 */
#include "Game/Events/GameplayEventChannel.h"

#include "Core/Assert.h"

GameplayEventSubscriber::~GameplayEventSubscriber()
{
    // Without this the channel would keep a pointer to a destroyed object and call it at the next
    // event.
    if (m_channel)
        m_channel->Unsubscribe(this);
}

GameplayEventChannel::~GameplayEventChannel()
{
    // A subscriber that outlives the channel would otherwise call Unsubscribe on a dead channel
    // from its own destructor.
    for (int32_t i = 0; i < m_slots; ++i)
        if (m_subscribers[i])
            m_subscribers[i]->m_channel = nullptr;
}

GameplayEventChannel& GameplayEventChannel::Game()
{
    static GameplayEventChannel channel;
    return channel;
}

bool GameplayEventChannel::Subscribe(GameplayEventSubscriber* subscriber)
{
    if (!subscriber)
        return false;
    // Joining twice keeps the one slot, so no event arrives twice.
    if (subscriber->m_channel == this)
        return true;
    // The old channel is left before room is sought here: after a false answer below, the
    // subscriber is on no channel.
    if (subscriber->m_channel)
        subscriber->m_channel->Unsubscribe(subscriber);
    // Compacting moves entries, which would upset a running Deliver. During a delivery an emptied
    // slot therefore still counts as taken: with all 16 used and one of them null, a join is
    // refused.
    if (m_slots == MaxSubscribers && !m_delivering)
        Compact();
    if (m_slots == MaxSubscribers)
    {
        ASSERT(false, L"The gameplay event channel is full (%d subscribers)", MaxSubscribers);
        return false;
    }
    m_subscribers[m_slots++] = subscriber;
    subscriber->m_channel = this;
    return true;
}

void GameplayEventChannel::Unsubscribe(GameplayEventSubscriber* subscriber)
{
    if (!subscriber || subscriber->m_channel != this)
        return;
    subscriber->m_channel = nullptr;
    for (int32_t i = 0; i < m_slots; ++i)
    {
        if (m_subscribers[i] != subscriber)
            continue;
        // A delivery walks the slots: the slot empties now and closes up once it ends.
        m_subscribers[i] = nullptr;
        if (m_delivering)
            m_removedWhileDelivering = true;
        else
            Compact();
        return;
    }
}

bool GameplayEventChannel::IsSubscribed(const GameplayEventSubscriber* subscriber) const
{
    return subscriber && subscriber->m_channel == this;
}

int32_t GameplayEventChannel::GetSubscriberCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_slots; ++i)
        if (m_subscribers[i])
            ++count;
    return count;
}

void GameplayEventChannel::Raise(const GameplayEvent& event)
{
    ++m_raised;
    if (m_delivering)
    {
        if (m_waitingCount < MaxWaiting)
        {
            // The ring wraps: with the first at 62 and 3 waiting, the new event goes to (62 + 3) %
            // 64 = 1.
            m_waiting[(m_waitingFirst + m_waitingCount) % MaxWaiting] = event;
            ++m_waitingCount;
            return;
        }
        // Out of order rather than lost.
        ASSERT(false, L"Too many gameplay events raised during one delivery (%d)", MaxWaiting);
        // Runs nested inside the current delivery, ahead of the 64 events that wait.
        Deliver(event);
        return;
    }

    m_delivering = true;
    Deliver(event);
    while (m_waitingCount > 0)
    {
        // Copied out because its slot is freed before the delivery, and a subscriber that raises
        // may then overwrite it.
        const GameplayEvent next = m_waiting[m_waitingFirst];
        m_waitingFirst = (m_waitingFirst + 1) % MaxWaiting;
        --m_waitingCount;
        Deliver(next);
    }
    m_waitingFirst = 0;
    // Cleared only once the ring is empty, and before Compact, which must not run during a
    // delivery.
    m_delivering = false;
    if (m_removedWhileDelivering)
    {
        m_removedWhileDelivering = false;
        Compact();
    }
}

void GameplayEventChannel::Deliver(const GameplayEvent& event)
{
    // Those who join during the delivery see the events after this one.
    const int32_t slots = m_slots;
    // Each slot is read when its turn comes, so a subscriber removed by an earlier one in this
    // same pass is skipped.
    for (int32_t i = 0; i < slots; ++i)
        if (GameplayEventSubscriber* subscriber = m_subscribers[i])
            subscriber->OnGameplayEvent(event);
}

void GameplayEventChannel::Compact()
{
    // Keeps the order of joining: A, null, C becomes A, C.
    int32_t kept = 0;
    for (int32_t i = 0; i < m_slots; ++i)
        if (m_subscribers[i])
            m_subscribers[kept++] = m_subscribers[i];
    for (int32_t i = kept; i < m_slots; ++i)
        m_subscribers[i] = nullptr;
    m_slots = kept;
}

uint32_t GameplayEventChannel::TakeRaisedCount()
{
    const uint32_t raised = m_raised;
    m_raised = 0;
    return raised;
}

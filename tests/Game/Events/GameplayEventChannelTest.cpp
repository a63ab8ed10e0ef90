// The gameplay event channel: every subscriber sees the events in the order raised, also
// those raised while another is delivered; subscribers that join or leave during a delivery,
// and subscribers destroyed meanwhile.

#include "Game/Events/GameplayEventChannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes "<who>:<event name>" for each event it sees, then runs its reaction.
class Recorder : public GameplayEventSubscriber
{
public:
    Recorder(std::string who, std::vector<std::string>& log) : m_who(std::move(who)), m_log(log) {}

    void OnGameplayEvent(const GameplayEvent& event) override
    {
        std::string name;
        for (const wchar_t* c = event.name; c && *c; ++c)
            name += static_cast<char>(*c);
        m_log.push_back(m_who + ":" + name);
        if (react)
            react(event);
    }

    std::function<void(const GameplayEvent&)> react;

private:
    std::string m_who;
    std::vector<std::string>& m_log;
};

GameplayEvent Named(const wchar_t* name)
{
    return GameplayEvent(GameplayEventType::Milestone, nullptr, name);
}

using Log = std::vector<std::string>;

TEST(GameplayEventChannelTest, EventsRaisedDuringADeliveryFollowItForEverySubscriber)
{
    GameplayEventChannel channel;
    Log log;
    Recorder first("a", log);
    Recorder second("b", log);
    ASSERT_TRUE(channel.Subscribe(&first));
    ASSERT_TRUE(channel.Subscribe(&second));
    // The first raises two more while it hears the first event, and one more while it
    // hears the second: nobody sees a later event before an earlier one.
    first.react = [&channel](const GameplayEvent& event) {
        if (std::wstring(event.name) == L"1")
        {
            channel.Raise(Named(L"2"));
            channel.Raise(Named(L"3"));
        }
        else if (std::wstring(event.name) == L"2")
        {
            channel.Raise(Named(L"4"));
        }
    };
    channel.Raise(Named(L"1"));
    channel.Raise(Named(L"5"));
    EXPECT_EQ((Log{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3", "a:4", "b:4", "a:5", "b:5"}), log);
    EXPECT_EQ(5u, channel.TakeRaisedCount());
    EXPECT_EQ(0u, channel.TakeRaisedCount());
}

TEST(GameplayEventChannelTest, SubscribersJoiningOrLeavingDuringADelivery)
{
    GameplayEventChannel channel;
    Log log;
    Recorder joiner("joiner", log);
    Recorder leaver("leaver", log);
    Recorder changer("changer", log);
    Recorder last("last", log);
    ASSERT_TRUE(channel.Subscribe(&changer));
    ASSERT_TRUE(channel.Subscribe(&leaver));
    ASSERT_TRUE(channel.Subscribe(&last));
    // On the first event the changer lets a new subscriber in and takes one out that has
    // not yet heard it: the new one hears from the next event on, the removed one nothing.
    changer.react = [&](const GameplayEvent& event) {
        if (std::wstring(event.name) == L"1")
        {
            channel.Subscribe(&joiner);
            channel.Unsubscribe(&leaver);
        }
    };
    channel.Raise(Named(L"1"));
    channel.Raise(Named(L"2"));
    EXPECT_EQ((Log{"changer:1", "last:1", "changer:2", "last:2", "joiner:2"}), log);
    EXPECT_FALSE(channel.IsSubscribed(&leaver));
    EXPECT_EQ(3, channel.GetSubscriberCount());

    // Leaving while hearing an event: the others still hear it, and the leaver nothing more.
    log.clear();
    last.react = [&](const GameplayEvent&) { channel.Unsubscribe(&last); };
    channel.Raise(Named(L"3"));
    channel.Raise(Named(L"4"));
    EXPECT_EQ((Log{"changer:3", "last:3", "joiner:3", "changer:4", "joiner:4"}), log);
    // Joining twice is joining once.
    EXPECT_TRUE(channel.Subscribe(&joiner));
    EXPECT_EQ(2, channel.GetSubscriberCount());
}

TEST(GameplayEventChannelTest, ADestroyedSubscriberHearsNothing)
{
    GameplayEventChannel channel;
    Log log;
    Recorder killer("killer", log);
    auto victim = std::make_unique<Recorder>("victim", log);
    auto gone = std::make_unique<Recorder>("gone", log);
    ASSERT_TRUE(channel.Subscribe(&killer));
    ASSERT_TRUE(channel.Subscribe(victim.get()));
    ASSERT_TRUE(channel.Subscribe(gone.get()));
    gone.reset();
    EXPECT_EQ(2, channel.GetSubscriberCount());
    // Destroyed by an earlier subscriber while the event is on its way.
    killer.react = [&](const GameplayEvent&) { victim.reset(); };
    channel.Raise(Named(L"1"));
    channel.Raise(Named(L"2"));
    EXPECT_EQ((Log{"killer:1", "killer:2"}), log);
    EXPECT_EQ(1, channel.GetSubscriberCount());

    // A channel that goes first leaves its subscribers on none, and they go quietly.
    auto shortLived = std::make_unique<GameplayEventChannel>();
    Recorder left("left", log);
    ASSERT_TRUE(shortLived->Subscribe(&left));
    shortLived.reset();
    EXPECT_EQ(nullptr, left.GetChannel());
}

TEST(GameplayEventChannelTest, ASubscriberIsOnOneChannelAtATime)
{
    GameplayEventChannel one;
    GameplayEventChannel other;
    Log log;
    Recorder listener("l", log);
    ASSERT_TRUE(one.Subscribe(&listener));
    ASSERT_TRUE(other.Subscribe(&listener));
    EXPECT_FALSE(one.IsSubscribed(&listener));
    one.Raise(Named(L"1"));
    other.Raise(Named(L"2"));
    EXPECT_EQ((Log{"l:2"}), log);
}
} // namespace

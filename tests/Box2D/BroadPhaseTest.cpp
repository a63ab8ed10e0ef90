// The physics library's broad-phase: proxies destroyed before the pairs are next updated,
// whatever their order, leave the pairs of the others as they would have been, and a
// destroyed proxy's id, handed to a new proxy, does not bring back its old moves; and a
// pair reported again and again keeps its one contact, however many the bodies hold.

#include "RasterWorld.h"
#include "TestSupport.h"

#include <box2d/b2_broad_phase.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
typedef std::pair<intptr_t, intptr_t> TagPair;

// Records the pairs reported, each as its two tags, the lower first.
struct PairRecorder
{
    void AddPair(void* a, void* b)
    {
        const intptr_t tagA = reinterpret_cast<intptr_t>(a);
        const intptr_t tagB = reinterpret_cast<intptr_t>(b);
        pairs.push_back({std::min(tagA, tagB), std::max(tagA, tagB)});
    }
    std::vector<TagPair> pairs;
};

// A broad-phase and what it should report: each proxy's id, how often it was buffered
// since the last update, and whether it was (re)inserted, which makes it "moved". A pair
// is found once for each entry of a proxy in the move buffer, except that the proxy of
// the lower id leaves a pair with a moved proxy to that one.
class Model
{
public:
    void Create(intptr_t tag, float x, float y, float half, bool large = false)
    {
        b2AABB box;
        box.lowerBound.Set(x - half, y - half);
        box.upperBound.Set(x + half, y + half);
        Proxy& proxy = m_proxies[tag];
        proxy.id = broadPhase.CreateProxy(box, reinterpret_cast<void*>(tag), large);
        proxy.entries = 1;
        proxy.moved = true;
    }
    void Touch(intptr_t tag)
    {
        broadPhase.TouchProxy(m_proxies.at(tag).id);
        ++m_proxies.at(tag).entries;
    }
    void Destroy(intptr_t tag)
    {
        broadPhase.DestroyProxy(m_proxies.at(tag).id);
        m_proxies.erase(tag);
    }
    int32 Id(intptr_t tag) const { return m_proxies.at(tag).id; }

    std::vector<TagPair> Expected() const
    {
        std::vector<TagPair> pairs;
        for (auto a = m_proxies.begin(); a != m_proxies.end(); ++a)
            for (auto b = std::next(a); b != m_proxies.end(); ++b)
            {
                const Proxy& p = a->second;
                const Proxy& q = b->second;
                if (!broadPhase.TestOverlap(p.id, q.id))
                    continue;
                const int count = (q.moved && q.id > p.id ? 0 : p.entries) + (p.moved && p.id > q.id ? 0 : q.entries);
                for (int i = 0; i < count; ++i)
                    pairs.push_back({a->first, b->first});
            }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // Updates the pairs; returns those reported, sorted (take Expected() before).
    std::vector<TagPair> Update()
    {
        PairRecorder recorder;
        broadPhase.UpdatePairs(&recorder);
        for (auto& entry : m_proxies)
        {
            entry.second.entries = 0;
            entry.second.moved = false;
        }
        std::sort(recorder.pairs.begin(), recorder.pairs.end());
        return recorder.pairs;
    }

    b2BroadPhase broadPhase;

private:
    struct Proxy
    {
        int32 id = b2BroadPhase::e_nullProxy;
        int entries = 0;
        bool moved = false;
    };
    std::map<intptr_t, Proxy> m_proxies;
};
} // namespace

class BroadPhaseTest : public AppDataTest
{
};

TEST_F(BroadPhaseTest, ProxiesDestroyedBeforeAnUpdateLeaveTheOthersPairedAsBefore)
{
    const int Survivors = 20;
    const int Doomed = 600;
    const int Newcomers = 80;
    struct Case
    {
        const char* order;
        bool reverse;
    };
    const Case cases[] = {{"in creation order", false}, {"in reverse", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        Model model;
        // A row of survivors, each overlapping its neighbours, and a large proxy under them.
        for (int i = 0; i < Survivors; ++i)
            model.Create(1 + i, i * 1.5f, 0.0f, 1.0f);
        model.Create(1000, 15.0f, -2.0f, 16.0f, true);
        std::vector<TagPair> expected = model.Expected();
        std::vector<TagPair> pairs = model.Update();
        EXPECT_EQ(pairs, expected);
        EXPECT_EQ(pairs.size(), static_cast<size_t>((Survivors - 1) + Survivors));

        // Many more over and among them, some touched again, a few survivors touched, the
        // large proxy made afresh; then every newcomer of this round is destroyed.
        std::vector<intptr_t> doomed;
        std::set<int32> doomedIds;
        for (int i = 0; i < Doomed; ++i)
        {
            const intptr_t tag = 2000 + i;
            model.Create(tag, (i % 40) * 0.75f, (i / 40) * 0.5f, 0.6f);
            if (i % 7 == 0)
                model.Touch(tag);
            doomed.push_back(tag);
            doomedIds.insert(model.Id(tag));
        }
        model.Touch(3);
        model.Touch(3);
        model.Touch(11);
        model.Touch(1000);
        model.Destroy(1000);
        model.Create(1001, 15.0f, -2.0f, 16.0f, true);
        if (c.reverse)
            std::reverse(doomed.begin(), doomed.end());
        for (intptr_t tag : doomed)
            model.Destroy(tag);
        EXPECT_EQ(model.broadPhase.GetProxyCount(), Survivors + 1);

        // Newcomers take the freed ids; some overlap survivors, some only one another.
        int reused = 0;
        for (int i = 0; i < Newcomers; ++i)
        {
            const intptr_t tag = 5000 + i;
            model.Create(tag, (i % 20) * 1.5f + 0.5f, i < 40 ? 1.0f : 40.0f + i / 20, 0.5f);
            reused += doomedIds.count(model.Id(tag)) ? 1 : 0;
        }
        EXPECT_GT(reused, Newcomers / 2); // the case this is about

        // No destroyed proxy is paired, and no id's old entries come back with it.
        expected = model.Expected();
        pairs = model.Update();
        EXPECT_EQ(pairs, expected);
        for (const TagPair& pair : pairs)
            EXPECT_TRUE(pair.first < 2000 || pair.first >= 5000) << pair.first;

        // Nothing moved: no pairs. A destroyed proxy that was not buffered, and a touched
        // one destroyed after an update, cost nothing and leave the rest alone.
        EXPECT_TRUE(model.Update().empty());
        model.Destroy(5);
        model.Touch(6);
        model.Touch(7);
        model.Destroy(7);
        expected = model.Expected();
        pairs = model.Update();
        EXPECT_EQ(pairs, expected);
        EXPECT_FALSE(pairs.empty());
    }
}

TEST_F(BroadPhaseTest, BodiesDestroyedBeforeTheFirstStepLeaveNoContacts)
{
    // A world read and then cleared before it steps, and filled again: whatever order its
    // bodies went in, the step finds the contacts of the bodies it has and no others.
    for (bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse ? "in reverse" : "in creation order");
        RasterWorld w;
        b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 40, 2, RasterCellSolid);
        std::vector<b2Fixture*> live;
        for (int i = 0; i < 5; ++i)
            live.push_back(w.AddBox(b2Vec2(2.0f + i * 4.0f, 2.45f), 0.5f));

        std::vector<b2Body*> doomed;
        for (int i = 0; i < 400; ++i)
            doomed.push_back(w.AddBox(b2Vec2(0.5f + (i % 39), 2.4f + (i / 39) * 0.8f), 0.45f)->GetBody());
        if (reverse)
            std::reverse(doomed.begin(), doomed.end());
        for (b2Body* body : doomed)
            w.world.DestroyBody(body);

        for (int i = 0; i < 5; ++i)
            live.push_back(w.AddBox(b2Vec2(4.0f + i * 4.0f, 2.45f), 0.5f));
        w.Step();

        EXPECT_EQ(w.world.GetBodyCount(), 11);
        for (b2Fixture* box : live)
            EXPECT_FALSE(w.Cells(island, box).empty());
        for (b2Contact* contact = w.world.GetContactList(); contact; contact = contact->GetNext())
        {
            EXPECT_EQ(contact->GetFixtureA(), island);
            EXPECT_NE(std::find(live.begin(), live.end(), contact->GetFixtureB()), live.end());
        }
        for (const ContactRecorder::Event& e : w.recorder.events)
            EXPECT_NE(std::find(live.begin(), live.end(), e.fixtureB), live.end());
    }
}

TEST_F(BroadPhaseTest, APairReportedAgainKeepsItsOneContactBesideACrowdedBody)
{
    // A box slides along the underside of a static plank that holds thirty boxes resting on
    // its top: every move of its proxy reports the pair again, and the contact already
    // there must be found, whichever of the two was made first (which decides the order of
    // the pair) and however long the plank's list of contacts is.
    for (bool plankFirst : {true, false})
    {
        SCOPED_TRACE(plankFirst ? "plank first" : "slider first");
        RasterWorld w;
        b2Body* plank = nullptr;
        auto addPlank = [&]
        {
            b2BodyDef def;
            def.position.Set(20.0f, 0.0f);
            plank = w.world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(20.0f, 0.5f);
            plank->CreateFixture(&shape, 0.0f);
        };
        b2Fixture* slider = nullptr;
        auto addSlider = [&]
        {
            slider = w.AddBox(b2Vec2(1.0f, -0.95f), 0.45f);
            slider->GetBody()->SetGravityScale(-1.0f);
            slider->SetFriction(0.0f);
        };
        if (plankFirst)
            addPlank();
        else
            addSlider();
        for (int i = 0; i < 30; ++i)
            w.AddBox(b2Vec2(1.0f + 1.25f * static_cast<float>(i), 0.95f), 0.45f);
        if (plankFirst)
            addSlider();
        else
            addPlank();
        b2Fixture* plankFixture = plank->GetFixtureList();

        int stepsWithOne = 0;
        for (int step = 0; step < 240; ++step)
        {
            slider->GetBody()->SetLinearVelocity(b2Vec2(8.0f, slider->GetBody()->GetLinearVelocity().y));
            w.Step();
            const size_t between = w.Cells(plankFixture, slider).size();
            ASSERT_LE(between, 1u) << "step " << step;
            stepsWithOne += between == 1 ? 1 : 0;
        }
        // It slid under most of the plank's length, touching it all the way.
        EXPECT_GT(slider->GetBody()->GetPosition().x, 25.0f);
        EXPECT_GE(stepsWithOne, 230);
        int begins = 0;
        for (const ContactRecorder::Event& e : w.recorder.events)
            begins += e.begin && ((e.fixtureA == plankFixture && e.fixtureB == slider) ||
                                  (e.fixtureA == slider && e.fixtureB == plankFixture))
                          ? 1
                          : 0;
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(plank->GetContactList() != nullptr, true);
    }
}

// The physics manager: sub-stepping of the frame, force clearing and pausing, the queued and
// mirrored contact reports, contact modifiers, ignored pairs, collision events, delivery to
// handlers that destroy bodies, and the world's ray casts.

#include "PhysicsTestSupport.h"

#include "Box2D/b2RasterShape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

namespace
{
// Refuses (or accepts) every contact and remembers, at each call, where a watched body was.
struct WatchingModifier : public ContactModifier
{
    // The watched body is passed as a pointer to a pointer, so a test can say there is none by
    // pointing at a null body. The results go to variables of the test and can be read there
    // without touching the modifier.
    WatchingModifier(bool accept_, b2Body** watched_, std::vector<float>* positions_, int* calls_)
        : accept(accept_), watched(watched_), positions(positions_), calls(calls_)
    {
    }
    bool ModifyContact(b2Contact*) override
    {
        ++*calls;
        // Contacts are modified before the step moves the bodies, so the recorded x is where the
        // body stood at the start of that step. With no list or no body, only the call is counted.
        if (positions && *watched)
            positions->push_back((*watched)->GetPosition().x);
        return accept;
    }
    bool accept;
    b2Body** watched;
    std::vector<float>* positions;
    int* calls;
};

// An event is deleted once its frame is processed, so it counts into variables that outlive it,
// here the generator's. The destructor counts too, which lets a test see that the event was freed
// exactly once.
struct CountingEvent : public CollisionEvent
{
    CountingEvent(int* added_, int* processed_, int* deleted_) : added(added_), processed(processed_), deleted(deleted_) {}
    ~CountingEvent() override { ++*deleted; }
    void AddContact(b2Contact*, const b2ContactImpulse*, bool) override { ++*added; }
    void Process() override { ++*processed; }
    int* added;
    int* processed;
    int* deleted;
};

struct CountingGenerator : public CollisionEventGenerator
{
    // Called for a contact that has no event yet; later contacts reach the returned event through
    // AddContact. The event is handed over to the contact listener, and nothing here deletes it.
    CollisionEvent* GenerateEvent(b2Contact*, const b2ContactImpulse*) override
    {
        ++generated;
        ++added; // the generator records the contact it was given
        return ENGINE_NEW CountingEvent(&added, &processed, &deleted);
    }
    int generated = 0;
    int added = 0;
    int processed = 0;
    int deleted = 0;
};

struct RecordingRay : public b2RayCastCallback
{
    // Returning the fraction tells Box2D to shorten the ray to this hit, so anything farther is no
    // longer reported. If several hits are recorded, the last one is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        hits.push_back({fixture, point, normal, fraction});
        return fraction;
    }
    struct Hit
    {
        b2Fixture* fixture;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    std::vector<Hit> hits;
};
} // namespace

class Box2DManagerTest : public PhysicsTest
{
};

TEST_F(Box2DManagerTest, FrameIsSplitIntoAtMostTenSteps)
{
    struct Case
    {
        float dt;
        int steps;
        float stepLength; // of every step but the last
        float total;
    };
    // A frame is cut into steps of 1/120 s, at most ten. Beyond 10/120 s the steps grow instead,
    // up to 0.02 s: 0.1 gives ten of 0.01, while 0.25 gives ten of 0.02 and the remaining 0.05 s
    // is dropped. NaN ends up at the same limit. A frame shorter than one step, such as 0.005, is
    // a single step of its own length.
    const Case cases[] = {
        {0.25f, 10, 0.02f, 0.2f},
        {std::numeric_limits<float>::quiet_NaN(), 10, 0.02f, 0.2f},
        {1.0f / 60.0f, 2, 1.0f / 120.0f, 1.0f / 60.0f},
        {0.005f, 1, 0.005f, 0.005f},
        {0.1f, 10, 0.01f, 0.1f},
        // Whole numbers of steps of 1/120: what single precision leaves over (a few
        // billionths of a second) goes with the last step, never into a step of its own.
        {0.05f, 6, 1.0f / 120.0f, 0.05f},
        {1.0f / 15.0f, 8, 1.0f / 120.0f, 1.0f / 15.0f},
        {1.0f / 30.0f, 4, 1.0f / 120.0f, 1.0f / 30.0f},
        // Half a step left over is a step.
        {1.0f / 48.0f, 3, 1.0f / 120.0f, 1.0f / 48.0f},
    };

    // A box sliding at unit speed through a large static box: a refusing modifier sees the
    // contact once per step and notes how far the box has come.
    RecordingListener& listener = Listener();
    // The half size of 50 keeps the mover inside for the whole test, so the contact does not end
    // between cases.
    Box("b2_staticBody", 0.0f, 0.0f, 50.0f, &listener);
    Box2DController* mover = Box("b2_dynamicBody", 0.0f, 0.0f, 0.5f, &listener);
    b2Body* watched = mover->GetBody();
    std::vector<float> positions;
    int calls = 0;
    // Refusing keeps the overlapping boxes from pushing each other apart. The mover then slides
    // freely, and at unit speed the distance it covers equals the time stepped.
    manager->GetContactListener()->AddContactModifier(ENGINE_NEW WatchingModifier(false, &watched, &positions, &calls));
    manager->Update(0.001f); // makes the contact

    for (const Case& c : cases)
    {
        mover->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
        mover->SetLinearVelocity(Vector3(1.0f, 0.0f, 0.0f));
        positions.clear();
        manager->Update(c.dt);
        // This has to be an ASSERT, because the loop below indexes the list by the expected number
        // of steps.
        ASSERT_EQ(static_cast<int>(positions.size()), c.steps) << c.dt;
        for (int i = 0; i + 1 < c.steps; ++i)
            EXPECT_NEAR(positions[i + 1] - positions[i], c.stepLength, 1e-5f) << c.dt << " step " << i;
        // The positions are taken at the start of each step, so the last step's length shows up
        // only in where the body finally is.
        EXPECT_NEAR(watched->GetPosition().x, c.total, 1e-5f) << c.dt;
    }
}

TEST_F(Box2DManagerTest, ForcesLastOneFrameAndPausingKeepsThem)
{
    Box2DController* body = Box("b2_dynamicBody", 0.0f, 0.0f, 0.5f, nullptr);
    const float mass = body->GetMass();

    // A force of 6 times the mass gives an acceleration of 6, so 1/60 s adds 0.1 to the speed. The
    // frame runs as two steps, and the force has to act in both of them: cleared after the first,
    // it would add only 0.05. Applying it at the body's position leaves the body without spin.
    body->ApplyForce(Vector3(mass * 6.0f, 0.0f, 0.0f), body->GetPosition());
    manager->Update(1.0f / 60.0f);
    const float speed = body->GetLinearVelocity().x;
    EXPECT_NEAR(speed, 6.0f / 60.0f, 1e-4f);
    manager->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, speed) << "the force was not cleared after the frame";

    // While paused nothing moves and the force applied meanwhile stays for the next frame.
    manager->SetPaused(true);
    body->ApplyForce(Vector3(mass * 6.0f, 0.0f, 0.0f), body->GetPosition());
    const float x = body->GetPosition().x;
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(body->GetPosition().x, x);
    EXPECT_EQ(body->GetLinearVelocity().x, speed);
    manager->SetPaused(false);
    manager->Update(1.0f / 60.0f);
    EXPECT_NEAR(body->GetLinearVelocity().x, speed + 6.0f / 60.0f, 1e-4f);
}

TEST_F(Box2DManagerTest, PausedFrameDeliversNothing)
{
    RecordingListener& a = Listener();
    RecordingListener& b = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &a);
    // The boxes overlap by 0.1, so a contact is due as soon as a step runs. Only the pause can
    // keep the reports away in the first frame.
    Box("b2_dynamicBody", 0.0f, 1.9f, 1.0f, &b);
    manager->SetPaused(true);
    manager->Update(1.0f / 60.0f);
    EXPECT_TRUE(a.entries.empty());
    EXPECT_TRUE(manager->GetContactListener()->GetReports().empty());
    manager->SetPaused(false);
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(a.Count(ContactBegin), 1);
    EXPECT_EQ(b.Count(ContactBegin), 1);
}

TEST_F(Box2DManagerTest, EveryCallbackQueuesTwoMirroredReports)
{
    RecordingListener& groundListener = Listener();
    RecordingListener& boxListener = Listener();
    Box2DController* ground = Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &groundListener);
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.95f, 1.0f, &boxListener);
    box->SetLinearVelocity(Vector3(0.0f, -1.0f, 0.0f));

    // One world step: the reports wait in the queue, side A then its mirror.
    world->Step(1.0f / 60.0f, 6, 2);
    // This is a reference to the live queue, not a copy, which is why it can be checked again
    // after the dispatch. Stepping the world directly bypasses the manager's update, so the
    // reports stay queued until DispatchReports is called below.
    const Vector<ContactReport*>& reports = manager->GetContactListener()->GetReports();
    ASSERT_GE(reports.size(), 6u); // begin, pre-solve, post-solve, two each
    ASSERT_EQ(reports.size() % 2, 0u);
    for (size_t i = 0; i < reports.size(); i += 2)
    {
        const ContactReport& a = *reports[i];
        const ContactReport& b = *reports[i + 1];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.thisController, b.otherController);
        EXPECT_EQ(a.otherController, b.thisController);
        EXPECT_EQ(a.thisFixture, b.otherFixture);
        EXPECT_EQ(a.normal.x, -b.normal.x);
        EXPECT_EQ(a.normal.y, -b.normal.y);
        EXPECT_EQ(a.pointCount, b.pointCount);
        EXPECT_EQ(a.impulses[0], b.impulses[0]);
        // Only the solver produces impulses, so begin and pre-solve reports must carry zeros.
        if (a.kind != ContactPostSolve)
        {
            EXPECT_EQ(a.impulses[0], 0.0f);
        }
    }
    EXPECT_TRUE(groundListener.entries.empty()) << "nothing is delivered inside a step";

    manager->GetContactListener()->DispatchReports();
    EXPECT_TRUE(reports.empty());
    for (RecordingListener* listener : {&groundListener, &boxListener})
    {
        EXPECT_EQ(listener->Count(ContactBegin), 1);
        EXPECT_EQ(listener->Count(ContactPreSolve), 1);
        EXPECT_EQ(listener->Count(ContactPostSolve), 1);
    }
    // The box's normal points from the box towards the ground.
    EXPECT_EQ(boxListener.entries[0].thisController, box);
    EXPECT_EQ(boxListener.entries[0].otherController, ground);
    EXPECT_NEAR(boxListener.entries[0].normal.y, -1.0f, 1e-5f);
    // With one report of each kind, entry 0 is the begin, entry 1 the pre-solve and entry 2 the
    // post-solve, the one that carries an impulse.
    EXPECT_GT(boxListener.entries[2].impulse0, 0.0f);
}

TEST_F(Box2DManagerTest, DisabledCollisionResponseReportsButNeverPushes)
{
    RecordingListener& wallListener = Listener();
    RecordingListener& ghostListener = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 0.5f, &wallListener);
    Box2DController* ghost =
        Box("b2_dynamicBody", -2.0f, 0.0f, 0.25f, &ghostListener, ", disableCollisionResponse = true");
    ghost->SetLinearVelocity(Vector3(6.0f, 0.0f, 0.0f));
    // At 6 units a second for one second the ghost goes from x = -2 to about 4, right through the
    // wall between -0.5 and 0.5. A step moves it 0.05, so the overlap lasts many steps and cannot
    // be skipped.
    for (int i = 0; i < 60; ++i)
    {
        ghost->SetLinearVelocity(Vector3(6.0f, 0.0f, 0.0f));
        manager->Update(1.0f / 60.0f);
    }

    EXPECT_GT(ghost->GetPosition().x, 2.0f) << "the ghost was stopped by the wall";
    for (RecordingListener* listener : {&wallListener, &ghostListener})
    {
        EXPECT_EQ(listener->Count(ContactBegin), 1);
        EXPECT_GE(listener->Count(ContactPreSolve), 1);
        EXPECT_EQ(listener->Count(ContactEnd), 1);
        // The disabled contact still begins, is offered for pre-solve and ends. It is left out of
        // the solver, so there is no impulse to report.
        EXPECT_EQ(listener->Count(ContactPostSolve), 0);
    }
}

TEST_F(Box2DManagerTest, RefusingModifierStopsSolvingAndTheOthersAreStillAsked)
{
    RecordingListener& wallListener = Listener();
    RecordingListener& boxListener = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 0.5f, &wallListener);
    Box2DController* box = Box("b2_dynamicBody", -2.0f, 0.0f, 0.25f, &boxListener);
    b2Body* none = nullptr;
    int refusals = 0, asked = 0;
    // The refusing modifier is added before the accepting one. Equal counts show that a refusal
    // does not cut the round short, and the box passing through shows that a later acceptance does
    // not undo it.
    manager->GetContactListener()->AddContactModifier(ENGINE_NEW WatchingModifier(false, &none, nullptr, &refusals));
    manager->GetContactListener()->AddContactModifier(ENGINE_NEW WatchingModifier(true, &none, nullptr, &asked));
    for (int i = 0; i < 60; ++i)
    {
        box->SetLinearVelocity(Vector3(6.0f, 0.0f, 0.0f));
        manager->Update(1.0f / 60.0f);
    }

    EXPECT_GT(refusals, 0);
    EXPECT_EQ(asked, refusals);
    EXPECT_GT(box->GetPosition().x, 2.0f);
    EXPECT_EQ(boxListener.Count(ContactBegin), 1);
    // Here the contact is refused before its pre-solve report, in contrast to a fixture with its
    // collision response disabled, which does report the pre-solve. Begin and end are reported in
    // both cases.
    EXPECT_EQ(boxListener.Count(ContactPreSolve), 0);
    EXPECT_EQ(boxListener.Count(ContactPostSolve), 0);
    EXPECT_EQ(boxListener.Count(ContactEnd), 1);
}

TEST_F(Box2DManagerTest, IgnoredControllerNeitherCollidesNorReports)
{
    RecordingListener& throwerListener = Listener();
    RecordingListener& grenadeListener = Listener();
    Box2DController* thrower = Box("b2_staticBody", 0.0f, 0.0f, 0.5f, &throwerListener);
    Box2DController* grenade = Box("b2_dynamicBody", -2.0f, 0.0f, 0.25f, &grenadeListener);
    // The setting is made on the grenade alone, yet it has to silence the reports of both sides.
    grenade->SetIgnoredController(thrower);
    b2Body* none = nullptr;
    int asked = 0;
    manager->GetContactListener()->AddContactModifier(ENGINE_NEW WatchingModifier(true, &none, nullptr, &asked));
    CountingGenerator* generator = ENGINE_NEW CountingGenerator();
    manager->GetContactListener()->AddCollisionEventGenerator(generator);
    for (int i = 0; i < 60; ++i)
    {
        grenade->SetLinearVelocity(Vector3(6.0f, 0.0f, 0.0f));
        manager->Update(1.0f / 60.0f);
    }

    EXPECT_GT(grenade->GetPosition().x, 2.0f);
    EXPECT_TRUE(throwerListener.entries.empty());
    EXPECT_TRUE(grenadeListener.entries.empty());
    // Contact modifiers are still asked about an ignored pair, so a modifier must be prepared for
    // one. Listeners and event generators hear nothing of it.
    EXPECT_GT(asked, 0);
    EXPECT_EQ(generator->generated, 0);
}

TEST_F(Box2DManagerTest, OneCollisionEventGathersAFrameOfContacts)
{
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, nullptr);
    // The box's underside and the ground's top are both at y = 1, so the two touch from the start
    // without a fall.
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.5f, 0.5f, nullptr);
    CountingGenerator* generator = ENGINE_NEW CountingGenerator();
    manager->GetContactListener()->AddCollisionEventGenerator(generator);

    // Pressed onto the ground for a whole frame of ten steps.
    box->ApplyForce(Vector3(0.0f, -50.0f * box->GetMass(), 0.0f), box->GetPosition());
    manager->Update(0.1f);

    // The first solved contact creates the event and the later ones of the same frame are added to
    // it: one generated, at least five recorded. It is processed and deleted before Update
    // returns, leaving the event list empty.
    EXPECT_EQ(generator->generated, 1);
    EXPECT_GE(generator->added, 5);
    EXPECT_EQ(generator->processed, 1);
    EXPECT_EQ(generator->deleted, 1);
    EXPECT_TRUE(manager->GetContactListener()->GetEvents().empty());
}

TEST_F(Box2DManagerTest, HandlerDestroyingABodyGetsItsEndReportsAtOnce)
{
    RecordingListener& groundListener = Listener();
    RecordingListener& boxListener = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &groundListener);
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.95f, 1.0f, &boxListener);
    b2Fixture* boxFixture = box->GetBody()->GetFixtureList();

    bool destroyed = false;
    size_t groundEntriesAfterDestroy = 0;
    groundListener.onReport = [&](const ContactReport& report) {
        // This handler is entered again while DestroyBody runs, because the end report is
        // delivered inside that call. The flag is therefore set before the body is destroyed, and
        // the entries are counted only after the call returns.
        if (report.kind == ContactBegin && !destroyed)
        {
            destroyed = true;
            box->DestroyBody();
            groundEntriesAfterDestroy = groundListener.entries.size();
        }
    };
    manager->Update(1.0f / 60.0f);

    ASSERT_TRUE(destroyed);
    EXPECT_EQ(box->GetBody(), nullptr);
    // The end of the contact reached the ground before DestroyBody returned, with the
    // destroyed fixture no longer named.
    ASSERT_GE(groundEntriesAfterDestroy, 2u);
    EXPECT_EQ(groundListener.Count(ContactEnd), 1);
    EXPECT_EQ(groundListener.entries[groundEntriesAfterDestroy - 1].kind, ContactEnd);
    EXPECT_EQ(groundListener.entries[groundEntriesAfterDestroy - 1].otherFixture, nullptr);
    // Every report reached its object once: both sides got the begin, the pre-solves of
    // the frame's two steps and the end.
    for (RecordingListener* listener : {&groundListener, &boxListener})
    {
        // The frame's two steps were over before delivery began, so reports queued by then still
        // arrive after the body is gone. That gives each side two pre-solves, although the body
        // was destroyed during the first begin report.
        EXPECT_EQ(listener->Count(ContactBegin), 1);
        EXPECT_EQ(listener->Count(ContactPreSolve), 2);
        EXPECT_EQ(listener->Count(ContactEnd), 1);
    }
    // The old fixture pointer is only compared here. The fixture was freed with its body and must
    // not be read through.
    for (const RecordingListener::Entry& e : boxListener.entries)
        EXPECT_TRUE(e.kind != ContactEnd || e.thisFixture == nullptr || e.thisFixture == boxFixture);
    EXPECT_TRUE(manager->GetContactListener()->GetReports().empty());

    // A further frame must not bring the contact back, as the body that made it no longer exists.
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(groundListener.Count(ContactBegin), 1);
}

TEST_F(Box2DManagerTest, ReportsOfADeletedControllerAreDropped)
{
    RecordingListener& groundListener = Listener();
    RecordingListener& boxListener = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &groundListener);
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.95f, 1.0f, &boxListener);

    // The ground's first report deletes the box's controller (its body goes with it).
    bool deleted = false;
    size_t boxEntriesWhenDeleted = 0;
    groundListener.onReport = [&](const ContactReport&) {
        if (deleted)
            return;
        // Set first, because deleting the controller delivers the end report to this same handler
        // before the reset returns. Without it the nested call would record the entry count again
        // and search for the controller a second time.
        deleted = true;
        boxEntriesWhenDeleted = boxListener.entries.size();
        // Resetting the pointer deletes the controller but keeps the vector's size, so the loop
        // over the vector remains valid.
        for (auto& owned : controllers)
            if (owned.get() == box)
                owned.reset();
    };
    manager->Update(1.0f / 60.0f);

    ASSERT_TRUE(deleted);
    EXPECT_EQ(world->GetBodyCount(), 1);
    // The box's listener heard nothing after its controller went, the ground heard the end.
    EXPECT_EQ(boxListener.entries.size(), boxEntriesWhenDeleted);
    EXPECT_EQ(groundListener.Count(ContactEnd), 1);
    EXPECT_TRUE(manager->GetContactListener()->GetReports().empty());
}

TEST_F(Box2DManagerTest, RayCasts)
{
    Box2DController* solid = Box("b2_staticBody", 0.0f, 0.0f, 1.0f, nullptr);
    Box("b2_staticBody", -3.0f, 0.0f, 1.0f, nullptr, ", sensor = true");
    b2Fixture* solidFixture = solid->GetBody()->GetFixtureList();

    RecordingRay same;
    // A ray of length 0 and one of 0.0005 are both too short to be cast. Both start inside the
    // solid box with inside hits asked for, so an empty list can only mean that the cast was
    // skipped.
    manager->RayCast(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), &same, 17, true);
    manager->RayCast(Vector2(0.0f, 0.0f), Vector2(0.0005f, 0.0f), &same, 17, true);
    EXPECT_TRUE(same.hits.empty());

    // Starting inside: reported at fraction 0 with no normal when asked for.
    RecordingRay inside;
    manager->RayCast(Vector2(0.0f, 0.0f), Vector2(5.0f, 0.0f), &inside, 17, true);
    ASSERT_EQ(inside.hits.size(), 1u);
    EXPECT_EQ(inside.hits[0].fixture, solidFixture);
    EXPECT_EQ(inside.hits[0].fraction, 0.0f);
    EXPECT_EQ(inside.hits[0].normal.x, 0.0f);
    EXPECT_EQ(inside.hits[0].normal.y, 0.0f);

    // Through the sensor (skipped) into the solid box.
    RecordingRay across;
    // The sensor spans x -4 to -2 and is crossed first, but must not appear in the hits. The solid
    // box's left face is at x = -1 and its normal points back along the ray; the slack of 0.02
    // leaves room for the polygon's skin.
    manager->RayCast(Vector2(-6.0f, 0.0f), Vector2(0.0f, 0.0f), &across, 17, false);
    ASSERT_EQ(across.hits.size(), 1u);
    EXPECT_EQ(across.hits[0].fixture, solidFixture);
    EXPECT_NEAR(across.hits[0].point.x, -1.0f, 0.02f);
    EXPECT_NEAR(across.hits[0].normal.x, -1.0f, 1e-5f);
}

TEST_F(Box2DManagerTest, ShutdownLeavesNothingAndInitLoadsTheFilters)
{
    EXPECT_EQ(manager->GetCollisionFilter("Player").categoryBits, 0x0001);
    EXPECT_NE(manager->GetDebugRenderTask(), nullptr);
    EXPECT_EQ(world->GetGravity().y, 0.0f);
    // Automatic clearing has to be off, because a frame may be several steps and an applied force
    // must last through them; the manager clears the forces itself after the frame.
    EXPECT_FALSE(world->GetAutoClearForces());
    EXPECT_TRUE(world->GetContinuousPhysics());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The controllers own bodies in the world, so they go before it is shut down.
    controllers.clear();
    manager->Shutdown();
    EXPECT_EQ(manager->GetWorld(), nullptr);
    EXPECT_EQ(manager->GetContactListener(), nullptr);
    EXPECT_EQ(manager->GetDebugRenderTask(), nullptr);
    manager->Update(1.0f / 60.0f); // no world: nothing happens
    manager->Init();
    // The fixture's pointer still refers to the world that Shutdown removed, so it is replaced
    // once Init has made a new one.
    world = manager->GetWorld();
    EXPECT_NE(world, nullptr);
}

TEST_F(Box2DManagerTest, NothingReachesTheLibraryWithoutACurrentAllocator)
{
    Box2DController* body = Box("b2_dynamicBody", 0.0f, 0.0f, 0.5f, nullptr);
    body->SetLinearVelocity(Vector3(1.0f, 0.0f, 0.0f));
    MemoryAllocator* current = GetMemoryManager().GetCurrentAllocator();
    ASSERT_NE(current, nullptr);

    // From here until the allocator is restored, the test only calls the manager and the
    // controllers and keeps the results in locals. The expectations follow after the restore, so
    // none of them runs while there is no current allocator.
    GetMemoryManager().SetCurrentAllocator(nullptr);
    manager->Update(1.0f / 60.0f);
    const float x = body->GetPosition().x;
    Box2DController stray(nullptr, nullptr);
    b2BodyDef definition;
    stray.CreateBody(definition);
    const b2Body* strayBody = stray.GetBody();
    // Controllers and world are also taken down without an allocator, which has to work: freeing
    // must not depend on the current one. The Init after it is refused and leaves the manager
    // without a world.
    controllers.clear();
    manager->Shutdown();
    manager->Init();
    const b2World* rebuilt = manager->GetWorld();
    GetMemoryManager().SetCurrentAllocator(current);

    // The body had a speed of 1 and would have moved 1/60 in a stepped frame, so exactly 0 shows
    // that the step was refused. The three log messages belong to Update, CreateBody and Init in
    // that order.
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(strayBody, nullptr);
    EXPECT_EQ(rebuilt, nullptr);
    EXPECT_TRUE(ErrorLogHas("No current allocator: the physics world is not stepped"));
    EXPECT_TRUE(ErrorLogHas("No current allocator: the physics world cannot be changed"));
    EXPECT_TRUE(ErrorLogHas("No current allocator: the physics world is not created"));
    manager->Init();
    EXPECT_NE(manager->GetWorld(), nullptr);
}

TEST_F(Box2DManagerTest, EventThatDestroysABodyIsProcessedOnce)
{
    RecordingListener& groundListener = Listener();
    RecordingListener& boxListener = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &groundListener);
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.5f, 0.5f, &boxListener);

    struct DestroyingEvent : public CollisionEvent
    {
        void AddContact(b2Contact*, const b2ContactImpulse*, bool) override {}
        // The body is destroyed while the manager is still working through its events, so the
        // destruction delivers end reports from inside this call. The event must not be taken up a
        // second time because of that.
        void Process() override
        {
            ++*processed;
            victim->DestroyBody();
        }
        Box2DController* victim;
        int* processed;
    };
    struct Generator : public CollisionEventGenerator
    {
        CollisionEvent* GenerateEvent(b2Contact*, const b2ContactImpulse*) override
        {
            DestroyingEvent* event = ENGINE_NEW DestroyingEvent();
            // Neither struct gives its pointers a default, so they have to be filled in before the
            // event is handed over; Process uses both without a check.
            event->victim = victim;
            event->processed = processed;
            return event;
        }
        Box2DController* victim;
        int* processed;
    };
    int processed = 0;
    Generator* generator = ENGINE_NEW Generator();
    generator->victim = box;
    generator->processed = &processed;
    manager->GetContactListener()->AddCollisionEventGenerator(generator);

    box->ApplyForce(Vector3(0.0f, -50.0f * box->GetMass(), 0.0f), box->GetPosition());
    manager->Update(0.1f);

    EXPECT_EQ(processed, 1);
    EXPECT_EQ(box->GetBody(), nullptr);
    // The box's controller outlives its body here, so its listener is told of the end as well,
    // once on each side.
    EXPECT_EQ(groundListener.Count(ContactEnd), 1);
    EXPECT_EQ(boxListener.Count(ContactEnd), 1);
    EXPECT_TRUE(manager->GetContactListener()->GetReports().empty());
    EXPECT_TRUE(manager->GetContactListener()->GetEvents().empty());
}

TEST_F(Box2DManagerTest, ACircleBesideAFlyingHullIsNeverPairedWithIt)
{
    // A flying hull (a grid of cells) sweeps through a raised shield's circle: the world's
    // filter drops the pair before the grid makes its cell contacts, so nothing is logged,
    // neither body is pushed and the hull still meets a box further on.
    ClearErrorLog();
    b2BodyDef hullDef;
    hullDef.type = b2_dynamicBody;
    hullDef.position.Set(-8.0f, 0.0f);
    hullDef.linearVelocity.Set(20.0f, 0.0f);
    b2Body* hull = world->CreateBody(&hullDef);
    b2RasterShape raster;
    // The grid covers 4 x 2 units to the right of and above the body's position. The hull
    // therefore starts at x -8 to -4 and y 0 to 2, level with the circle of radius 1 around (0,
    // 1).
    raster.Set(b2Vec2(2.0f, 1.0f), b2Vec2(2.0f, 1.0f), 1.0f, 4, 2);
    for (int32 y = 0; y < 2; ++y)
        for (int32 x = 0; x < 4; ++x)
            raster.SetCell(x, y, 1);
    b2FixtureDef hullFixture;
    hullFixture.shape = &raster;
    hullFixture.density = 1.0f;
    hull->CreateFixture(&hullFixture);

    b2BodyDef shieldDef;
    shieldDef.position.Set(0.0f, 1.0f);
    b2Body* shield = world->CreateBody(&shieldDef);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    b2Fixture* shieldFixture = shield->CreateFixture(&circle, 0.0f);

    b2BodyDef wallDef;
    wallDef.position.Set(12.0f, 1.0f);
    b2Body* wall = world->CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 4.0f);
    wall->CreateFixture(&box, 0.0f);

    bool pairedWithShield = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        manager->Update(1.0f / 60.0f);
        // The contact list is searched after each frame, because a contact exists only while the
        // two bounding boxes overlap. A look at the end alone would miss a pairing during the
        // passage.
        for (b2ContactEdge* edge = hull->GetContactList(); edge; edge = edge->next)
            pairedWithShield |= edge->contact->GetFixtureA() == shieldFixture ||
                                edge->contact->GetFixtureB() == shieldFixture;
        // By now 21 frames have run, 0.35 s at 20 units a second, so the hull is at x = -1 and its
        // middle at 1. An unchanged speed means the shield did not slow it.
        if (frame == 20) // the hull's middle is past the shield
        {
            EXPECT_FLOAT_EQ(20.0f, hull->GetLinearVelocity().x);
        }
    }
    EXPECT_FALSE(pairedWithShield);
    EXPECT_EQ(b2Vec2(0.0f, 1.0f), shield->GetPosition());
    // The wall's face is at 12 - 0.5 and the hull reaches 4 to the right of its position, so it
    // stops near 7.5. Unhindered it would get there in 0.78 s, well within the 60 frames.
    EXPECT_LT(hull->GetPosition().x, 12.0f - 0.5f - 4.0f + 0.1f); // stopped by the box
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Two boxes stacked on the ground under a pull, stepped at the game's frame rates: the top
// one stays where it rests. A frame that splits into whole steps with a few billionths of a
// second left over once stepped that remainder on its own, and the next frame's first step
// scaled the contacts' carried impulses by the ratio of the two steps (millions), throwing
// the top box off at hundreds of units a second.
TEST_F(Box2DManagerTest, AStackStaysAtRestAtEveryFrameRate)
{
    RecordingListener& listener = Listener();
    const float pull = -70.0f;
    float x = 0.0f;
    for (const int framesPerSecond : {15, 20, 24, 30, 48, 60})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        // The stacks of earlier frame rates stay in the world. Grounds are 10 wide and 20 apart,
        // so the stacks cannot touch each other.
        x += 20.0f;
        Box("b2_staticBody", x, -5.0f, 5.0f, &listener);
        Box2DController* lower = Box("b2_dynamicBody", x, 0.5f, 0.5f, &listener, ", density = 1");
        // The upper box has twice the density, which makes it press harder on the lower one. The
        // ground's top is at y = 0, so centres at 0.5 and 1.5 start the stack in contact.
        Box2DController* upper = Box("b2_dynamicBody", x, 1.5f, 0.5f, &listener, ", density = 2");
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        const auto frame = [&]() {
            // The world has no gravity and forces are cleared after a frame, so the pull has to be
            // applied again before each update. Scaling it by the mass gives both boxes the same
            // acceleration of -70.
            for (Box2DController* body : {lower, upper})
                body->ApplyForce(Vector3(0.0f, body->GetMass() * pull, 0.0f), body->GetPosition());
            manager->Update(dt);
        };
        // One second to settle before the resting height is taken; the two seconds that follow are
        // measured against it. Drift and speed are tracked as maxima over the frames, so a single
        // jolt is caught even if the box comes back to rest.
        for (int i = 0; i < framesPerSecond; ++i)
            frame();
        const float rest = upper->GetPosition().y;
        float farthest = 0.0f;
        float fastest = 0.0f;
        for (int i = 0; i < 2 * framesPerSecond; ++i)
        {
            frame();
            farthest = std::max(farthest, std::fabs(upper->GetPosition().y - rest));
            fastest = std::max(fastest, std::fabs(upper->GetLinearVelocity().y));
        }
        EXPECT_NEAR(1.5f, rest, 0.05f);
        EXPECT_LT(farthest, 0.02f);
        EXPECT_LT(fastest, 0.5f);
    }
}

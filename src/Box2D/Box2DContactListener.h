#pragma once
// Turns every contact callback of the world into two queued reports (one per side) and
// delivers them after the frame's last step, so that no game code runs inside a step. It also
// runs the registered contact modifiers and collision event generators.

#include "Box2D/CollisionEvent.h"
#include "Box2D/ContactReport.h"
#include "Core/STL/STLTypes.h"

#include <box2d/b2_world_callbacks.h>

class PhysicsController;

struct CollisionEventEntry
{
    PhysicsController* controllerA;
    PhysicsController* controllerB;
    CollisionEvent* event;
};

class Box2DContactListener : public b2ContactListener
{
public:
    Box2DContactListener() {}
    // Deletes the generators, the modifiers, and any report or event still queued.
    ~Box2DContactListener() override;

    Box2DContactListener(const Box2DContactListener&) = delete;
    Box2DContactListener& operator=(const Box2DContactListener&) = delete;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // The listener owns what it is given; null is ignored.
    void AddCollisionEventGenerator(CollisionEventGenerator* generator);
    void AddContactModifier(ContactModifier* modifier);

    // Delivers every queued report to its controller's contact listener in arrival order,
    // including reports queued during the delivery, then frees them, processes the frame's
    // collision events and deletes them. A call made while a delivery runs (a handler that
    // destroys a body) delivers what is still pending and leaves the freeing and the events
    // to the outermost call.
    void DispatchReports();

    // Queued reports must never reach freed objects: a fixture the world destroys is removed
    // from the reports that name it, and a controller that goes away is removed as well
    // (reports delivered to it are dropped, reports naming it as the other side lose it).
    void ForgetFixture(b2Fixture* fixture);
    void ForgetController(PhysicsController* controller);

    const Vector<ContactReport*>& GetReports() const { return m_reports; }
    const Vector<CollisionEventEntry>& GetEvents() const { return m_events; }
    const Vector<CollisionEventGenerator*>& GetGenerators() const { return m_generators; }
    const Vector<ContactModifier*>& GetModifiers() const { return m_modifiers; }

private:
    void QueueReport(b2Contact* contact, int32_t kind, const b2ContactImpulse* impulse);
    void UpdateCollisionEvents(b2Contact* contact, const b2ContactImpulse* impulse);
    void DeliverPending();
    void FreeReports();

    Vector<ContactReport*> m_reports;
    Vector<CollisionEventGenerator*> m_generators;
    Vector<CollisionEventEntry> m_events;
    Vector<ContactModifier*> m_modifiers;
    // The next report to deliver, shared by nested deliveries.
    size_t m_nextReport = 0;
    int m_dispatchDepth = 0;
};

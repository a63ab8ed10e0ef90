/*
 * Contact callbacks go through QueueReport, which reads the fixtures, controllers and manifold
 * while the contact exists and appends a mirrored pair of reports to m_reports. PostSolve also
 * gathers solved contacts into m_events by controller pair. DispatchReports walks the queue
 * through DeliverPending, whose cursor m_nextReport is shared with nested calls. The outermost
 * call, known by m_dispatchDepth, frees the reports and processes the events. Reports and events
 * hold bare pointers, so ForgetFixture and ForgetController have to run before a later delivery
 * could reach something destroyed.
 */
#include "Box2D/Box2DContactListener.h"

#include "Box2D/Box2DController.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace
{
PhysicsController* ControllerOf(b2Fixture* fixture)
{
    // The pointer must have been stored as a PhysicsController*, since this cast adjusts nothing.
    // A body that carries no pointer gives null.
    return reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
}

bool Ignores(PhysicsController* a, PhysicsController* b)
{
    // Other kinds of controller fail the cast and ignore nobody. The null test keeps an unset
    // ignored controller from matching a body that has no controller, where b is null.
    Box2DController* controller = dynamic_cast<Box2DController*>(a);
    return controller && controller->GetIgnoredController() && controller->GetIgnoredController() == b;
}

bool HasCollisionResponseDisabled(b2Fixture* fixture)
{
    // The bits above the low 16 are the flag: 0x10005 is id 5 with the response disabled, 0x0005
    // is id 5 without.
    return (fixture->GetUserData().pointer >> 16) != 0;
}
} // namespace

Box2DContactListener::~Box2DContactListener()
{
    FreeReports();
    for (CollisionEventEntry& entry : m_events)
        delete entry.event;
    m_events.clear();
    DeleteAllAndClear(m_generators);
    DeleteAllAndClear(m_modifiers);
}

void Box2DContactListener::AddCollisionEventGenerator(CollisionEventGenerator* generator)
{
    if (generator)
        m_generators.push_back(generator);
}

void Box2DContactListener::AddContactModifier(ContactModifier* modifier)
{
    if (modifier)
        m_modifiers.push_back(modifier);
}

void Box2DContactListener::BeginContact(b2Contact* contact)
{
    QueueReport(contact, ContactBegin, nullptr);
}

void Box2DContactListener::EndContact(b2Contact* contact)
{
    QueueReport(contact, ContactEnd, nullptr);
}

void Box2DContactListener::PreSolve(b2Contact* contact, const b2Manifold*)
{
    bool refused = false;
    // The loop does not stop at a refusal, so later modifiers still see the contact. A refused
    // contact queues no pre-solve report.
    for (ContactModifier* modifier : m_modifiers)
    {
        if (!modifier->ModifyContact(contact))
        {
            // The library enables a contact again at each update, so a refusal lasts one step and
            // has to be repeated in the next.
            contact->SetEnabled(false);
            refused = true;
        }
    }
    if (refused)
        return;

    QueueReport(contact, ContactPreSolve, nullptr);
    // Such fixtures report their contacts but never push.
    if (HasCollisionResponseDisabled(contact->GetFixtureA()) || HasCollisionResponseDisabled(contact->GetFixtureB()))
        contact->SetEnabled(false);
}

void Box2DContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    QueueReport(contact, ContactPostSolve, impulse);
    // The library calls PostSolve for contacts it solved, so one disabled in PreSolve adds nothing
    // to the collision events.
    UpdateCollisionEvents(contact, impulse);
}

void Box2DContactListener::QueueReport(b2Contact* contact, int32_t kind, const b2ContactImpulse* impulse)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    PhysicsController* a = ControllerOf(fixtureA);
    PhysicsController* b = ControllerOf(fixtureB);
    // Tested both ways, because either side may name the other. An ignored pair is disabled and
    // queues no report for either side.
    if ((a && Ignores(a, b)) || (b && Ignores(b, a)))
    {
        contact->SetEnabled(false);
        return;
    }

    ContactReport* reportA = ENGINE_NEW ContactReport;
    ContactReport* reportB = ENGINE_NEW ContactReport;
    // Both sides are queued or neither; deleting the null one does nothing.
    if (!reportA || !reportB)
    {
        delete reportA;
        delete reportB;
        return;
    }

    reportA->kind = kind;
    reportA->thisController = a;
    reportA->thisFixture = fixtureA;
    reportA->thisCellX = contact->GetCellA().x;
    reportA->thisCellY = contact->GetCellA().y;
    reportA->otherController = b;
    reportA->otherFixture = fixtureB;
    reportA->otherCellX = contact->GetCellB().x;
    reportA->otherCellY = contact->GetCellB().y;

    reportB->kind = kind;
    reportB->thisController = b;
    reportB->thisFixture = fixtureB;
    reportB->thisCellX = contact->GetCellB().x;
    reportB->thisCellY = contact->GetCellB().y;
    reportB->otherController = a;
    reportB->otherFixture = fixtureA;
    reportB->otherCellX = contact->GetCellA().x;
    reportB->otherCellY = contact->GetCellA().y;

    if (impulse)
    {
        for (int i = 0; i < 2; ++i)
        {
            reportA->impulses[i] = impulse->normalImpulses[i];
            reportB->impulses[i] = impulse->normalImpulses[i];
        }
    }

    const b2Manifold* manifold = contact->GetManifold();
    const int32_t pointCount = manifold->pointCount;
    // A sensor contact, or one whose shapes have come apart, has no points, so no normal or points
    // are written to its reports.
    if (pointCount > 0)
    {
        b2WorldManifold worldManifold;
        worldManifold.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                                 fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
        // The library's normal points from A to B. Negating it for B makes each report's normal
        // point from its own side to the other.
        reportA->normal = worldManifold.normal;
        reportB->normal = -worldManifold.normal;
        for (int32_t i = 0; i < pointCount && i < 2; ++i)
        {
            reportA->points[i] = worldManifold.points[i];
            reportB->points[i] = worldManifold.points[i];
        }
    }
    reportA->pointCount = pointCount;
    reportB->pointCount = pointCount;

    m_reports.push_back(reportA);
    m_reports.push_back(reportB);
}

void Box2DContactListener::UpdateCollisionEvents(b2Contact* contact, const b2ContactImpulse* impulse)
{
    PhysicsController* a = ControllerOf(contact->GetFixtureA());
    PhysicsController* b = ControllerOf(contact->GetFixtureB());
    for (CollisionEventEntry& entry : m_events)
    {
        if (entry.controllerA == a && entry.controllerB == b)
        {
            entry.event->AddContact(contact, impulse, false);
            return;
        }
        // The same pair in the other order belongs to the same event; the true flag tells the
        // event that the sides are swapped.
        if (entry.controllerA == b && entry.controllerB == a)
        {
            entry.event->AddContact(contact, impulse, true);
            return;
        }
    }

    for (CollisionEventGenerator* generator : m_generators)
    {
        // The first generator that returns an event claims the pair and later ones are not asked.
        // Further contacts of the pair go to AddContact above.
        if (CollisionEvent* event = generator->GenerateEvent(contact, impulse))
        {
            m_events.push_back({a, b, event});
            return;
        }
    }
}

void Box2DContactListener::DeliverPending()
{
    // The count and the cursor are re-read on every round: handlers may queue more reports,
    // and a nested delivery may move the cursor on.
    while (m_nextReport < m_reports.size())
    {
        // The cursor moves before the handler runs, so no report is delivered twice. If the
        // handler of report 0 of 3 starts a nested delivery, that one delivers 1 and 2, and this
        // loop then finds the cursor at 3 and ends.
        ContactReport* report = m_reports[m_nextReport++];
        if (!report->thisController)
            continue;
        ObjectContactListener* listener = report->thisController->GetContactListener();
        if (!listener)
            continue;
        switch (report->kind)
        {
        case ContactBegin:
            listener->OnContactBegin(*report);
            break;
        case ContactEnd:
            listener->OnContactEnd(*report);
            break;
        case ContactPreSolve:
            listener->OnContactPreSolve(*report);
            break;
        case ContactPostSolve:
            listener->OnContactPostSolve(*report);
            break;
        default:
            break;
        }
    }
}

void Box2DContactListener::FreeReports()
{
    for (ContactReport* report : m_reports)
        delete report;
    m_reports.clear();
    // The cursor must go back with the list: left at 4, it would skip the next four reports
    // queued.
    m_nextReport = 0;
}

void Box2DContactListener::DispatchReports()
{
    ++m_dispatchDepth;
    DeliverPending();
    // A nested call must not free anything, because a handler further up the stack still holds a
    // reference to its report.
    if (m_dispatchDepth == 1)
    {
        FreeReports();
        // The depth is still 1 here, so a dispatch started from Process is nested and only
        // delivers. Indexing keeps the loop valid if m_events grows meanwhile.
        for (size_t i = 0; i < m_events.size(); ++i)
            m_events[i].event->Process();
        // Reports raised while the events acted (bodies they destroyed) are delivered too.
        DeliverPending();
        FreeReports();
        for (CollisionEventEntry& entry : m_events)
            delete entry.event;
        m_events.clear();
    }
    --m_dispatchDepth;
}

void Box2DContactListener::ForgetFixture(b2Fixture* fixture)
{
    // Delivered reports are searched too, as a handler up the stack may still be reading one.
    for (ContactReport* report : m_reports)
    {
        if (report->thisFixture == fixture)
            report->thisFixture = nullptr;
        if (report->otherFixture == fixture)
            report->otherFixture = nullptr;
    }
}

void Box2DContactListener::ForgetController(PhysicsController* controller)
{
    for (ContactReport* report : m_reports)
    {
        if (report->thisController == controller)
            report->thisController = nullptr;
        if (report->otherController == controller)
            report->otherController = nullptr;
    }
    // The event itself stays and is still processed. Clearing the key stops a new controller at
    // the same address from matching it.
    for (CollisionEventEntry& entry : m_events)
    {
        if (entry.controllerA == controller)
            entry.controllerA = nullptr;
        if (entry.controllerB == controller)
            entry.controllerB = nullptr;
    }
}

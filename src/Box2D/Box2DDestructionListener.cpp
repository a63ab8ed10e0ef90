/*
 * Finds the controller behind a dying joint or fixture through the user data pointer and notifies
 * its listener, if it has one.
 */
#include "Box2D/Box2DDestructionListener.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DController.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

void Box2DDestructionListener::SayGoodbye(b2Joint* joint)
{
    // The pointer was stored as a PhysicsController*, so it must be read back as that type before
    // the cast down.
    PhysicsController* base = reinterpret_cast<PhysicsController*>(joint->GetUserData().pointer);
    Box2DController* controller = dynamic_cast<Box2DController*>(base);
    if (controller && controller->GetDestructionListener())
        controller->GetDestructionListener()->OnJointDestroyed(joint);
}

void Box2DDestructionListener::SayGoodbye(b2Fixture* fixture)
{
    // Goes through the body, because the fixture's own user data holds an id and a flag.
    PhysicsController* base = reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
    Box2DController* controller = dynamic_cast<Box2DController*>(base);
    if (controller && controller->GetDestructionListener())
        controller->GetDestructionListener()->OnFixtureDestroyed(fixture);
    if (m_contactListener)
        m_contactListener->ForgetFixture(fixture);
}

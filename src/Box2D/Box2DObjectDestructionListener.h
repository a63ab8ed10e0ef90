#pragma once
// Told about the fixtures and joints that the world destroys together with a body.

class b2Fixture;
class b2Joint;

class Box2DObjectDestructionListener
{
public:
    virtual ~Box2DObjectDestructionListener() {}
    virtual void OnFixtureDestroyed(b2Fixture* fixture) = 0;
    virtual void OnJointDestroyed(b2Joint* joint) = 0;
};

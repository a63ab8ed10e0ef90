#pragma once
// Hears about the fixtures and joints the world destroys together with a body and passes
// the news on to the destruction listener of their controller.

#include <box2d/b2_world_callbacks.h>

class Box2DContactListener;

class Box2DDestructionListener : public b2DestructionListener
{
public:
    // The contact listener, when given, forgets each destroyed fixture so that no queued
    // report keeps pointing at it.
    explicit Box2DDestructionListener(Box2DContactListener* contactListener = nullptr)
        : m_contactListener(contactListener)
    {
    }
    ~Box2DDestructionListener() override {}

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    Box2DContactListener* m_contactListener;
};

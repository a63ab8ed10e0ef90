#pragma once
// A running physics manager for the tests, controllers built from physics tables written
// as Lua text, and a contact listener that records what it is told.

#include "TestSupport.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Core/IO/GameFileSystem.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A physics table of one body of the type with the fixture tables given (Lua text).
inline std::string OneFixture(const std::string& fixture, const char* type = "b2_dynamicBody")
{
    return std::string("{ objectType = \"") + type + "\", fixtures = { " + fixture + " } }";
}

// A dynamic box with two relative bodies: a dynamic arm 3 units to the right, joined to the
// box by a revolute joint with limits and a motor, and a static body 4 units up without a
// joint (its body type and joint type are not known).
const char* const JointedTable =
    "{ objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"box\", halfExtentX = 1, halfExtentY = 1 } },"
    "  joints = { { relativeBodyType = \"b2_dynamicBody\", relativeBodyPosition = { 3, 0 }, relativeBodyAngle = 0.25,"
    "               jointType = \"Revolute\", anchorPoint = { 12, 20 }, lowerAngle = -45, upperAngle = 90,"
    "               enableLimit = true, maxMotorTorque = 5, motorSpeed = 2, enableMotor = true },"
    "             { relativeBodyType = \"odd\", relativeBodyPosition = { 0, 4 }, relativeBodyAngle = 0,"
    "               jointType = \"weld\", anchorPoint = { 0, 0 } } } }";

struct RecordingListener : public ObjectContactListener
{
    struct Entry
    {
        int kind;
        PhysicsController* thisController;
        PhysicsController* otherController;
        b2Fixture* thisFixture;
        b2Fixture* otherFixture;
        b2Vec2 normal;
        int pointCount;
        float impulse0;
    };

    void Record(const ContactReport& r)
    {
        entries.push_back({r.kind, r.thisController, r.otherController, r.thisFixture, r.otherFixture, r.normal,
                           r.pointCount, r.impulses[0]});
        if (onReport)
            onReport(r);
    }
    void OnContactBegin(const ContactReport& r) override { Record(r); }
    void OnContactEnd(const ContactReport& r) override { Record(r); }
    void OnContactPreSolve(const ContactReport& r) override { Record(r); }
    void OnContactPostSolve(const ContactReport& r) override { Record(r); }

    int Count(int kind) const
    {
        int count = 0;
        for (const Entry& e : entries)
            count += e.kind == kind ? 1 : 0;
        return count;
    }

    std::vector<Entry> entries;
    std::function<void(const ContactReport&)> onReport;
};

class PhysicsTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Create(BringUpSet());
        OnManagersCreated();
        bringUp.Init();
        manager = Box2DManager::GetInstance();
        world = manager->GetWorld();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override
    {
        // Handlers may hold the test's locals: none runs once the test is over.
        for (RecordingListener& listener : listeners)
            listener.onReport = nullptr;
        controllers.clear();
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // What SetUp starts; tests whose objects need more managers add them here.
    virtual GameBringUp::Set BringUpSet() const { return GameBringUp::Physics(); }
    // Between the managers' creation and their start-up: a test that draws opens its window
    // here, so that the renderer starts with it.
    virtual void OnManagersCreated() {}

    // A controller loaded from the Lua text of a physics table (owned by the test).
    Box2DController* Load(const std::string& table, float x = 0.0f, float y = 0.0f, float angle = 0.0f,
                          ObjectContactListener* listener = nullptr)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(("physics = " + table).c_str()), 0) << table;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor physics;
        EXPECT_TRUE(globals.GetTable("physics", physics));
        Box2DController* controller = Adopt(ENGINE_NEW Box2DController(listener, nullptr));
        controller->Load(physics, Vector2(x, y), angle);
        return controller;
    }

    Box2DController* Adopt(PhysicsController* controller)
    {
        controllers.emplace_back(static_cast<Box2DController*>(controller));
        return static_cast<Box2DController*>(controller);
    }

    // An active box body.
    Box2DController* Box(const char* type, float x, float y, float half, ObjectContactListener* listener,
                         const std::string& extra = "")
    {
        const std::string table = std::string("{ objectType = \"") + type +
                                  "\", fixtures = { { shapeType = \"box\", halfExtentX = " + std::to_string(half) +
                                  ", halfExtentY = " + std::to_string(half) + extra + " } } }";
        Box2DController* controller = Load(table, x, y, 0.0f, listener);
        controller->AddToWorld();
        return controller;
    }

    // A listener that outlives every controller of the test.
    RecordingListener& Listener()
    {
        listeners.emplace_back();
        return listeners.back();
    }

    static int FixtureCount(b2Body* body)
    {
        int count = 0;
        for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext())
            ++count;
        return count;
    }

    Box2DManager* manager = nullptr;
    b2World* world = nullptr;
    std::deque<RecordingListener> listeners;
    std::vector<std::unique_ptr<Box2DController>> controllers;
};

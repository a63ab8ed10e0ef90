/*
 * Builds Box2D scenes out of unit-cell grids and boxes, steps them at a fixed rate and exposes the
 * contacts, each tied to a cell on either side. RasterWorld registers its ContactRecorder in the
 * constructor, so begin and end events pile up during Step, while Cells reads the world's live
 * contact list instead. A test adds fixtures, steps, then compares the two views.
 */
#pragma once
// A small world for the raster tests: a static island of unit cells and helpers to add
// bodies, step, and read the raster contacts.

#include "Box2D/b2RasterShape.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ContactRecorder : public b2ContactListener
{
    struct Event
    {
        bool begin;
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
        // Cells and fixtures are stored by themselves because Box2D may destroy the contact after
        // EndContact.
        b2RasterCell cellA;
        b2RasterCell cellB;
    };

    void BeginContact(b2Contact* contact) override { Record(true, contact); }
    void EndContact(b2Contact* contact) override { Record(false, contact); }
    void Record(bool begin, b2Contact* contact)
    {
        events.push_back({begin, contact->GetFixtureA(), contact->GetFixtureB(), contact->GetCellA(), contact->GetCellB()});
    }
    // Counts over the whole recording; clear events first to measure one phase.
    int Count(bool begin) const
    {
        int count = 0;
        for (const Event& e : events)
            count += e.begin == begin ? 1 : 0;
        return count;
    }

    std::vector<Event> events;
};

class RasterWorld
{
public:
    RasterWorld() : world(b2Vec2(0.0f, -10.0f)) { world.SetContactListener(&recorder); }

    // A raster body whose cells (cols x rows of size 1) have their minimum corner at `corner`.
    b2Fixture* AddRaster(b2BodyType type, const b2Vec2& corner, int32 cols, int32 rows, uint8 fill,
                         bool bullet = false)
    {
        b2BodyDef def;
        def.type = type;
        def.position = corner;
        def.bullet = bullet;
        b2Body* body = world.CreateBody(&def);
        b2RasterShape raster;
        // The body sits at the corner, so the grid is shifted by half its size: 4 x 2 cells pass
        // (2, 1) twice and span 0..4 by 0..2.
        raster.Set(b2Vec2(0.5f * cols, 0.5f * rows), b2Vec2(0.5f * cols, 0.5f * rows), 1.0f, cols, rows);
        for (int32 y = 0; y < rows; ++y)
            for (int32 x = 0; x < cols; ++x)
                raster.SetCell(x, y, fill);
        b2FixtureDef fixture;
        fixture.shape = &raster;
        fixture.density = 1.0f;
        // CreateFixture clones the local shape, so later cell changes must go through
        // Raster(fixture).
        return body->CreateFixture(&fixture);
    }

    b2Fixture* AddBox(const b2Vec2& centre, float halfSize, uint8 rasterMask = 0x19, bool sensor = false,
                      b2BodyType type = b2_dynamicBody)
    {
        b2BodyDef def;
        def.type = type;
        def.position = centre;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(halfSize, halfSize);
        box.m_rasterMask = rasterMask;
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.isSensor = sensor;
        return body->CreateFixture(&fixture);
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Step(1.0f / 60.0f, 6, 2);
    }

    // The cast is unchecked: pass a fixture made by AddRaster.
    static b2RasterShape* Raster(b2Fixture* fixture) { return static_cast<b2RasterShape*>(fixture->GetShape()); }

    // The cells (of fixture A) of the contacts between two fixtures, in any order.
    std::vector<std::pair<int32, int32>> Cells(b2Fixture* a, b2Fixture* b, bool touchingOnly = false)
    {
        std::vector<std::pair<int32, int32>> cells;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        {
            // Box2D may order the fixtures either way, so both are matched.
            const bool pair = (c->GetFixtureA() == a && c->GetFixtureB() == b) ||
                              (c->GetFixtureA() == b && c->GetFixtureB() == a);
            if (pair && (!touchingOnly || c->IsTouching()))
                cells.push_back({c->GetCellA().x, c->GetCellA().y});
        }
        // Sorting removes the dependence on contact list order; duplicates stay.
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // Declared before world so that it is destroyed after it, as world keeps a pointer to it.
    ContactRecorder recorder;
    b2World world;
};

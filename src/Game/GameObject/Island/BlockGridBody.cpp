/*
 * Keeps the single raster fixture of a grid's Box2D body in step with the grid's cells and hands
 * the body its mass. The three raster writers begin with FindRasterShape, which walks from
 * controller to body to fixture to shape and gives null at the first link that fails. They write
 * the cell flags first and then go through the grid's UpdateBodyMass, never straight to
 * ApplyMassSum.
 */
#include "Game/GameObject/Island/BlockGridBody.h"

#include "Box2D/Box2DController.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"

#include "box2d/b2_body.h"
#include "box2d/b2_fixture.h"

#include <typeinfo>

namespace
{
// The controller as a Box2D one, or null. Grids nearly always have exactly that class,
// which the type's identity settles without the general cast (a cell write that changes
// the raster asks twice: for the shape and for the body's mass).
Box2DController* AsBox2DController(PhysicsController* controller)
{
    // The pointer must not be null: typeid on a dereferenced null pointer throws, so both callers
    // test the controller first. A class derived from Box2DController fails this exact match and
    // is found by the dynamic_cast below.
    if (typeid(*controller) == typeid(Box2DController))
        return static_cast<Box2DController*>(controller);
    return dynamic_cast<Box2DController*>(controller);
}
} // namespace

b2RasterShape* BlockGridBody::FindRasterShape(bool report) const
{
    PhysicsController* controller = m_grid.GetController();
    // A grid built in code without a body has nothing to keep in step.
    if (!controller)
        return nullptr;
    Box2DController* box2d = AsBox2DController(controller);
    if (!box2d)
    {
        if (report)
            ASSERT(false, L"m_Actor must be a Box2D controller.");
        return nullptr;
    }
    b2Body* body = box2d->GetBody();
    if (!body)
    {
        if (report)
            LogError(L"Body doesn't exist on island actor.");
        return nullptr;
    }
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture)
    {
        if (report)
            LogError(L"Island body doesn't have any fixtures.");
        return nullptr;
    }
    // The writers address cells of one shape only, so a second fixture would be left with stale
    // cells; the lookup refuses such a body instead of picking one.
    if (fixture->GetNext())
    {
        if (report)
            ASSERT(false, L"Only one fixture expected on the world island");
        return nullptr;
    }
    b2Shape* shape = fixture->GetShape();
    if (!shape)
    {
        if (report)
            LogError(L"Island fixture doesn't have any shapes.");
        return nullptr;
    }
    if (shape->GetType() != b2Shape::e_raster)
    {
        if (report)
            LogError(L"Island shape must be a raster shape.");
        return nullptr;
    }
    return static_cast<b2RasterShape*>(shape);
}

void BlockGridBody::ApplyMassSum()
{
    PhysicsController* controller = m_grid.GetController();
    if (!controller)
        return;
    Box2DController* box2d = AsBox2DController(controller);
    if (!box2d)
    {
        ASSERT(false, L"m_Actor must be a Box2D controller.");
        return;
    }
    b2Body* body = box2d->GetBody();
    if (!body)
    {
        LogError(L"Body doesn't exist on island actor.");
        return;
    }
    b2MassData data;
    // The centre of mass stays at the body's origin however the blocks are spread. In Box2D a
    // rotational inertia of zero also leaves the inverse inertia zero, so off-centre forces move
    // the body but do not turn it.
    data.mass = m_grid.m_massSum;
    data.center.SetZero();
    data.I = 0.0f;
    body->SetMassData(&data);
}

void BlockGridBody::RebuildCollisionRaster()
{
    b2RasterShape* raster = FindRasterShape(true);
    if (!raster)
    {
        // The mass is still brought up to date without a raster, unlike in the two methods below,
        // which simply return.
        m_grid.UpdateBodyMass(true);
        return;
    }
    const Vector3 centre = m_grid.m_localGridCenter + m_grid.m_collisionOffset;
    const Vector3 size = m_grid.m_worldBounds.GetSize();
    // The shape takes half extents: bounds of 20 by 10 are passed as 10 by 5. This has to come
    // before the loop, which writes cells by the width and height given here.
    raster->Set(b2Vec2(centre.x, centre.y), b2Vec2(size.x * 0.5f, size.y * 0.5f), 1.0f, m_grid.m_width,
                m_grid.m_height);
    for (int32_t y = 0; y < m_grid.m_height; ++y)
        for (int32_t x = 0; x < m_grid.m_width; ++x)
            raster->SetCell(x, y, m_grid.CellAt(IntVector2(x, y)).GetRasterCellFlags());
    m_grid.UpdateBodyMass(true);
    // The broad phase keeps the fixture's old box until the body is re-entered.
    Box2DController* box2d = static_cast<Box2DController*>(m_grid.GetController());
    b2Body* body = box2d->GetBody();
    // A body that is disabled stays so; running the pair of calls on it would switch it on. Box2D
    // expects no change of the enabled state during a world step, so a rebuild belongs outside
    // one.
    if (body->IsEnabled())
    {
        body->SetEnabled(false);
        body->SetEnabled(true);
    }
}

void BlockGridBody::UpdateRasterCell(const IntVector2& coords, uint8_t flags, bool updateMass)
{
    b2RasterShape* raster = FindRasterShape(true);
    if (!raster)
        return;
    // The coordinates are passed on as they come, so the caller must name a cell inside the
    // raster.
    raster->SetCell(coords.x, coords.y, flags);
    if (updateMass)
        m_grid.UpdateBodyMass(false);
}

void BlockGridBody::RefillCollisionRaster()
{
    b2RasterShape* raster = FindRasterShape(false);
    if (!raster)
        return;
    // The loop runs over the grid's width and height without setting the raster's size, so the two
    // must already agree; after a resize RebuildCollisionRaster is the one to call.
    for (int32_t y = 0; y < m_grid.m_height; ++y)
        for (int32_t x = 0; x < m_grid.m_width; ++x)
            raster->SetCell(x, y, m_grid.CellAt(IntVector2(x, y)).GetRasterCellFlags());
    m_grid.UpdateBodyMass(false);
}

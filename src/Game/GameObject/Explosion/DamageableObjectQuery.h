#pragma once
// Collects what a blast box holds in the physics world: the block grids (each once, with
// the id of the first fixture met) and the other physical objects (each once, with the
// first fixture met and its id), both in the order the world reports them.

#include "Core/STL/STLTypes.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <typeinfo>

class BlockGridObject;
class GameObject;
class PhysicalObject;
class b2Fixture;

class DamageableObjectQuery : public b2QueryCallback
{
public:
    struct GridRecord
    {
        BlockGridObject* grid;
        int32_t fixtureId;
    };
    struct ObjectRecord
    {
        PhysicalObject* object;
        b2Fixture* fixture;
        int32_t fixtureId;
    };

    ~DamageableObjectQuery() override {}

    // Fixtures without an owning object are skipped; the query always goes on.
    bool ReportFixture(b2Fixture* fixture) override;

    const Vector<GridRecord>& GetGrids() const { return m_grids; }
    const Vector<ObjectRecord>& GetObjects() const { return m_objects; }

private:
    enum Kind
    {
        Kind_Grid,
        Kind_Object,
        Kind_Neither
    };
    struct KindRecord
    {
        const std::type_info* type;
        Kind kind;
    };
    static const int32_t MaxKinds = 8;

    // The owner as a grid or else as a physical object (either may be null).
    void Classify(GameObject* owner, BlockGridObject*& grid, PhysicalObject*& object);

    Vector<GridRecord> m_grids;
    Vector<ObjectRecord> m_objects;
    KindRecord m_kinds[MaxKinds];
    int32_t m_kindCount = 0;
};

#pragma once
// How a ship draws its blocks: two scene objects of per-type vertex batches (built blocks
// and backgrounds) whose quads are relative to the grid and follow the ship's position,
// or one stamp render object for a ship drawn from a stamp. Batches grow with the census
// of their types. The ship's operations forward here (see Airship for what each does).

#include "Game/GameObject/Island/BlockInstance.h"
#include "Render/VertexTypes.h"

#include <cstdint>

class Airship;
class Frustum;
class GameWorld;
class RenderQueue;
class ScriptTableAccessor;
class SingleStampBlockGridRenderObject;
class Vector3;
template <typename VertexType>
class BlockGridSceneObject;

class AirshipDrawing
{
public:
    using BlockBatches = BlockGridSceneObject<PosTexColorVertex>;

    explicit AirshipDrawing(Airship& ship) : m_ship(ship) {}
    AirshipDrawing(const AirshipDrawing&) = delete;
    AirshipDrawing& operator=(const AirshipDrawing&) = delete;
    ~AirshipDrawing();

    void CreateBatchObjects();
    void CreateStampRenderObject(ScriptTableAccessor& table);
    // Deletes the batch objects and lets the stamp go; the ship's destructor calls it first.
    void DeleteDrawObjects();

    // The stamp, else the background blocks, then the built blocks.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);
    // The batches of every drawn type (once), the stamp loaded at the ship's place for a
    // ship built from its file, then drawn where the ship is.
    void Initialize(GameWorld* world, const Vector3* position);
    // Both batch objects carry their quads to the ship's position.
    void FollowPosition();
    // The stamp's three block scene objects get the reservation of the batch objects.
    void ReserveStampQuads(uint8_t blockType, int32_t count);
    void ReserveQuadsForCell(BlockInstance cell);
    // Every drawn type's batch is made large enough for the ship's census.
    void ReserveCensusQuads();
    // Drops the batch objects and the stamp the ship was drawn through; the stamp given
    // (it may be null) draws the ship from now on and is held here.
    void ReplaceStamp(SingleStampBlockGridRenderObject* stamp);

    SingleStampBlockGridRenderObject* GetStampRenderObject() const { return m_stampRenderObject; }
    BlockBatches* GetForegroundBatches() const { return m_foregroundBatches; }
    BlockBatches* GetBackgroundBatches() const { return m_backgroundBatches; }

private:
    Airship& m_ship;
    BlockBatches* m_foregroundBatches = nullptr;
    BlockBatches* m_backgroundBatches = nullptr;
    SingleStampBlockGridRenderObject* m_stampRenderObject = nullptr;
};

#pragma once
// The picking pass. Every frame it moves a camera with a 2 x 2 pixel view to the world
// point under the cursor, collects the pickable render objects of the scene queue whose
// bounds contain that point, and draws them one at a time into the 2 x 2 pixels of the back
// buffer around the cursor, colour and depth writes off, counting each one's samples with
// an occlusion query. Blended objects are tried before opaque ones, later ones before
// earlier ones; the first that shows wins and its picking record is kept. When nothing
// shows in front of the scene's depth, the objects are tried again without the depth
// test, so an object hidden behind scenery can still be picked.
//
// All draws of a pass are queued, each with a query of its own, before the first result is
// read, and the results are read in drawing order: the pick is the same as when each draw
// waits for its count, but a pass waits for its drawing once. A lone candidate is drawn
// for both passes before anything is read.
//
// A render object takes part when its render-object data is a PickingInfo.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/PickingInfo.h"
#include "Render/RenderTask.h"
#include "Render/TransparentSortRenderQueue.h"

#include <cstdint>

class BackBufferRenderTarget;
class OcclusionQuery;
class OrthoCamera;
class RenderObject;

class PickingRenderTask : public RenderTask
{
public:
    // The size of the drawn region, in pixels.
    static constexpr int32_t RegionSize = 2;

    // Takes a reference on the queue (which may be null: the pass then picks nothing).
    explicit PickingRenderTask(TransparentSortRenderQueue* queue);
    ~PickingRenderTask() override;

    // Clears the record and gathers this frame's candidates under the cursor.
    void BuildQueue() override;
    // Draws the candidates until one shows.
    void Render() override;
    // The game reads what lies under the cursor every frame, drawn or not.
    bool RunsInUndrawnFrames() const override { return true; }

    // The record of the last drawn frame; all -1 when nothing was hit.
    const PickingInfo& GetPickingInfo() const { return m_pickingInfo; }

    // What BuildQueue found, for tests and measurements.
    const Vector<TransparentSortRenderQueue::Entry>& GetBlendedCandidates() const { return m_blendedCandidates; }
    const Vector<TransparentSortRenderQueue::Entry>& GetOpaqueCandidates() const { return m_opaqueCandidates; }
    // The lower left pixel of the drawn region on the back buffer (counted from the bottom
    // left).
    int32_t GetRegionX() const { return m_regionX; }
    int32_t GetRegionY() const { return m_regionY; }
    // Query results read before they were ready, since the task was made.
    uint64_t GetQueryWaitCount() const { return m_queryWaits; }
    // Occlusion queries drawn since the task was made.
    uint64_t GetQueryCount() const { return m_queriesDrawn; }

private:
    PickingRenderTask(const PickingRenderTask&) = delete;
    PickingRenderTask& operator=(const PickingRenderTask&) = delete;

    // Has at least count queries; false when they could not be made.
    bool ReserveQueries(size_t count);
    // Draws the entries from the last to the first, each counted by the next query.
    void Draw(const Vector<TransparentSortRenderQueue::Entry>& entries);
    // Keeps the record of the first object drawn from the draw `first` on, in drawing order,
    // that produced a sample; false when none did.
    bool KeepFirstHit(size_t first);

    TransparentSortRenderQueue* m_queue;
    Vector<TransparentSortRenderQueue::Entry> m_blendedCandidates;
    Vector<TransparentSortRenderQueue::Entry> m_opaqueCandidates;
    BackBufferRenderTarget* m_target = nullptr;
    OrthoCamera* m_camera = nullptr;
    // One query per draw of the frame, reused from frame to frame.
    Vector<OcclusionQuery*> m_queries;
    // The object each query of this frame counted.
    Vector<RenderObject*> m_drawn;
    PickingInfo m_pickingInfo;
    int32_t m_regionX = 0;
    int32_t m_regionY = 0;
    // The back buffer's size this frame.
    int32_t m_backBufferWidth = 0;
    int32_t m_backBufferHeight = 0;
    uint64_t m_queryWaits = 0;
    uint64_t m_queriesDrawn = 0;
};

#pragma once
// One pass of a frame: fills its queue, then draws it. The renderer runs the tasks in
// priority order.

#include "Core/RefObject.h"
#include "Engine/Window/ResizeListener.h"

class RenderTask : public RefObject, public ResizeListener
{
public:
    explicit RenderTask(bool followsWindowSize) : m_followsWindowSize(followsWindowSize) {}
    ~RenderTask() override {}

    virtual void BuildQueue() = 0;
    virtual void Render() = 0;
    void OnResize(int32_t, int32_t) override {}

    // True for a task whose result the game reads every frame (what lies under the cursor):
    // it still runs in a frame whose drawing is skipped (Renderer::SkipDrawingNextFrame).
    virtual bool RunsInUndrawnFrames() const { return false; }

    // When set, the renderer passes window resizes on to the task.
    bool FollowsWindowSize() const { return m_followsWindowSize; }
    void SetFollowsWindowSize(bool follows) { m_followsWindowSize = follows; }

private:
    bool m_followsWindowSize;
};

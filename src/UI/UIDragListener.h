#pragma once
// Hears about the drags and drops the UI manager runs. Listeners own nothing of the drag.

class UIElement;
class Vector3;

class UIDragListener
{
public:
    virtual ~UIDragListener() {}
    virtual void OnDragBegin(UIElement* /*dragged*/, const Vector3& /*mousePosition*/) {}
    virtual void OnDragMove(UIElement* /*dragged*/, const Vector3& /*mousePosition*/) {}
    // The drop event was queued, whether or not anything takes the element.
    virtual void OnDragEnd(UIElement* /*dragged*/, const Vector3& /*mousePosition*/) {}
    // A drop was accepted by taker, or by a page's HandleDrop when taker is null.
    virtual void OnDrop(UIElement* /*taker*/, UIElement* /*dragged*/, const Vector3& /*mousePosition*/) {}
};

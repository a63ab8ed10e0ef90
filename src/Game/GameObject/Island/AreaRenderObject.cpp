/*
 * Keeps pointers to a world area and a camera; rendering, cell visibility and detaching have empty
 * bodies here.
 */
#include "Game/GameObject/Island/AreaRenderObject.h"

AreaRenderObject::AreaRenderObject(WorldArea* area) : m_area(area) {}

AreaRenderObject::~AreaRenderObject() {}

void AreaRenderObject::UpdateVisibleCells(const Camera*) {}

void AreaRenderObject::DetachFromRenderer() {}

void AreaRenderObject::SetCamera(Camera* camera)
{
    m_camera = camera;
}

void AreaRenderObject::Render(GraphicsEffect*) {}

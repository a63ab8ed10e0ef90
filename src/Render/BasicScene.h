#pragma once
// A plain list of scene objects, drawn in the order added. The scene does not own them.

#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"

class BasicScene : public SceneObject
{
public:
    BasicScene() {}
    ~BasicScene() override {}

    // No duplicate check: an object added twice is drawn twice.
    void AddSceneObject(SceneObject* object) { m_objects.push_back(object); }
    // Removes the first occurrence; false when the object is not in the scene.
    bool RemoveSceneObject(SceneObject* object);
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    const Vector<SceneObject*>& GetSceneObjects() const { return m_objects; }

private:
    Vector<SceneObject*> m_objects;
};

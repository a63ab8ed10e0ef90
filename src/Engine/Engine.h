#pragma once
// The frame loop's list of components: each frame every component is updated, in the
// order it was added, with the frame timer's delta time.

#include "Core/STL/STLTypes.h"

class Component;

class Engine
{
public:
    Engine() {}
    virtual ~Engine();

    // Appends a component; null is ignored.
    void AddComponent(Component* component);
    // Moves the last entry into the component's place (the order of the others changes);
    // an absent or null component changes nothing.
    void RemoveComponent(Component* component);
    // Updates every component in order with EngineTimer's delta time.
    void Update();

    const Vector<Component*>& GetComponents() const { return m_components; }

private:
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Vector<Component*> m_components;
};

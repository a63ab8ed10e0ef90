#include "Engine/Engine.h"

#include "Core/ErrorLogFrame.h"
#include "Core/Containers/ContainerUtils.h"
#include "Engine/Component.h"
#include "Engine/Timer/EngineTimer.h"

Engine::~Engine()
{
    ASSERT(m_components.empty(), L"Some components have not been removed from the engine on destruction");
    m_components.clear();
    m_components.shrink_to_fit();
}

void Engine::AddComponent(Component* component)
{
    if (component)
        m_components.push_back(component);
}

void Engine::RemoveComponent(Component* component)
{
    if (component)
        RemoveElementUnordered(m_components, component);
}

void Engine::Update()
{
    // The error log counts a text repeated in later frames instead of writing it again.
    NoteErrorLogFrame();
    EngineTimer* timer = EngineTimer::GetInstance();
    float dt = timer ? timer->GetDeltaTime() : 0.0f;
    // Index-based: a component may add another during its update.
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->Update(dt);
}

#pragma once
// Whether GL may be called: the renderer's Init makes a context current and loads the entry
// points. Code that can run earlier, or without a window, asks first.

namespace RenderGL
{
// True between a successful Renderer::Init (a current context with loaded entry points)
// and Renderer::Shutdown.
bool IsGLAvailable();
void SetGLAvailable(bool available);
} // namespace RenderGL

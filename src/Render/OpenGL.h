#pragma once
// The OpenGL entry points, loaded by the renderer when it initialises. Nothing may call GL
// before Renderer::Init has made a context current; code that can run earlier asks
// IsGLAvailable() first.

#include <GL/glew.h>

namespace RenderGL
{
// True between a successful Renderer::Init (a current context with loaded entry points)
// and Renderer::Shutdown.
bool IsGLAvailable();
void SetGLAvailable(bool available);
} // namespace RenderGL

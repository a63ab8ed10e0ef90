/*
 * Holds the process-wide flag, false at first, for whether GL may be called.
 */
#include "Render/OpenGL.h"

namespace
{
bool s_glAvailable = false;
}

namespace RenderGL
{
bool IsGLAvailable()
{
    return s_glAvailable;
}

void SetGLAvailable(bool available)
{
    s_glAvailable = available;
}
} // namespace RenderGL

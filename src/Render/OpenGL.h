#pragma once
// The OpenGL entry points, loaded by the renderer when it initialises. Private to Render:
// only its own source files (and its own tests) include this; its headers speak in the
// engine's types and enumerations, translated to GL values where the calls are made.
// Nothing may call GL before Renderer::Init has made a context current; code that can run
// earlier asks IsGLAvailable() first.

#include "Render/GLAvailability.h"

#include <GL/glew.h>

#pragma once
// Lets tests and benchmarks look at what was drawn without calling GL themselves: read back
// pixels, clear the frame, choose the framebuffer, wait for the drawing to finish, ask the
// context what it has, and count the state changes the drawing code makes. Each call needs
// a current context (the clearing, reading and asking work before Renderer::Init too, on a
// context made by the platform alone); the counters need the renderer's loaded entry points.

#include "Render/Texture/TextureFormat.h"

#include <cstdint>

namespace RenderGL
{
namespace Test
{
// width x height pixels from (x, y) of the framebuffer being read, counted from the bottom
// left, into out: rows bottom first, packed without padding, four bytes a pixel for
// TextureFormat::RGBA or three for TextureFormat::RGB (any other format is reported and
// reads nothing).
void ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, TextureFormat format, uint8_t* out);
// Reads from the back buffer of the window's framebuffer.
void ReadFromBackBuffer();
// Clears the colour of the bound framebuffer to the colour given, and its depth as well
// when asked.
void Clear(float red, float green, float blue, float alpha, bool depth = false);
// Draws into and reads from the framebuffer of a texture render target
// (TextureRenderTarget::GetFramebuffer); 0 is the window's.
void BindFramebuffer(uint32_t framebuffer);
void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// Limits drawing and clearing to the rectangle, or (enabled false) lifts the limit.
void SetScissor(bool enabled, int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
// Returns once every command given so far has been carried out.
void Finish();
// The stencil bits of the current framebuffer.
int32_t GetStencilBits();
// The context's version string ("2.1 Mesa ..."); null when it cannot be read.
const char* GetVersion();

// From the first call after Renderer::Init on, program binds and uniform uploads are
// counted (the loaded entry points are wrapped); each call sets both counts back to zero.
void StartCountingStateCalls();
uint64_t GetProgramBindCount();
uint64_t GetUniformUploadCount();

// Uses the program, sets the vec3 uniform at location to value, or reads it back into out
// (three floats); nothing for a location of -1.
void SetUniformVector3(uint32_t program, int32_t location, const float value[3]);
void GetUniformVector3(uint32_t program, int32_t location, float out[3]);
} // namespace Test
} // namespace RenderGL

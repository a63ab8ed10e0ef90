/*
 * Wraps a handful of OpenGL calls and counts state changes by swapping GLEW's function pointers.
 * StartCountingStateCalls saves each loaded entry point in a static and puts a Count function in
 * its place, which bumps a counter and forwards the call unchanged. Since glUseProgram and its
 * like are macros over those pointers, calls made anywhere through GLEW are counted,
 * SetUniformVector3 below included. The counters are plain integers without locking, so they
 * belong to the thread that draws.
 */
#include "Render/RenderTestHooks.h"

#include "Core/Assert.h"
#include "Render/OpenGL.h"

namespace
{
uint64_t s_programBinds = 0;
uint64_t s_uniformUploads = 0;

// The real entry points, null until the first wrapping; the Count functions call through them
// without a check.
PFNGLUSEPROGRAMPROC s_useProgram = nullptr;
PFNGLUNIFORM1IPROC s_uniform1i = nullptr;
PFNGLUNIFORM1FPROC s_uniform1f = nullptr;
PFNGLUNIFORM2FVPROC s_uniform2fv = nullptr;
PFNGLUNIFORM3FVPROC s_uniform3fv = nullptr;
PFNGLUNIFORM4FVPROC s_uniform4fv = nullptr;
PFNGLUNIFORMMATRIX3FVPROC s_uniformMatrix3fv = nullptr;
PFNGLUNIFORMMATRIX4FVPROC s_uniformMatrix4fv = nullptr;

void GLAPIENTRY CountUseProgram(GLuint program)
{
    ++s_programBinds;
    s_useProgram(program);
}
void GLAPIENTRY CountUniform1i(GLint l, GLint v)
{
    ++s_uniformUploads;
    s_uniform1i(l, v);
}
void GLAPIENTRY CountUniform1f(GLint l, GLfloat v)
{
    ++s_uniformUploads;
    s_uniform1f(l, v);
}
void GLAPIENTRY CountUniform2fv(GLint l, GLsizei c, const GLfloat* v)
{
    ++s_uniformUploads;
    s_uniform2fv(l, c, v);
}
void GLAPIENTRY CountUniform3fv(GLint l, GLsizei c, const GLfloat* v)
{
    ++s_uniformUploads;
    s_uniform3fv(l, c, v);
}
void GLAPIENTRY CountUniform4fv(GLint l, GLsizei c, const GLfloat* v)
{
    ++s_uniformUploads;
    s_uniform4fv(l, c, v);
}
void GLAPIENTRY CountUniformMatrix3fv(GLint l, GLsizei c, GLboolean t, const GLfloat* v)
{
    ++s_uniformUploads;
    s_uniformMatrix3fv(l, c, t, v);
}
void GLAPIENTRY CountUniformMatrix4fv(GLint l, GLsizei c, GLboolean t, const GLfloat* v)
{
    ++s_uniformUploads;
    s_uniformMatrix4fv(l, c, t, v);
}
} // namespace

namespace RenderGL
{
namespace Test
{
void ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, TextureFormat format, uint8_t* out)
{
    const bool known = format == TextureFormat::RGBA || format == TextureFormat::RGB;
    ASSERT(known, L"Pixels are read as RGBA or RGB");
    if (!known)
        return;
    // With GL's default alignment of 4, an RGB row 3 pixels wide would take 12 bytes instead of 9
    // and overrun a tightly packed buffer. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, format == TextureFormat::RGBA ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, out);
}

void ReadFromBackBuffer()
{
    glReadBuffer(GL_BACK);
}

void Clear(float red, float green, float blue, float alpha, bool depth)
{
    glClearColor(red, green, blue, alpha);
    // glClear obeys the scissor rectangle and the write masks, and depth is cleared to whatever
    // glClearDepth last set.
    glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

void BindFramebuffer(uint32_t framebuffer)
{
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
}

void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    glViewport(x, y, width, height);
}

void SetScissor(bool enabled, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!enabled)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void Finish()
{
    glFinish();
}

int32_t GetStencilBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

const char* GetVersion()
{
    return reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

void StartCountingStateCalls()
{
    s_programBinds = 0;
    s_uniformUploads = 0;
    // Wrapped once per loading of the entry points; a new Init loads them again.
    if (!IsGLAvailable() || __glewUseProgram == CountUseProgram)
        return;
    // Each pointer is saved before its wrapper replaces it. Wrapping twice would save the wrapper
    // as the real function and make it call itself without end, which the check above prevents by
    // letting one pointer stand for all eight.
    s_useProgram = __glewUseProgram;
    __glewUseProgram = CountUseProgram;
    s_uniform1i = __glewUniform1i;
    __glewUniform1i = CountUniform1i;
    s_uniform1f = __glewUniform1f;
    __glewUniform1f = CountUniform1f;
    s_uniform2fv = __glewUniform2fv;
    __glewUniform2fv = CountUniform2fv;
    s_uniform3fv = __glewUniform3fv;
    __glewUniform3fv = CountUniform3fv;
    s_uniform4fv = __glewUniform4fv;
    __glewUniform4fv = CountUniform4fv;
    s_uniformMatrix3fv = __glewUniformMatrix3fv;
    __glewUniformMatrix3fv = CountUniformMatrix3fv;
    s_uniformMatrix4fv = __glewUniformMatrix4fv;
    __glewUniformMatrix4fv = CountUniformMatrix4fv;
}

uint64_t GetProgramBindCount()
{
    return s_programBinds;
}

uint64_t GetUniformUploadCount()
{
    return s_uniformUploads;
}

void SetUniformVector3(uint32_t program, int32_t location, const float value[3])
{
    if (location == -1)
        return;
    // glUniform3fv writes to the program in use, so the bind comes first. The program stays bound,
    // and while counting is on this adds one bind and one upload.
    glUseProgram(program);
    glUniform3fv(location, 1, value);
}

void GetUniformVector3(uint32_t program, int32_t location, float out[3])
{
    if (location != -1)
        glGetUniformfv(program, location, out);
}
} // namespace Test
} // namespace RenderGL

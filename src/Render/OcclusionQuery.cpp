/*
 * Wraps one GL query that counts samples passed. m_counting is true between Begin and End; it
 * makes a second Begin or a stray End harmless and keeps the result from being asked for while the
 * query is still open.
 */
#include "Render/OcclusionQuery.h"

#include "Core/Assert.h"
#include "Render/OpenGL.h"

OcclusionQuery::OcclusionQuery()
{
    if (!RenderGL::IsGLAvailable())
        return;
    GLuint name = 0;
    glGenQueriesARB(1, &name);
    m_name = name;
}

OcclusionQuery::~OcclusionQuery()
{
    if (m_name == 0 || !RenderGL::IsGLAvailable())
        return;
    // A query still counting is ended first, so that the target is free for the next one.
    if (m_counting)
        glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    GLuint name = m_name;
    glDeleteQueriesARB(1, &name);
}

void OcclusionQuery::Begin()
{
    if (m_name == 0 || m_counting || !RenderGL::IsGLAvailable())
        return;
    glBeginQueryARB(GL_SAMPLES_PASSED_ARB, m_name);
    m_counting = true;
}

void OcclusionQuery::End()
{
    if (!m_counting || !RenderGL::IsGLAvailable())
        return;
    glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    m_counting = false;
}

bool OcclusionQuery::IsResultAvailable() const
{
    // In these cases GetSampleCount returns 0 without waiting, so the answer is true and a caller
    // polling for the result does not loop forever.
    if (m_name == 0 || m_counting || !RenderGL::IsGLAvailable())
        return true;
    GLuint available = GL_FALSE;
    glGetQueryObjectuivARB(m_name, GL_QUERY_RESULT_AVAILABLE_ARB, &available);
    return available != GL_FALSE;
}

uint32_t OcclusionQuery::GetSampleCount() const
{
    // A query that never ended has no result to wait for.
    if (m_name == 0 || m_counting || !RenderGL::IsGLAvailable())
        return 0;
    GLuint samples = 0;
    glGetQueryObjectuivARB(m_name, GL_QUERY_RESULT_ARB, &samples);
    return samples;
}

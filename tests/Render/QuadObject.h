#pragma once
// A test object of the render queue and drawing tests that draws itself straight through
// GL (client-side arrays), apart from Render's own meshes.

#include "Core/Math/Matrix44.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/OpenGL.h"
#include "Render/RenderObject.h"

#include <vector>

// A square of side 'size' centred on its world position, drawn with the effect's position
// and texture-coordinate attributes. Records the order in which objects were drawn.
class QuadObject : public RenderObject
{
public:
    QuadObject(float x, float y, float z, float size, std::vector<int>* log = nullptr, int id = 0)
        : m_log(log), m_id(id), m_size(size)
    {
        m_world.m[12] = x;
        m_world.m[13] = y;
        m_world.m[14] = z;
    }

    void Render(GraphicsEffect* effect) override
    {
        if (m_log)
            m_log->push_back(m_id);
        if (!effect || !RenderGL::IsGLAvailable())
            return;
        const float h = m_size * 0.5f;
        const float positions[] = {-h, -h, 0.0f, h, -h, 0.0f, h, h, 0.0f, -h, h, 0.0f};
        const float texCoords[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
        GLint position = effect->GetPositionAttribute();
        GLint texCoord = effect->GetTexCoordAttribute();
        if (position != -1)
        {
            glEnableVertexAttribArray(static_cast<GLuint>(position));
            glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, 0, positions);
        }
        if (texCoord != -1)
        {
            glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
            glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        }
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        if (position != -1)
            glDisableVertexAttribArray(static_cast<GLuint>(position));
        if (texCoord != -1)
            glDisableVertexAttribArray(static_cast<GLuint>(texCoord));
    }

    Matrix44 GetWorldMatrix() override { return m_world; }

    Matrix44 m_world;

private:
    std::vector<int>* m_log;
    int m_id;
    float m_size;
};

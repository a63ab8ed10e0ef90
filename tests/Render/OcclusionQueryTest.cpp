// Occlusion queries: the samples of what is drawn between Begin and End, none for what the
// depth test rejects, and a query made without GL that counts nothing and calls nothing.

#include "RenderTestSupport.h"

#include "Render/OcclusionQuery.h"
#include "Render/OpenGL.h"

namespace
{
// A square over the whole viewport at depth z (-1 nearest, 1 farthest), with the fixed
// pipeline: only its samples matter here.
void DrawSquare(float z)
{
    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, -1.0f, z);
    glVertex3f(1.0f, -1.0f, z);
    glVertex3f(1.0f, 1.0f, z);
    glVertex3f(-1.0f, 1.0f, z);
    glEnd();
}
} // namespace

class OcclusionQueryTest : public RenderManagersTest
{
};

TEST_F(OcclusionQueryTest, CountsTheSamplesThatPassTheDepthTest)
{
    OcclusionQuery query;
    ASSERT_TRUE(query.IsValid());
    glViewport(2, 3, 4, 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);

    const struct
    {
        const char* what;
        float z;
        uint32_t samples;
    } cases[] = {
        {"in front of the cleared depth", 0.0f, 8u},
        // The depth buffer holds 1: nothing at 1 is less.
        {"at the cleared depth", 1.0f, 0u},
    };
    for (const auto& c : cases)
    {
        query.Begin();
        DrawSquare(c.z);
        query.End();
        EXPECT_EQ(c.samples, query.GetSampleCount()) << c.what;
    }
    // A second Begin while counting is ignored, and the count waits for its End.
    query.Begin();
    query.Begin();
    EXPECT_EQ(0u, query.GetSampleCount());
    DrawSquare(-0.5f);
    query.End();
    EXPECT_EQ(8u, query.GetSampleCount());

    glDepthMask(GL_TRUE);
    glViewport(0, 0, WindowSize, WindowSize);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OcclusionQueryTest, TheQueryIsDeletedWithItsObject)
{
    GLuint name = 0;
    {
        OcclusionQuery query;
        // A name becomes a query when it is first begun.
        query.Begin();
        query.End();
        EXPECT_EQ(0u, query.GetSampleCount());
        name = query.GetName();
        EXPECT_TRUE(glIsQueryARB(name));
    }
    EXPECT_FALSE(glIsQueryARB(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class OcclusionQueryWithoutGLTest : public RenderManagersTest
{
protected:
    void SetUp() override { SetUpManagers(false); }
};

TEST_F(OcclusionQueryWithoutGLTest, AQueryMadeWithoutGLCountsNothing)
{
    OcclusionQuery query;
    EXPECT_FALSE(query.IsValid());
    query.Begin();
    query.End();
    EXPECT_EQ(0u, query.GetSampleCount());
}

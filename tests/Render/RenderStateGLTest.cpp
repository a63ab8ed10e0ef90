// The drawing-state switches as GL sees them: every stencil function and operation and every
// depth comparison reaches GL as its own setting and in its own argument place, and unknown
// ones are reported and change nothing.

#include "RenderTestSupport.h"

#include "Render/OpenGL.h"
#include "Render/RenderState.h"
#include "Render/SceneRenderTask.h"

namespace
{
// Reads one integer of GL state. The value starts at 0 because a failed query writes nothing.
GLint Get(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
} // namespace

class RenderStateGLTest : public RenderManagersTest
{
};

TEST_F(RenderStateGLTest, SettingsReachGLAsTheirOwnValues)
{
    // Each setting is paired with its GL constant by name, so this table does not depend on the
    // numeric order of the enum.
    const struct
    {
        RenderState::StencilFunction function;
        GLenum gl;
    } functions[] = {
        {RenderState::Stencil_Never, GL_NEVER},       {RenderState::Stencil_Less, GL_LESS},
        {RenderState::Stencil_LessEqual, GL_LEQUAL},  {RenderState::Stencil_Greater, GL_GREATER},
        {RenderState::Stencil_GreaterEqual, GL_GEQUAL}, {RenderState::Stencil_Equal, GL_EQUAL},
        {RenderState::Stencil_NotEqual, GL_NOTEQUAL}, {RenderState::Stencil_Always, GL_ALWAYS},
    };
    for (const auto& c : functions)
    {
        // The reference 3 and the mask 0x7F differ, so swapping the two arguments would show.
        RenderState::SetStencilFunction(c.function, 3, 0x7F);
        EXPECT_EQ(Get(GL_STENCIL_FUNC), static_cast<GLint>(c.gl)) << c.function;
        EXPECT_EQ(Get(GL_STENCIL_REF), 3);
        EXPECT_EQ(Get(GL_STENCIL_VALUE_MASK), 0x7F);
    }

    // Indexed by the numeric value of StencilOperation, so the order here has to follow that enum.
    const GLenum operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT};
    const int count = RenderState::StencilOperationCount;
    // Stops the test if the enum grows or shrinks, before the loop could index past the array.
    ASSERT_EQ(count, 8);
    // Each operation in each of the three places.
    for (int i = 0; i < count; ++i)
    {
        // The three arguments always differ, so an operation in the wrong place is caught. The
        // remainder wraps the end: i = 6 sets GL_DECR_WRAP, GL_INVERT and GL_KEEP.
        RenderState::SetStencilOperations(static_cast<RenderState::StencilOperation>(i),
                                          static_cast<RenderState::StencilOperation>((i + 1) % count),
                                          static_cast<RenderState::StencilOperation>((i + 2) % count));
        EXPECT_EQ(Get(GL_STENCIL_FAIL), static_cast<GLint>(operations[i])) << i;
        EXPECT_EQ(Get(GL_STENCIL_PASS_DEPTH_FAIL), static_cast<GLint>(operations[(i + 1) % count])) << i;
        EXPECT_EQ(Get(GL_STENCIL_PASS_DEPTH_PASS), static_cast<GLint>(operations[(i + 2) % count])) << i;
    }

    RenderState::SetStencilTest(true);
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    RenderState::SetStencilTest(false);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    RenderState::SetDepthTest(true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    RenderState::SetDepthTest(false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    RenderState::SetDepthWrites(false);
    // Starts as the opposite of the expected answer, so a query that writes nothing cannot pass.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_FALSE);
    RenderState::SetDepthWrites(true);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    // This order differs from the stencil table above: equal comes before less-or-equal. It must
    // follow the values of DepthFunction, and the loop's 8 must match its length.
    const GLenum depthFunctions[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    for (int i = 0; i < 8; ++i)
    {
        RenderState::SetDepthFunction(static_cast<DepthFunction>(i));
        EXPECT_EQ(Get(GL_DEPTH_FUNC), static_cast<GLint>(depthFunctions[i])) << i;
    }

    // Neighbouring channels get different values, so a mask shifted by one place would fail.
    RenderState::SetColorMask(true, false, true, false);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[0], GL_TRUE);
    EXPECT_EQ(mask[1], GL_FALSE);
    EXPECT_EQ(mask[2], GL_TRUE);
    EXPECT_EQ(mask[3], GL_FALSE);
    RenderState::SetColorMask(true, true, true, true);
    // Valid settings must not log anything.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RenderStateGLTest, UnknownSettingsAreReportedAndChangeNothing)
{
    // Sets a known state that differs from the refused calls below, so any leak through to GL
    // would be visible.
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFF);
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Replace);

    // The eight valid functions end at 7, so 8 is the first value out of range. The reference 2
    // that comes with it must be dropped too, which leaves 1.
    RenderState::SetStencilFunction(static_cast<RenderState::StencilFunction>(8), 2, 0x0F);
    EXPECT_TRUE(ErrorLogHas("Invalid stencil function: 8")) << ReadErrorLog();
    EXPECT_EQ(Get(GL_STENCIL_FUNC), static_cast<GLint>(GL_EQUAL));
    EXPECT_EQ(Get(GL_STENCIL_REF), 1);

    RenderState::SetDepthFunction(DepthFunction::Greater);
    RenderState::SetDepthFunction(static_cast<DepthFunction>(8));
    EXPECT_TRUE(ErrorLogHas("Invalid depth function: 8")) << ReadErrorLog();
    EXPECT_EQ(Get(GL_DEPTH_FUNC), static_cast<GLint>(GL_GREATER));

    // Only the middle operation is unknown, yet the whole call is refused: the valid first and
    // last ones must not replace keep and replace. The message lists all three values as numbers.
    RenderState::SetStencilOperations(RenderState::StencilOp_Zero, static_cast<RenderState::StencilOperation>(-1),
                                      RenderState::StencilOp_Invert);
    EXPECT_TRUE(ErrorLogHas("Invalid stencil operations: 1, -1, 7")) << ReadErrorLog();
    EXPECT_EQ(Get(GL_STENCIL_FAIL), static_cast<GLint>(GL_KEEP));
    EXPECT_EQ(Get(GL_STENCIL_PASS_DEPTH_PASS), static_cast<GLint>(GL_REPLACE));
    // The bad values were stopped before reaching GL, so GL has no error of its own to report.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

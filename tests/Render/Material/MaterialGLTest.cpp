// Shaders, effects, effect parameters and materials on a GL context: building programs
// (and refusing logs with warnings), parameter binding and uploads, texture units, the
// material cache, copies and the shutdown report.

#include "../RenderTestSupport.h"

#include "Render/Material/EffectParameters/DrawingStateParameters.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/Shader.h"
#include "Render/OpenGL.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/Texture/Texture.h"

#include <algorithm>
#include <cstring>

using namespace RenderTestData;

namespace
{
const char* const ParameterVertex = "uniform mat4 uProjView;\n"
                                    "uniform mat4 uWorld;\n"
                                    "attribute vec3 aPosition;\n"
                                    "attribute vec2 aTexCoord;\n"
                                    "varying vec2 vTexCoord;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    vTexCoord = aTexCoord;\n"
                                    "    gl_Position = uProjView * (uWorld * vec4(aPosition, 1.0));\n"
                                    "}\n";
// Every uniform here takes part in the output colour. A GLSL compiler may drop an unused one, and
// its location would then be -1, which the tests reserve for names that the shaders really lack.
const char* const ParameterFragment = "uniform sampler2D uFirst;\n"
                                      "uniform sampler2D uSecond;\n"
                                      "uniform vec4 uColor;\n"
                                      "uniform float uFar;\n"
                                      "uniform float uScale;\n"
                                      "uniform bool uFlag;\n"
                                      "varying vec2 vTexCoord;\n"
                                      "void main()\n"
                                      "{\n"
                                      "    vec4 extra = vec4(uFar, uFlag ? 1.0 : 0.0, 0.0, 0.0) * uScale;\n"
                                      "    gl_FragColor = texture2D(uFirst, vTexCoord) * texture2D(uSecond, vTexCoord) * "
                                      "uColor + extra;\n"
                                      "}\n";

// An effect table of the parameter shaders with the given parameter entries.
std::string ParameterMaterial(const std::string& parameters, const std::string& extra = "")
{
    // The extra text goes straight after the positionAttrib entry, so it has to begin with a
    // comma. The parameter entries are separated by the caller; Lua accepts a trailing comma and
    // an empty list. No attribute names for texture coordinates or colour are given.
    return "effects = { { objectType = \"normal\", vertexShader = \"../Data/Materials/Test/Parameters.vert\", "
           "fragmentShader = \"../Data/Materials/Test/Parameters.frag\", blendMode = BlendMode.BlendAdditive, "
           "positionAttrib = \"aPosition\"" +
           extra + ", parameters = { " + parameters + " } } }\n";
}

float UniformFloat(GLuint program, GLint location)
{
    // Starting at -1 keeps a failed query, which leaves the variable alone, from passing as an
    // uploaded 0.
    GLfloat value = -1.0f;
    glGetUniformfv(program, location, &value);
    return value;
}

GLint UniformInt(GLuint program, GLint location)
{
    GLint value = -1;
    glGetUniformiv(program, location, &value);
    return value;
}
} // namespace

class MaterialGLTest : public RenderManagersTest
{
protected:
    void SetUp() override
    {
        RenderManagersTest::SetUp();
        WriteData("../Data/Materials/Test/Parameters.vert", ParameterVertex);
        WriteData("../Data/Materials/Test/Parameters.frag", ParameterFragment);
        WriteData("../Data/Textures/A.tga", SolidTga(2, 2, 255, 0, 0, 255));
        WriteData("../Data/Textures/B.tga", SolidTga(2, 2, 0, 255, 0, 255));
    }

    MaterialManager* Manager() { return MaterialManager::GetInstance(); }

    // The script is written first and then loaded through the manager. Since the manager caches
    // materials by name, a second Load with the same name in one test would return the first
    // material and ignore the new text, so each test uses a new name for each script.
    GraphicsMaterial* Load(const std::string& name, const std::string& text)
    {
        std::string path = "../Data/Materials/Test/" + name;
        WriteData(path, text);
        return Manager()->GetMaterial(NarrowToWide(path));
    }

    // Every message of the log that mentions the text.
    int LogMentions(const std::string& text) const
    {
        int count = 0;
        std::string log = ReadErrorLog();
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

TEST_F(MaterialGLTest, RepositoryShadersBuildCleanly)
{
    // Every vertex file of the data folder with the fragment file of the same name: a log
    // with so much as a warning would fail the game's build of the program.
    std::vector<Platform::DirectoryEntry> entries;
    ASSERT_TRUE(Platform::ListDirectory(L"../Data/Materials/Shaders", entries));
    int built = 0;
    for (const Platform::DirectoryEntry& entry : entries)
    {
        std::string name = WideToUtf8(entry.name);
        // At least one character must stand before the extension. The length test also keeps the
        // offset passed to compare from wrapping below zero.
        if (name.size() < 6 || name.compare(name.size() - 5, 5, ".vert") != 0)
            continue;
        std::string base = "../Data/Materials/Shaders/" + name.substr(0, name.size() - 5);
        // A vertex file without a fragment partner of the same name is passed over, not counted as
        // a failure.
        if (!Platform::FileExists(NarrowToWide(base + ".frag")))
            continue;
        SCOPED_TRACE(base);
        Shader* shader = Manager()->GetShader((base + ".vert").c_str(), (base + ".frag").c_str());
        ASSERT_NE(shader, nullptr);
        EXPECT_NE(shader->GetProgram(), 0u);
        GLint linked = GL_FALSE;
        glGetProgramiv(shader->GetProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // GetShader hands the caller a reference, which has to be given back or it would be
        // reported as remaining at shutdown.
        shader->RemoveReference();
        ++built;
    }
    // Without a lower bound, a folder with no matching pairs would pass without building anything.
    EXPECT_GE(built, 2);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Each case builds one program that must fail in a known stage, then looks for that stage's name
// and the compiler's own text in the log. The stages are reported in order: with neither file
// present, the vertex stage is the one named.
TEST_F(MaterialGLTest, ShaderFailuresAndWarningsAreReportedWithTheirKind)
{
    const std::string goodVertex = "void main() { gl_Position = vec4(0.0); }\n";
    const std::string goodFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    struct Case
    {
        const char* what;
        std::string vertex, fragment;
        const char* kind;
        const char* logText;
    };
    // Asking for an unknown extension with warn still compiles under GLSL and only leaves a
    // message. The first case shows that such a message alone is reported as a VertexCompileError.
    const Case cases[] = {
        {"vertex warning", "#extension GL_EXT_made_up_for_test : warn\n" + goodVertex, goodFragment,
         "VertexCompileError", "GL_EXT_made_up_for_test"},
        {"vertex error", "void main() { gl_Position = 1; }\n", goodFragment, "VertexCompileError", "error"},
        {"fragment error", goodVertex, "void main() { gl_FragColor = undefinedThing; }\n", "FragmentCompileError",
         "undefinedThing"},
        {"link error", "varying float vA;\nvoid main() { vA = 1.0; gl_Position = vec4(0.0); }\n",
         "varying float vMissing;\nvoid main() { gl_FragColor = vec4(vMissing); }\n", "ShaderLinkError", "vMissing"},
        {"missing files", "", "", "VertexCompileError", ""},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case must find its own message, not one left by the case before.
        ClearErrorLog();
        std::string vertex = "../Data/Materials/Test/S" + std::to_string(index) + ".vert";
        std::string fragment = "../Data/Materials/Test/S" + std::to_string(index) + ".frag";
        // A new number for each case gives new file names, so the manager cannot answer with a
        // shader it already holds for the same pair.
        ++index;
        if (!c.vertex.empty())
        {
            WriteData(vertex, c.vertex);
            WriteData(fragment, c.fragment);
        }
        Shader* shader = Manager()->GetShader(vertex.c_str(), fragment.c_str());
        // A failed build still returns a shader object, not null, and with it a reference to
        // release.
        ASSERT_NE(shader, nullptr);
        std::string log = ReadErrorLog();
        // The whole message is matched, so both paths, the kind and the heading of the compile
        // result have to appear in exactly this order.
        EXPECT_NE(log.find("\nError creating GL program:\n" + vertex + ",\n" + fragment + "\n\nError Type: " + c.kind +
                           "\n\nCompile result:\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.logText), std::string::npos) << log;
        shader->RemoveReference();
    }
    EXPECT_STREQ(ShaderResultToString(InvalidShaderError), "InvalidShaderError");
    // An unknown result gives an empty string and not null, and is logged with its number.
    EXPECT_STREQ(ShaderResultToString(7), "");
    EXPECT_TRUE(ErrorLogHas("Invalid error: 7"));
}

TEST_F(MaterialGLTest, SourcesAlwaysStartWithTheVersionLine)
{
    WriteData("../Data/Materials/Test/Versioned.vert", "#version 110\nvoid main() {}\n");
    // The version line is put in front without looking at the text, so a line of the file's own
    // stays behind it. The buffer belongs to the caller and is returned with FreeMemory.
    char* source = Shader::ReadSource("../Data/Materials/Test/Versioned.vert");
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source, "#version 120\n#version 110\nvoid main() {}\n");
    FreeMemory(source);
    // An absent file gives just the version line, not null, so callers get a string that can be
    // compiled and freed in the same way.
    char* empty = Shader::ReadSource("../Data/Materials/Test/Absent.vert");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "#version 120\n");
    FreeMemory(empty);
}

TEST_F(MaterialGLTest, EffectBuildsItsParametersAndTextureUnits)
{
    // The table mixes valid entries with faulty ones on purpose: a string for a bool, uniforms the
    // shader lacks, an entry that is no table and an unknown type. A faulty entry must be logged
    // without stopping those after it.
    GraphicsMaterial* material =
        Load("Params.lua", ParameterMaterial("{ objectType = \"texture\", name = \"uFirst\", const = false, value = "
                                             "\"../Data/Textures/A.tga\" },"
                                             "{ objectType = \"float\", name = \"uScale\", const = true, value = 0.5 },"
                                             "{ objectType = \"texture\", name = \"uSecond\", const = false, value = "
                                             "\"../Data/Textures/B.tga\" },"
                                             "{ objectType = \"vec4\", name = \"uColor\", const = true, value = {1, 2, 3, 4} },"
                                             "{ objectType = \"bool\", name = \"uFlag\", const = false, value = \"yes\" },"
                                             "{ objectType = \"float\", name = \"uMissing\", const = false, value = 1 },"
                                             "{ objectType = \"float\", name = \"uOptional\", const = false, optional = "
                                             "true, value = 1 },"
                                             "{ objectType = \"farDist\", name = \"uFar\", const = false },"
                                             "\"not a table\","
                                             "{ objectType = \"noSuchType\", name = \"uFar\", const = false },"
                                             "{ objectType = \"projViewMatrix\", name = \"uProjView\", const = true },"
                                             "{ objectType = \"worldMatrix\", name = \"uWorld\", const = false },"));
    ASSERT_EQ(material->GetEffects().size(), 1u);
    GraphicsEffect* effect = material->GetEffects()[0];
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetShader(), nullptr);
    const GLuint program = effect->GetShader()->GetProgram();

    EXPECT_TRUE(ErrorLogHas("Error getting bool"));
    EXPECT_TRUE(ErrorLogHas("Could not find parameter: uMissing"));
    // uOptional is missing from the shader just like uMissing, but its optional flag keeps the log
    // quiet.
    EXPECT_FALSE(ErrorLogHas("Could not find parameter: uOptional"));
    EXPECT_TRUE(ErrorLogHas("Error getting effect parameter table"));
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: noSuchType not found"));
    EXPECT_TRUE(ErrorLogHas("Error creating parameter"));

    // Of the twelve entries, the string and the unknown type are dropped. The three with const =
    // true (uScale, uColor, uProjView) land in the first list and the other seven in the
    // per-object list, including the two whose uniform does not exist.
    EXPECT_EQ(effect->GetEffectParameters().size(), 3u);
    EXPECT_EQ(effect->GetPerObjectParameters().size(), 7u);
    EXPECT_NE(effect->GetPositionAttribute(), -1);
    EXPECT_EQ(effect->GetTexCoordAttribute(), -1);
    EXPECT_EQ(effect->GetColorAttribute(), -1);

    TextureParameter* first = effect->GetParameter<TextureParameter>("uFirst");
    TextureParameter* second = effect->GetParameter<TextureParameter>("uSecond");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Texture units are handed out in the order of the texture entries alone. uSecond is the third
    // entry of the table, but the float before it takes no unit, so it gets unit 1.
    EXPECT_EQ(first->GetTextureUnit(), 0);
    EXPECT_EQ(second->GetTextureUnit(), 1);
    // Only per-object parameters are found, and only of the class asked for.
    EXPECT_EQ(effect->GetParameter<Vec4Parameter>("uColor"), nullptr);
    // uFirst exists but is a texture, so asking for a float gives null. uMiss is only the
    // beginning of uMissing, and names must match as a whole.
    EXPECT_EQ(effect->GetParameter<FloatParameter>("uFirst"), nullptr);
    EXPECT_EQ(effect->GetParameter<FloatParameter>("uMiss"), nullptr);
    EXPECT_EQ(effect->GetParameter<FloatParameter>("uMissing")->GetLocation(), -1);

    // Without a camera: the identity world-to-clip matrix, and the far distance untouched.
    const GLint far = glGetUniformLocation(program, "uFar");
    const GLint flag = glGetUniformLocation(program, "uFlag");
    // Both uniforms get values the effect would not write itself, so the checks can tell an upload
    // from none: 7 has to survive and the flag's 1 has to become 0. The program is then unbound so
    // that Begin must bind it.
    glUseProgram(program);
    glUniform1f(far, 7.0f);
    glUniform1i(flag, 1);
    glUseProgram(0);
    // Begin binds the program, sets the blend mode and uploads the const parameters; BeginObject
    // then uploads the per-object ones. The uniforms are checked after the call that should have
    // written them, and EndObject and End undo the bindings in reverse order.
    effect->Begin();
    EXPECT_EQ(renderer->GetBlendMode(), BlendAdditive);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program);
    GLfloat projView[16];
    glGetUniformfv(program, glGetUniformLocation(program, "uProjView"), projView);
    EXPECT_EQ(0, std::memcmp(projView, Matrix44().m, sizeof(projView)));
    EXPECT_FLOAT_EQ(UniformFloat(program, glGetUniformLocation(program, "uScale")), 0.5f);
    effect->BeginObject();
    EXPECT_FLOAT_EQ(UniformFloat(program, far), 7.0f);
    // The value "yes" could not be read as a bool, so the parameter uploads false over the 1 set
    // above.
    EXPECT_EQ(UniformInt(program, flag), 0);
    // A sampler uniform holds the number of its texture unit, not the name of the texture.
    EXPECT_EQ(UniformInt(program, glGetUniformLocation(program, "uSecond")), 1);
    GLint bound = 0;
    // The 2D binding is a state of the active unit, so unit 1 has to be selected before asking for
    // it.
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), second->GetTexture()->GetGLName());
    effect->EndObject();
    // EndObject has to clear every unit the effect used, not only the one that happens to be
    // active.
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1})
    {
        glActiveTexture(unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    }
    effect->End();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);

    // With a camera the far distance is uploaded per object.
    OrthoCamera camera(64.0f, 64.0f);
    // With a camera set, the same calls must replace the 7 that survived before.
    renderer->SetCurrentCamera(&camera);
    effect->Begin();
    effect->BeginObject();
    EXPECT_FLOAT_EQ(UniformFloat(program, far), 1.0f);
    effect->EndObject();
    effect->End();
    // The camera is a local variable, so the renderer's pointer to it is cleared before the test
    // returns.
    renderer->SetCurrentCamera(nullptr);
    EXPECT_TRUE(Renderer::CheckGLError(L"Parameters"));
}

TEST_F(MaterialGLTest, BoolTrueUploadsOneAndEndWithoutShaderKeepsTheProgram)
{
    GraphicsMaterial* material = Load("Bool.lua", ParameterMaterial("{ objectType = \"bool\", name = \"uFlag\", "
                                                                    "const = false, value = true }"));
    GraphicsEffect* effect = material->GetEffects()[0];
    const GLuint program = effect->GetShader()->GetProgram();
    // Per-object values reach the program between BeginObject and EndObject, so the flag is read
    // there.
    effect->Begin();
    effect->BeginObject();
    EXPECT_EQ(UniformInt(program, glGetUniformLocation(program, "uFlag")), 1);
    effect->EndObject();
    effect->End();

    // A material whose effect has lost its shader neither uses nor stops a program.
    GraphicsMaterial* copy = material->Clone();
    // Releasing the shaders of the copy clears its effect's shader and sets the parameter's
    // location back to -1. The prototype's effect keeps its shader, which the refresh further down
    // relies on.
    copy->ReleaseShaders();
    EXPECT_EQ(copy->GetEffects()[0]->GetShader(), nullptr);
    EXPECT_EQ(copy->GetEffects()[0]->GetPerObjectParameters()[0]->GetLocation(), -1);
    // A program is bound by hand first. Had Begin or End called glUseProgram without a shader, the
    // query below would no longer return this one.
    glUseProgram(program);
    copy->GetEffects()[0]->Begin();
    copy->GetEffects()[0]->End();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program);
    glUseProgram(0);

    // Refresh brings it back from the prototype.
    copy->Refresh();
    // The copy gets the very same shader object as the prototype, not a rebuilt one, and its
    // parameter locations are looked up again.
    EXPECT_EQ(copy->GetEffects()[0]->GetShader(), effect->GetShader());
    EXPECT_NE(copy->GetEffects()[0]->GetPerObjectParameters()[0]->GetLocation(), -1);
    delete copy;
}

TEST_F(MaterialGLTest, MaterialsAreCachedByExactNameAndShareShaders)
{
    const std::string text = ParameterMaterial("");
    GraphicsMaterial* first = Load("One.lua", text);
    // The cache returns the same pointer for the same name, so whoever changes a prototype changes
    // it for every user of that name.
    EXPECT_EQ(Manager()->GetMaterial(L"../Data/Materials/Test/One.lua"), first);
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_TRUE(first->IsPrototype());
    GraphicsMaterial* other = Load("Two.lua", text);
    EXPECT_EQ(other->GetId(), 1);
    ASSERT_EQ(Manager()->GetShaderCount(), 1u);
    Shader* shared = first->GetEffects()[0]->GetShader();
    EXPECT_EQ(other->GetEffects()[0]->GetShader(), shared);
    // One reference is the registry's and one belongs to each of the two effects. The table has no
    // parameters, which would each add another once bound to a uniform.
    EXPECT_EQ(shared->GetReferenceCount(), 3);

    // Another spelling is another file: it fails to run and gives an empty prototype.
    GraphicsMaterial* upper = Manager()->GetMaterial(L"../Data/Materials/Test/ONE.lua");
    EXPECT_NE(upper, first);
    EXPECT_TRUE(upper->GetEffects().empty());
    // Ids follow the order of loading, and a script that fails to run still takes the next id and
    // a place among the prototypes.
    EXPECT_EQ(upper->GetId(), 2);
    EXPECT_EQ(Manager()->GetPrototypeCount(), 3u);

    GraphicsMaterial* gaps = Load("Gaps.lua", "effects = { [1] = { objectType = \"normal\", vertexShader = "
                                              "\"../Data/Materials/Test/Parameters.vert\", fragmentShader = "
                                              "\"../Data/Materials/Test/Parameters.frag\", blendMode = 1 },"
                                              " [3] = { objectType = \"normal\", vertexShader = "
                                              "\"../Data/Materials/Test/Parameters.vert\", fragmentShader = "
                                              "\"../Data/Materials/Test/Parameters.frag\", blendMode = 1 },"
                                              " [2000000] = { objectType = \"normal\" }, [4] = 5 }\n");
    // The missing index 2 stays as a null slot, so effects keep the positions they have in the
    // table and code that walks the list must expect null. Neither the number at index 4 nor the
    // far index 2000000 adds a slot.
    ASSERT_EQ(gaps->GetEffects().size(), 3u);
    EXPECT_NE(gaps->GetEffects()[0], nullptr);
    EXPECT_EQ(gaps->GetEffects()[1], nullptr);
    EXPECT_NE(gaps->GetEffects()[2], nullptr);
    EXPECT_EQ(ErrorLogCount("Error getting effect table"), 2);
    // The two real effects raise the count from 3 to 5; the null slot holds nothing.
    EXPECT_EQ(shared->GetReferenceCount(), 5);

    // Copies keep name and id, are known to the manager until deleted.
    GraphicsMaterial* copy = first->Clone();
    EXPECT_FALSE(copy->IsPrototype());
    EXPECT_EQ(copy->GetId(), first->GetId());
    EXPECT_EQ(copy->GetName(), first->GetName());
    EXPECT_EQ(Manager()->GetCopies().size(), 1u);
    // A clone shares the shader and takes a reference for its one effect. Deleting the clone gives
    // the reference back and also takes it off the manager's list.
    EXPECT_EQ(shared->GetReferenceCount(), 6);
    delete copy;
    EXPECT_TRUE(Manager()->GetCopies().empty());
    EXPECT_EQ(shared->GetReferenceCount(), 5);

    ClearErrorLog();
    // With no copy left, only the manager and its prototypes hold the shader, so shutting down
    // must not report anything.
    Manager()->Shutdown();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(Manager()->GetShaderCount(), 0u);
}

TEST_F(MaterialGLTest, ShutdownReportsShadersACopyStillHolds)
{
    GraphicsMaterial* copy = Load("Held.lua", ParameterMaterial(""))->Clone();
    // The prototype goes with the shutdown, which leaves the registry's reference and the one of
    // the copy's effect: the 2 in the message.
    Manager()->Shutdown();
    EXPECT_TRUE(ErrorLogHas("2 shader references remaining while material manager is deleted:  "
                            "../Data/Materials/Test/Parameters.vert../Data/Materials/Test/Parameters.frag"));
    // Deleting a copy has to work even after the manager has shut down.
    delete copy;
}

// Copies leave the manager's list in any order, each one exactly, the others staying
// listed.
TEST_F(MaterialGLTest, CopiesLeaveTheListInAnyOrder)
{
    GraphicsMaterial* prototype = Load("Listed.lua", ParameterMaterial(""));
    ASSERT_NE(prototype, nullptr);
    Vector<GraphicsMaterial*> copies;
    for (int i = 0; i < 6; ++i)
        copies.push_back(prototype->Clone());
    // The order takes one from the middle, then the first, the last and another from the middle.
    // Entries 1 and 4 stay for the checks after the loop.
    const int order[] = {2, 0, 5, 3};
    for (int index : order)
    {
        GraphicsMaterial* leaving = copies[index];
        // Deleting the copy is what takes it off the manager's list. Afterwards the pointer serves
        // only as an address to search for and is not followed.
        delete leaving;
        // The emptied slot keeps the place of the others, so the indexes in order stay valid, and
        // the loop below counts only the copies still alive.
        copies[index] = nullptr;
        const Vector<GraphicsMaterial*>& listed = Manager()->GetCopies();
        size_t expected = 0;
        for (GraphicsMaterial* copy : copies)
            if (copy)
            {
                ++expected;
                EXPECT_EQ(std::count(listed.begin(), listed.end(), copy), 1);
            }
        EXPECT_EQ(listed.size(), expected);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), leaving), 0);
    }
    // Removing a copy the list no longer holds changes nothing.
    Manager()->RemoveCopy(copies[1]);
    Manager()->RemoveCopy(copies[1]);
    ASSERT_EQ(Manager()->GetCopies().size(), 1u);
    EXPECT_EQ(Manager()->GetCopies()[0], copies[4]);
    delete copies[1];
    delete copies[4];
    EXPECT_TRUE(Manager()->GetCopies().empty());
}

TEST_F(MaterialGLTest, ColourSetOnACopyReachesEveryEffect)
{
    // Both entries are the same Lua table, yet they must give two separate effects, each with a
    // uColor of its own to be set.
    GraphicsMaterial* material = Load("Two.lua", "dofile(\"../Data/Materials/Color.lua\")\n"
                                                 "effects[2] = effects[1]\n");
    ASSERT_EQ(material->GetEffects().size(), 2u);
    GraphicsMaterial* copy = material->Clone();
    copy->SetParameter<Vec4Parameter>("uColor", Vector4(0.1f, 0.2f, 0.3f, 0.4f), true);
    for (GraphicsEffect* effect : copy->GetEffects())
        EXPECT_FLOAT_EQ(effect->GetParameter<Vec4Parameter>("uColor")->GetValue().z, 0.3f);
    // The prototype still has its loaded value, which shows that a clone carries its own parameter
    // values and does not share them.
    EXPECT_FLOAT_EQ(material->GetEffects()[0]->GetParameter<Vec4Parameter>("uColor")->GetValue().z, 1.0f);
    // A name that no effect knows is logged and otherwise ignored.
    copy->SetParameter<FloatParameter>("uNothing", 1.0f, true);
    EXPECT_TRUE(ErrorLogHas("Could not find parameter: uNothing, on effect: 1"));
    copy->SetBlendMode(BlendMultiply);
    // The second effect is checked because a change that stopped at the first would go unnoticed
    // there.
    EXPECT_EQ(copy->GetEffects()[1]->GetBlendMode(), BlendMultiply);
    delete copy;
}

TEST_F(MaterialGLTest, ReplaceShaderRebuildsTheFirstEffect)
{
    WriteData("../Data/Materials/Test/Red.frag", "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    GraphicsMaterial* material = Load("Swap.lua", ParameterMaterial("{ objectType = \"worldMatrix\", name = "
                                                                    "\"uWorld\", const = false }"));
    GraphicsMaterial* copy = material->Clone();
    // A null vertex file keeps the one the effect already uses, as the file names below show. The
    // call is made on a copy, so the prototype stays on its old shader.
    copy->ReplaceShader(nullptr, "../Data/Materials/Test/Red.frag");
    Shader* shader = copy->GetEffects()[0]->GetShader();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetVertexFile(), "../Data/Materials/Test/Parameters.vert");
    EXPECT_EQ(shader->GetFragmentFile(), "../Data/Materials/Test/Red.frag");
    // The registry, the effect and its one bound parameter.
    EXPECT_EQ(shader->GetReferenceCount(), 3);
    // The parameter has to survive the exchange exactly once and be bound to the new program; its
    // uniform is in the vertex shader, which both programs share.
    EXPECT_EQ(copy->GetEffects()[0]->GetPerObjectParameters().size(), 1u);
    EXPECT_NE(material->GetEffects()[0]->GetShader(), shader);
    delete copy;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MaterialGLTest, RegisteringATypeAgainReplacesItsCreator)
{
    // The counter is static because a member function of a local class cannot use the ordinary
    // local variables of the function around it.
    static int created = 0;
    struct CountingFloat
    {
        static EffectParameter* Create(ScriptTableAccessor& table)
        {
            ++created;
            return ENGINE_NEW FloatParameter(table);
        }
    };
    // The name float is already registered, so this has to replace the creator and not stand
    // beside it.
    RegisterBlueprint(Manager()->GetParameterTypes(), "float", &CountingFloat::Create);
    Load("Counted.lua", ParameterMaterial("{ objectType = \"float\", name = \"uScale\", const = true, value = 2 }"));
    EXPECT_EQ(created, 1);
    // Registering the built-in types again puts the usual float creator back. The next script has
    // a new name, so it is really loaded and not taken from the cache, and the counter must stay
    // at 1.
    Manager()->RegisterTypes();
    Load("Counted2.lua", ParameterMaterial("{ objectType = \"float\", name = \"uScale\", const = true, value = 2 }"));
    EXPECT_EQ(created, 1);
    // The number of types shows that registering a name again did not add an entry.
    EXPECT_EQ(Manager()->GetParameterTypes().size(), 15u);
    EXPECT_EQ(Manager()->GetEffectKinds().count("normal"), 1u);
}

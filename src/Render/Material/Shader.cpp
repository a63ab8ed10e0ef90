/*
 * Builds a GL program from two source files: ReadSource puts the version line before each file's
 * text, then Compile makes the vertex shader, the fragment shader and the program in turn,
 * stopping at the first failure. Each GL name is stored in the object as soon as it exists, so the
 * destructor can free whatever a stopped build left. When GL is not available, the constructor
 * makes no GL call and the names stay 0.
 */
#include "Render/Material/Shader.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/OpenGL.h"

#include <cstring>
#include <cwctype>

namespace
{
const char VersionLine[] = "#version 120\n";
// Without the terminator: 13 characters.
const size_t VersionLineLength = sizeof(VersionLine) - 1;
const size_t MaxPathLength = 260;

// Folds a copy to lower case, so that "WARNING" and "Warning" both count.
bool MentionsWarning(const std::wstring& log)
{
    std::wstring lower(log);
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower.find(L"warning") != std::wstring::npos;
}

// The info log of a shader or a program, read through its pair of GL queries.
std::wstring InfoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog)
{
    // GL counts the terminator in this length and gives 0 when there is no log.
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 1)
        return std::wstring();
    char* buffer = static_cast<char*>(Allocate(static_cast<uint32_t>(length) + 1));
    if (!buffer)
        return std::wstring();
    GLsizei written = 0;
    getLog(object, length, &written, buffer);
    // Keeps the terminator in range: a length of 20 puts it at index 19 at the latest.
    buffer[written < length ? written : length - 1] = '\0';
    std::wstring log = NarrowToWide(buffer);
    FreeMemory(buffer);
    return log;
}

std::wstring ShaderLog(GLuint shader)
{
    return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::wstring ProgramLog(GLuint program)
{
    return InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// Compiles one stage; false with the log when it fails or warns.
bool CompileStage(GLuint shader, const char* source, std::wstring& log)
{
    // The null length array tells GL that the source ends at a zero byte, which ReadSource
    // provides.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    // Read before the status is tested, so that a failure carries its log too.
    log = ShaderLog(shader);
    if (status != GL_TRUE)
        return false;
    if (!log.empty() && MentionsWarning(log))
        return false;
    // Drops notes that mention no warning, so success leaves an empty log.
    log.clear();
    return true;
}
} // namespace

const char* ShaderResultToString(int result)
{
    switch (result)
    {
    case ShaderSuccess: return "ShaderSuccess";
    case VertexCompileError: return "VertexCompileError";
    case FragmentCompileError: return "FragmentCompileError";
    case ShaderLinkError: return "ShaderLinkError";
    case InvalidShaderError: return "InvalidShaderError";
    default: break;
    }
    LogError(L"Invalid error: %d", result);
    return "";
}

char* Shader::ReadSource(const char* fileName)
{
    std::wstring path = NarrowToWide(fileName ? fileName : "");
    if (path.size() > MaxPathLength)
        path.resize(MaxPathLength);
    int32_t size = GetFileSize(path.c_str());
    if (size < 0)
        size = 0;
    // A 100-byte file takes 13 + 100 + 1 = 114 bytes: the text starts at offset 13 and has the
    // remaining 101 bytes, the size + 1 passed below.
    const uint32_t bufferSize = static_cast<uint32_t>(size) + VersionLineLength + 1;
    char* buffer = static_cast<char*>(Allocate(bufferSize));
    if (!buffer)
        return nullptr;
    // Zeroing ends the text even when nothing is loaded; a size of 0 then gives just the version
    // line.
    std::memset(buffer, 0, bufferSize);
    std::memcpy(buffer, VersionLine, VersionLineLength);
    if (size > 0)
        LoadFileToBuffer(fileName, buffer + VersionLineLength, size + 1);
    return buffer;
}

Shader::Shader(const char* vertexFile, const char* fragmentFile)
    : m_vertexFile(vertexFile ? vertexFile : ""), m_fragmentFile(fragmentFile ? fragmentFile : "")
{
    if (!RenderGL::IsGLAvailable())
        return;
    char* vertexSource = ReadSource(m_vertexFile.c_str());
    char* fragmentSource = ReadSource(m_fragmentFile.c_str());
    if (vertexSource && fragmentSource)
    {
        ShaderResult result = ShaderSuccess;
        std::wstring log;
        if (!Compile(vertexSource, fragmentSource, result, log))
            ASSERT(false, L"\nError creating GL program:\n%S,\n%S\n\nError Type: %s\n\nCompile result:\n%s\n",
                   m_vertexFile, m_fragmentFile, NarrowToWide(ShaderResultToString(result)), log);
    }
    // GL keeps its own copy of the source, so both buffers can go whether or not the build
    // succeeded.
    if (vertexSource)
        FreeMemory(vertexSource);
    if (fragmentSource)
        FreeMemory(fragmentSource);
}

Shader::~Shader()
{
    if (!RenderGL::IsGLAvailable())
        return;
    if (m_program)
    {
        // GL puts off deleting a shader while it is attached to a program, hence the detaching
        // first.
        if (m_vertexShader)
            glDetachShader(m_program, m_vertexShader);
        if (m_fragmentShader)
            glDetachShader(m_program, m_fragmentShader);
    }
    if (m_vertexShader)
        glDeleteShader(m_vertexShader);
    if (m_fragmentShader)
        glDeleteShader(m_fragmentShader);
    if (m_program)
        glDeleteProgram(m_program);
}

bool Shader::Compile(const char* vertexSource, const char* fragmentSource, ShaderResult& result, std::wstring& log)
{
    log.clear();
    m_vertexShader = glCreateShader(GL_VERTEX_SHADER);
    if (!CompileStage(m_vertexShader, vertexSource, log))
    {
        result = VertexCompileError;
        return false;
    }
    m_fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    if (!CompileStage(m_fragmentShader, fragmentSource, log))
    {
        result = FragmentCompileError;
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    glLinkProgram(m_program);
    GLint status = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    log = ProgramLog(m_program);
    // m_program stays set after a failed link, so a nonzero program is no proof of success.
    if (status != GL_TRUE || (!log.empty() && MentionsWarning(log)))
    {
        result = ShaderLinkError;
        return false;
    }
    log.clear();
    result = ShaderSuccess;
    return true;
}

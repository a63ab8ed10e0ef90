#pragma once
// One linked GLSL program built from a vertex and a fragment source file. The sources are
// GLSL 1.20 without a version line; the version line is put in front of them here.

#include "Core/RefObject.h"

#include <cstdint>
#include <string>

enum ShaderResult
{
    ShaderSuccess = 0,
    VertexCompileError = 1,
    FragmentCompileError = 2,
    ShaderLinkError = 3,
    InvalidShaderError = 4,
};

// The name of a result ("VertexCompileError"); any other value logs "Invalid error: %d"
// and gives "".
const char* ShaderResultToString(int result);

class Shader : public RefObject
{
public:
    // Builds the program; a failed build is reported and the shader keeps whatever GL
    // names were made.
    Shader(const char* vertexFile, const char* fragmentFile);
    ~Shader() override;

    // Compiles and links the two sources. A log that mentions a warning counts as a
    // failure. result and log describe the outcome.
    bool Compile(const char* vertexSource, const char* fragmentSource, ShaderResult& result, std::wstring& log);

    const std::string& GetVertexFile() const { return m_vertexFile; }
    const std::string& GetFragmentFile() const { return m_fragmentFile; }
    uint32_t GetProgram() const { return m_program; }
    uint32_t GetVertexShader() const { return m_vertexShader; }
    uint32_t GetFragmentShader() const { return m_fragmentShader; }

    // The source the GL is given: the version line, then the file's bytes. Null (nothing
    // allocated) when the buffer cannot be had; free with FreeMemory.
    static char* ReadSource(const char* fileName);

private:
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    std::string m_vertexFile;
    std::string m_fragmentFile;
    uint32_t m_vertexShader = 0;
    uint32_t m_fragmentShader = 0;
    uint32_t m_program = 0;
};

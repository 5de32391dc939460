/*
 * Builds a GL program from two shader bodies and remembers its uniform locations. The constructor
 * compiles both stages, links them and throws with the driver's log on failure, first releasing
 * the shader or program that failed. Uniform() asks the driver once for a name and then answers
 * from the map.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Errors.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(const std::string& program, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    const char* parts[2] = {GlApi::SHADER_HEADER, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so an empty log still reads as an empty string.
        std::vector<char> log(std::max(len, 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw EngineError("Shader " + program + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log.data());
    }
    return s;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
    GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader is
        // released here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(std::max(len, 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        glDeleteProgram(id_);
        throw EngineError("Shader " + name_ + " does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A missing name is kept as -1 too.
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace engine

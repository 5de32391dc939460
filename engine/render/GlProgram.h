#pragma once
// One linked GLSL program with its uniform locations looked up once.
#include "engine/render/GlApi.h"

#include <string>
#include <unordered_map>

namespace engine {

/// A vertex + fragment program. Needs a current GL context for its whole life.
class GlProgram {
public:
    /// Compiles and links the shader bodies (without a version line: GlApi::SHADER_HEADER goes first); throws EngineError with the driver's log when either fails.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    /// The location of a uniform (-1 when the program has none of that name; GL ignores -1).
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine

#pragma once
// The OpenGL API the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser. Everything that differs between the two is named here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::GlApi {

/// True when the context is OpenGL ES 3.0 (the browser's WebGL 2).
#ifdef __EMSCRIPTEN__
inline constexpr bool ES = true;
#else
inline constexpr bool ES = false;
#endif

/// The first line of every shader: the shared bodies are GLSL 3.30 and GLSL ES 3.00 alike. ES has no
/// default precision for floats in fragment shaders nor for shadow samplers anywhere.
inline constexpr const char* SHADER_HEADER = ES ? "#version 300 es\n"
                                                  "precision highp float;\n"
                                                  "precision highp int;\n"
                                                  "precision highp sampler2DShadow;\n"
                                                : "#version 330 core\n";
/// The version line Dear ImGui's GL backend wants for its own shaders.
inline constexpr const char* GLSL_VERSION_LINE = ES ? "#version 300 es" : "#version 330 core";

} // namespace engine::GlApi

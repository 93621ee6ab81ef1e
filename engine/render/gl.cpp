/*
 * Holds the OpenGL function pointers, fills them by name through SDL and builds shader programs
 * with them. Every pointer starts null, so load has to succeed on a current context before program
 * is called.
 */
#include "engine/render/gl.h"

#include <SDL.h>

#include <stdexcept>

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool load(std::string& missing) {
// Stops at the first name that does not resolve, so on a first load the pointers later in the list
// are still null.
#define ENGINE_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));               \
    if (!name) {                                                                    \
        missing = "gl" #name;                                                       \
        return false;                                                               \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

namespace {

GLuint compile(GLenum kind, const char* source, const char* what) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &source, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GetShaderInfoLog(s, sizeof log, nullptr, log);
        // The log is read before this, because deleting the shader discards it.
        DeleteShader(s);
        throw std::runtime_error(std::string("shader ") + what + ": " + log);
    }
    return s;
}

}  // namespace

GLuint program(const char* vs, const char* fs, const char* what) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, what), f = compile(GL_FRAGMENT_SHADER, fs, what);
    GLuint p = CreateProgram();
    AttachShader(p, v);
    AttachShader(p, f);
    LinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    DeleteShader(v);
    DeleteShader(f);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GetProgramInfoLog(p, sizeof log, nullptr, log);
        DeleteProgram(p);
        throw std::runtime_error(std::string("program ") + what + ": " + log);
    }
    return p;
}

}  // namespace engine::gl

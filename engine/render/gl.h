/*
 * Keeps one list of OpenGL functions and expands it wherever something has to be done for each of
 * them: here into extern declarations, in the loader into definitions and lookups. The names drop
 * their gl prefix and live in engine::gl, so a call such as gl::Clear goes through a pointer. load
 * must have returned true with a context current before program or a pointer from the list is
 * used.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded through SDL once a context exists.
#include <GL/glcorearb.h>

#include <string>

// X receives the pointer type and the name without its prefix, so X(PFNGLCLEARPROC, Clear)
// declares a pointer called Clear and makes the loader ask for glClear. A new function needs one
// entry here and nothing else. The type has to belong to the name, since the loader casts the
// address to it without a check. Each entry is also a requirement: load fails on a context that
// does not offer it.
#define ENGINE_GL_FUNCTIONS(X)                                                                        \
    X(PFNGLCLEARPROC, Clear) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLVIEWPORTPROC, Viewport)         \
    X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc)            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLGENBUFFERSPROC, GenBuffers) \
    X(PFNGLCULLFACEPROC, CullFace)                                                                      \
    X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)                              \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                  \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLCREATESHADERPROC, CreateShader)        \
    X(PFNGLSHADERSOURCEPROC, ShaderSource) X(PFNGLCOMPILESHADERPROC, CompileShader)                    \
    X(PFNGLGETSHADERIVPROC, GetShaderiv) X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                    \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)            \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLUNIFORM1IPROC, Uniform1i)                \
    X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENTEXTURESPROC, GenTextures)                \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                    \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                  \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLDRAWARRAYSPROC, DrawArrays)                          \
    X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLPIXELSTOREIPROC, PixelStorei)                            \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETERRORPROC, GetError) X(PFNGLFINISHPROC, Finish) X(PFNGLFLUSHPROC, Flush)         \
    X(PFNGLREADBUFFERPROC, ReadBuffer) X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)             \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)      \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) X(PFNGLDRAWBUFFERPROC, DrawBuffer)        \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset) X(PFNGLTEXPARAMETERFVPROC, TexParameterfv)                 \
    X(PFNGLSCISSORPROC, Scissor)

namespace engine::gl {

// These are declarations only. The single definition of each pointer is in gl.cpp, so all files
// that include this header share one set, filled by one call of load.
#define ENGINE_GL_DECLARE(type, name) extern type name;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

// Loads every function of the current context; false, with the first missing name, if one is absent.
bool load(std::string& missing);

// A linked program from two sources; throws std::runtime_error with the compiler's log.
GLuint program(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace engine::gl

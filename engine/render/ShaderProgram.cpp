/*
 * Compiles a vertex and a fragment shader, links them into a GL program and owns that program
 * until destruction. Each failing stage copies GL's log into the error text, frees the objects
 * made so far and yields null, so a ShaderProgram that exists has linked. All of it needs a
 * current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

// The length GL reports counts the closing null, so the buffer holds the whole log; a length of 0
// gives an empty string.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        glGetProgramInfoLog(program, length, nullptr, text.data());
    return text;
}

// Returns 0 on failure, which GL never uses as the name of a real shader.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the delete.
        error =
            std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& vertexSource,
                                                    const std::string& fragmentSource,
                                                    const std::vector<std::string>& attributes,
                                                    std::string& error) {
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertexShader == 0)
        return nullptr;
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Bindings take effect only at the next link; set after glLinkProgram, they would leave the
    // linker's own choice of locations in force.
    for (std::size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go now. A deleted shader that is still
    // attached lives (source and compiled form) as long as its program, so detach them first.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    // The link result is kept in the program, so detaching the shaders has not disturbed it.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "link: " + programLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0)
        glDeleteProgram(id_);
}

// Gives -1 when the linked program has no active uniform of that name, which includes one the
// compiler dropped as unused.
int ShaderProgram::uniformLocation(const char* name) const {
    return glGetUniformLocation(id_, name);
}

// glUniform calls write to the program in use, so call this before setting uniforms.
void ShaderProgram::use() const {
    glUseProgram(id_);
}

} // namespace engine

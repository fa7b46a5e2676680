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

GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: the first shader that did not compile, else the linker's log.
std::string buildError(GLuint program, GLuint vertexShader, GLuint fragmentShader) {
    GLint compiled = GL_FALSE;
    glGetShaderiv(vertexShader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
        return "vertex shader: " + shaderLog(vertexShader);
    glGetShaderiv(fragmentShader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
        return "fragment shader: " + shaderLog(fragmentShader);
    return "link: " + programLog(program);
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& vertexSource,
                                                    const std::string& fragmentSource,
                                                    const std::vector<std::string>& attributes,
                                                    std::string& error) {
    std::unique_ptr<ShaderProgram> program = start(vertexSource, fragmentSource, attributes);
    if (!program->finish(error))
        return nullptr;
    return program;
}

std::unique_ptr<ShaderProgram> ShaderProgram::start(const std::string& vertexSource,
                                                    const std::string& fragmentSource,
                                                    const std::vector<std::string>& attributes) {
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    for (std::size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(program);
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program, vertexShader, fragmentShader));
}

bool ShaderProgram::finish(std::string& error) {
    if (finished())
        return linked_;
    // Asked once, after the link: each question to the driver waits for its compiler to finish, and in
    // a browser for the GPU process to answer. A shader that did not compile fails the link.
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    finished_ = true;
    linked_ = linked == GL_TRUE;
    if (!linked_)
        error = buildError(id_, vertexShader_, fragmentShader_);
    dropShaders();
    if (!linked_) {
        glDeleteProgram(id_);
        id_ = 0;
    }
    return linked_;
}

void ShaderProgram::dropShaders() {
    // A deleted shader that is still attached lives (source and compiled form) as long as its program,
    // so detach them first.
    if (id_ != 0) {
        glDetachShader(id_, vertexShader_);
        glDetachShader(id_, fragmentShader_);
    }
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    vertexShader_ = 0;
    fragmentShader_ = 0;
}

ShaderProgram::~ShaderProgram() {
    if (!finished())
        dropShaders();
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

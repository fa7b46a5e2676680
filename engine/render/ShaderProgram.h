#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A linked GLSL ES program. Attribute locations are bound by name, in the order given, before linking
// (location i for name i), so vertex layouts can use fixed indices.
class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Nothing, with the compiler's or linker's message in `error`, when the sources do not build.
    static std::unique_ptr<ShaderProgram> build(const std::string& vertexSource,
                                                const std::string& fragmentSource,
                                                const std::vector<std::string>& attributes,
                                                std::string& error);
    // The sources sent to the driver to compile and link, with nothing asked back: a browser's GPU
    // process builds them beside the page, which waits only if it asks (finish) before they are done.
    static std::unique_ptr<ShaderProgram> start(const std::string& vertexSource,
                                                const std::string& fragmentSource,
                                                const std::vector<std::string>& attributes);
    // Whether a started program built (asked of the driver once); false, with the message in `error`,
    // when it did not, and then the program cannot be used. Call before anything else.
    bool finish(std::string& error);
    bool finished() const { return finished_; }

    unsigned id() const { return id_; }
    int uniformLocation(const char* name) const;
    void use() const;

private:
    ShaderProgram(unsigned id, unsigned vertexShader, unsigned fragmentShader)
        : id_(id), vertexShader_(vertexShader), fragmentShader_(fragmentShader) {}
    // Lets the shader objects go: the linked program keeps what it needs.
    void dropShaders();

    unsigned id_ = 0;
    // Until finish: the shaders, whose logs tell why a build failed.
    unsigned vertexShader_ = 0;
    unsigned fragmentShader_ = 0;
    bool finished_ = false;
    bool linked_ = false;
};

} // namespace engine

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

    unsigned id() const { return id_; }
    int uniformLocation(const char* name) const;
    void use() const;

private:
    explicit ShaderProgram(unsigned id) : id_(id) {}
    unsigned id_ = 0;
};

} // namespace engine

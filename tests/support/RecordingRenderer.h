#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace tilecrest_test {

// A renderer that draws nothing and writes down what it was asked to draw, in order, with the world
// transform of each call: for tests of drawing order, clipping and placement.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        std::string kind; // "layer", "sprite", "label", "shapes", "begin-clip", "end-clip"
        const void* node = nullptr;
        engine::Transform transform;
    };

    void drawColorLayer(const engine::ColorLayer& layer, const engine::Transform& world) override {
        calls.push_back({"layer", &layer, world});
    }
    void drawSprite(const engine::Sprite& sprite, const engine::Transform& world) override {
        calls.push_back({"sprite", &sprite, world});
    }
    void drawLabel(const engine::Label& label, const engine::Transform& world) override {
        calls.push_back({"label", &label, world});
    }
    void drawShapes(const engine::DrawNode& shapes, const engine::Transform& world) override {
        calls.push_back({"shapes", &shapes, world});
    }
    void beginClipping(const engine::ClippingNode& clipper, const engine::Transform& world) override {
        calls.push_back({"begin-clip", &clipper, world});
    }
    void endClipping(const engine::ClippingNode& clipper) override {
        calls.push_back({"end-clip", &clipper, {}});
    }

    std::vector<Call> calls;
};

} // namespace tilecrest_test

#include "LayoutDump.h"

#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;
using engine::Transform;

// The negated comparisons make a NaN size count as empty too.
bool isEmpty(const Rect& rect) {
    return !(rect.size.width > 0.0f) || !(rect.size.height > 0.0f);
}

Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.minX(), b.minX());
    const float bottom = std::max(a.minY(), b.minY());
    const float right = std::min(a.maxX(), b.maxX());
    const float top = std::min(a.maxY(), b.maxY());
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

// Having no rectangle yet is kept apart from an empty one, so the union is not stretched to the
// origin.
Rect unite(const std::optional<Rect>& a, const Rect& b) {
    if (!a)
        return b;
    const float left = std::min(a->minX(), b.minX());
    const float bottom = std::min(a->minY(), b.minY());
    return {left, bottom, std::max(a->maxX(), b.maxX()) - left, std::max(a->maxY(), b.maxY()) - bottom};
}

Rect contentBox(const Node& node) {
    return {0.0f, 0.0f, node.contentSize().width, node.contentSize().height};
}

// The code points of UTF-8 text (a malformed byte stands for itself).
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and a stray continuation byte counts as a character of
        // length 1. For C3 A9 the length is 2, the lead keeps its low five bits (3), and 3 << 6 |
        // 0x29 gives E9.
        const std::size_t length = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        Uint32 point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        // The bound on the text size keeps a sequence cut off at the end from reading past it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        points.push_back(point);
        i += length;
    }
    return points;
}

// The fonts a dump measures with, one per file and size, open while one dump is being made.
std::map<std::pair<std::string, int>, TTF_Font*>& inkFonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

void closeInkFonts() {
    for (const auto& [key, font] : inkFonts()) {
        // A font that could not be opened leaves a null entry in the map.
        if (font)
            TTF_CloseFont(font);
    }
    inkFonts().clear();
}

// The label's font at its pixel size, through SDL_ttf itself: the engine's faces measure and draw
// text but do not give glyph boxes.
TTF_Font* inkFont(const engine::Label& label) {
    const int pixelSize = engine::FontLibrary::pixelSizeFor(label.fontSize());
    // The reference points into the map, so opening the font below also stores it. After a failure
    // the entry stays null and the next label with this key tries again.
    TTF_Font*& font = inkFonts()[{label.fontPath(), pixelSize}];
    if (!font) {
        if (!TTF_WasInit() && TTF_Init() != 0)
            return nullptr;
        const std::filesystem::path file = engine::AssetFiles::instance().fullPath(label.fontPath());
        if (!file.empty())
            font = TTF_OpenFont(file.c_str(), pixelSize);
    }
    return font;
}

// The ink of a label's lines in its own space (y up): each line's advance width across, and from the
// lowest to the highest glyph pixel of its characters up and down.
std::optional<Rect> labelInk(const engine::Label& label) {
    // SDL_ttf measures in pixels at the scaled font size, so its values are divided by this factor
    // to get back to the label's units.
    const float scale = engine::Director::instance().contentScaleFactor();
    TTF_Font* font = inkFont(label);
    if (!font)
        return std::nullopt;
    const engine::TextLayout& layout = label.layout();
    const float ascent = static_cast<float>(TTF_FontAscent(font)) / scale;
    std::optional<Rect> ink;
    for (const engine::TextLayout::Line& line : layout.lines) {
        int lowest = 0, highest = 0;
        bool inked = false;
        for (Uint32 point : codePoints(line.text)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(font, point, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= minY)
                continue; // a space, or a character the font lacks
            // The first glyph with ink sets both limits. Starting from 0 would stretch the box to
            // the baseline for text that floats above it, such as a lone quotation mark.
            lowest = inked ? std::min(lowest, minY) : minY;
            highest = inked ? std::max(highest, maxY) : maxY;
            inked = true;
        }
        if (!inked || !(line.width > 0.0f))
            continue;
        // Line positions run down from the top while the result has y up. With a layout 40 high, a
        // line at 0 and an ascent of 15, the baseline is at 25; glyphs from -4 to 12 at scale 1
        // then give a box from 21 to 37.
        const float baseline = layout.size.height - line.y - ascent;
        ink = unite(ink, Rect(line.x, baseline + static_cast<float>(lowest) / scale, line.width,
                              static_cast<float>(highest - lowest) / scale));
    }
    return ink;
}

// The shapes of a draw node in its own space, round ends and circles included.
std::optional<Rect> shapeBounds(const engine::DrawNode& shapes) {
    std::optional<Rect> bounds;
    for (const engine::DrawNode::Shape& shape : shapes.shapes()) {
        if (shape.kind == engine::DrawNode::ShapeKind::Circle) {
            const auto& c = shape.circle;
            bounds =
                unite(bounds, Rect(c.center.x - c.radius, c.center.y - c.radius, 2 * c.radius, 2 * c.radius));
        } else {
            const auto& s = shape.segment;
            // The radius pads both ends and both sides: a segment from (0, 0) to (10, 0) with
            // radius 2 gives a box at (-2, -2) of 14 by 4.
            const float left = std::min(s.from.x, s.to.x) - s.radius;
            const float bottom = std::min(s.from.y, s.to.y) - s.radius;
            bounds = unite(bounds, Rect(left, bottom, std::abs(s.to.x - s.from.x) + 2 * s.radius,
                                        std::abs(s.to.y - s.from.y) + 2 * s.radius));
        }
    }
    return bounds;
}

const char* shapeName(Node::LayoutFrame frame) {
    switch (frame) {
    case Node::LayoutFrame::Box:
        return "box";
    case Node::LayoutFrame::Circle:
        return "circle";
    case Node::LayoutFrame::Capsule:
        return "capsule";
    case Node::LayoutFrame::None:
        break;
    }
    return "";
}

struct Entry {
    const Node* node = nullptr;
    const char* kind = "node";
    Rect rect;
    const Node* frame = nullptr; // nearest framing ancestor
    float scale = 1.0f;          // a label's: how much its font is grown or shrunk on screen
};

// Draws nothing; writes down what the scene asks to draw, where, and under which clipping window.
class LayoutRecorder : public engine::Renderer {
public:
    void drawColorLayer(const engine::ColorLayer& layer, const Transform& world) override {
        if (layer.fillColor().a > 0)
            add(layer, "layer", world.apply(contentBox(layer)));
    }
    void drawSprite(const engine::Sprite& sprite, const Transform& world) override {
        add(sprite, "sprite", world.apply(contentBox(sprite)));
    }
    void drawLabel(const engine::Label& label, const Transform& world) override {
        if (const std::optional<Rect> ink = labelInk(label)) {
            add(label, "label", world.apply(*ink));
            const engine::Vec2 up = world.apply(engine::Vec2(0.0f, 1.0f)) - world.apply(engine::Vec2());
            if (!drawn_.empty() && drawn_.back().node == &label)
                drawn_.back().scale = std::hypot(up.x, up.y);
        }
    }
    void drawShapes(const engine::DrawNode& shapes, const Transform& world) override {
        // A widget drawn as shapes frames by its box; its shapes fill that box.
        if (shapes.layoutFrame() != Node::LayoutFrame::None)
            add(shapes, "shape", world.apply(contentBox(shapes)));
        else if (const std::optional<Rect> bounds = shapeBounds(shapes))
            add(shapes, "shape", world.apply(*bounds));
    }
    void beginClipping(const engine::ClippingNode& clipper, const Transform& world) override {
        std::optional<Rect> window = clips_.empty() ? std::nullopt : clips_.back();
        const Node* stencil = clipper.stencil();
        if (stencil && !clipper.isInverted()) {
            const Rect stencilRect = (world * stencil->nodeToParentTransform()).apply(contentBox(*stencil));
            window = window ? intersection(*window, stencilRect) : stencilRect;
        }
        clips_.push_back(window);
    }
    void endClipping(const engine::ClippingNode&) override {
        if (!clips_.empty())
            clips_.pop_back();
    }

    // Every entry in drawing order, with the frames of the drawn nodes put in just before their first
    // drawn descendant when they draw nothing themselves (or later).
    std::vector<Entry> entries() const {
        std::vector<Entry> ordered;
        std::map<const Node*, bool> listed;
        // The lambda receives itself as an argument so that it can recurse. Outer frames are
        // listed first: a sprite in a button in a panel, the last two framing but drawing nothing,
        // comes out as panel, button, sprite.
        const auto listFrames = [&](const auto& self, const Node* frame) -> void {
            if (!frame || listed[frame])
                return;
            const Node* outer = nearestFrame(frame);
            self(self, outer);
            // The frame is marked even if its box turns out empty and is left out, and json() then
            // finds no index for it. The box is the node's whole content box, not cut by clipping
            // windows.
            listed[frame] = true;
            const Rect rect = frame->nodeToWorldTransform().apply(contentBox(*frame));
            if (!isEmpty(rect))
                ordered.push_back({frame, "node", rect, outer});
        };
        for (const Entry& drawn : drawn_) {
            // A child can be drawn before the framing node it belongs to. The frame has then been
            // listed for that child, and a second entry would list the same node twice.
            if (drawn.node->layoutFrame() != Node::LayoutFrame::None && listed[drawn.node])
                continue; // listed already, as the frame of something drawn before it
            listFrames(listFrames, drawn.frame);
            listed[drawn.node] = true;
            ordered.push_back(drawn);
        }
        return ordered;
    }

private:
    // The search starts at the parent, so a framing node is never its own frame.
    static const Node* nearestFrame(const Node* node) {
        for (const Node* up = node->parent(); up; up = up->parent()) {
            if (up->layoutFrame() != Node::LayoutFrame::None)
                return up;
        }
        return nullptr;
    }

    void add(const Node& node, const char* kind, Rect rect) {
        if (node.opacity() == 0)
            return;
        // Clipping comes before the empty test, so a node lying wholly outside its window is
        // dropped.
        if (!clips_.empty() && clips_.back())
            rect = intersection(rect, *clips_.back());
        if (isEmpty(rect))
            return;
        drawn_.push_back({&node, kind, rect, nearestFrame(&node)});
    }

    std::vector<Entry> drawn_;
    // One entry for each clipping node now open, holding the combined window; no value means
    // unlimited.
    std::vector<std::optional<Rect>> clips_;
};

std::string number(float value) {
    char text[32];
    // Rounding before printing turns a tiny negative such as -0.004 into -0, which the comparison
    // below can then catch.
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (rounded == 0.0)
        rounded = 0.0; // no "-0.00"
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Escapes what JSON forbids inside a string. Bytes from 0x80 up pass through unchanged, which
    // keeps UTF-8 text whole.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string LayoutDump::json() {
    engine::Director& director = engine::Director::instance();
    LayoutRecorder recorder;
    if (engine::Scene* scene = director.runningScene())
        scene->visit(recorder, Transform::identity());
    const std::vector<Entry> entries = recorder.entries();
    closeInkFonts();
    std::map<const Node*, int> indexOf;
    for (std::size_t i = 0; i < entries.size(); ++i)
        indexOf.emplace(entries[i].node, static_cast<int>(i));

    const engine::Size visible = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    std::string out =
        "{\"visible\": [" + number(visible.width) + ", " + number(visible.height) + "], \"nodes\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"kind\": \"" + std::string(entry.kind) + "\"";
        const auto* label = dynamic_cast<const engine::Label*>(entry.node);
        if (label)
            out += ", \"text\": " + quoted(label->string());
        const Rect& r = entry.rect;
        out += ", \"rect\": [" + number(r.minX() - origin.x) + ", " + number(r.minY() - origin.y) + ", " +
               number(r.size.width) + ", " + number(r.size.height) + "]";
        const auto frame = entry.frame ? indexOf.find(entry.frame) : indexOf.end();
        out += ", \"frame\": " + std::to_string(frame == indexOf.end() ? -1 : frame->second);
        // How much of what lies under a layer it hides: a dim layer lets the scene show through.
        if (std::string(entry.kind) == "layer")
            out += ", \"alpha\": " + number(static_cast<float>(entry.node->opacity()) / 255.0f);
        if (entry.node->layoutFrame() != Node::LayoutFrame::None)
            out += ", \"shape\": \"" + std::string(shapeName(entry.node->layoutFrame())) + "\"";
        if (!entry.node->name().empty())
            out += ", \"name\": " + quoted(entry.node->name());
        if (label) {
            // What the text is drawn in, for the contrast check: its colour (alpha with the label's
            // opacity), its size on screen in design points and whether its font is bold.
            const engine::Color4B colour = label->textColor();
            const int alpha = colour.a * label->opacity() / 255;
            out += ", \"color\": [" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
                   std::to_string(colour.b) + ", " + std::to_string(alpha) + "]";
            out += ", \"size\": " + number(label->fontSize() * entry.scale);
            out += std::string(", \"bold\": ") +
                   (label->fontPath().find("Bold") != std::string::npos ? "true" : "false");
        }
        out += "}";
    }
    return out + "\n]}\n";
}

bool LayoutDump::write(const std::string& path, std::string& error) {
    const std::filesystem::path file(path);
    // A failure to create the folders is not reported here, because opening the file then fails
    // and is caught below.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json();
    // Closing before the test flushes the buffer, so an error that shows up only then, such as a
    // full disk, is noticed too.
    out.close();
    if (!out) {
        error = "the file cannot be written";
        return false;
    }
    return true;
}

#pragma once

#include <string>

// What the running scene draws now, as JSON, for layout checks:
//
//   {"visible": [W, H], "nodes": [{"kind": ..., "text": ..., "rect": [x, y, w, h], "frame": i}, ...]}
//
// `visible` is the visible size in design points. `nodes` holds every node drawn in the frame with a
// non-zero size and opacity, in drawing order: kind "label", "sprite", "shape" (circles and segments),
// "layer" (a coloured layer) or "node" (a node that draws nothing itself but frames others); "text"
// for labels only; "rect" in design points of the visible area, origin at its lower-left corner (a
// label's rect bounds the ink of its drawn text, a clipped node's is cut to its clipping window);
// "frame" the index of the nearest ancestor that frames it (see Node::setLayoutFrame), or -1. Nodes
// that frame others also carry "shape": "box", "circle" or "capsule". Named nodes carry "name".
class LayoutDump {
public:
    static std::string json();
    // Writes json() to `path` (folders are created); false with the reason in `error`.
    static bool write(const std::string& path, std::string& error);
};

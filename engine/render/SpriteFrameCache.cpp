#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/XmlDocument.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

namespace {

// Reads the number that starts at `cursor`; the end of its text, or null when there is none.
const char* readNumber(const char* cursor, const char* end, float& value) {
#if defined(__cpp_lib_to_chars)
    const auto [next, error] = std::from_chars(cursor, end, value);
    return error == std::errc() ? next : nullptr;
#else
    // The browser build's C++ library has no from_chars for floating point: strtof reads the same
    // plain decimal numbers from a copy of the number's characters (never a sign '+' or hex).
    const char* stop = cursor;
    while (stop < end && (std::isdigit(static_cast<unsigned char>(*stop)) || *stop == '-' || *stop == '.' ||
                          *stop == 'e' || *stop == 'E'))
        ++stop;
    const std::string token(cursor, stop);
    char* parsed = nullptr;
    errno = 0;
    value = std::strtof(token.c_str(), &parsed);
    if (parsed == token.c_str() || errno == ERANGE)
        return nullptr;
    return cursor + (parsed - token.c_str());
#endif
}

// Reads the numbers of a property-list geometry text such as "{{0,295},{32,32}}" or "{-1.5,2}".
// Only braces, commas and blanks may stand between them; the count must be `expected`.
bool parseNumbers(std::string_view text, std::size_t expected, std::vector<float>& numbers) {
    numbers.clear();
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (cursor < end) {
        const char c = *cursor;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++cursor;
            continue;
        }
        float value = 0.0f;
        const char* next = readNumber(cursor, end, value);
        if (!next)
            return false;
        numbers.push_back(value);
        cursor = next;
    }
    return numbers.size() == expected;
}

using XmlNode = XmlDocument::Node;

// The value element that follows <key>name</key> in a plist <dict>, or null.
const XmlNode* dictValue(const XmlNode* dict, std::string_view name) {
    if (!dict)
        return nullptr;
    for (const XmlNode* key = dict->first_node("key"); key; key = key->next_sibling("key")) {
        if (XmlDocument::text(key) == name)
            return key->next_sibling();
    }
    return nullptr;
}

bool readRect(const XmlNode* value, Rect& rect) {
    std::vector<float> n;
    if (XmlDocument::name(value) != "string" || !parseNumbers(XmlDocument::text(value), 4, n))
        return false;
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPair(const XmlNode* value, float& first, float& second) {
    std::vector<float> n;
    if (XmlDocument::name(value) != "string" || !parseNumbers(XmlDocument::text(value), 2, n))
        return false;
    first = n[0];
    second = n[1];
    return true;
}

// One entry of the "frames" dict. Only "frame" is required; the rest default to an untrimmed,
// upright picture.
bool readFrame(const XmlNode* dict, const std::string& textureFile, SpriteFrame& frame) {
    frame.textureFile = textureFile;
    if (!readRect(dictValue(dict, "frame"), frame.rect) || frame.rect.size.width <= 0 ||
        frame.rect.size.height <= 0)
        return false;
    if (const XmlNode* offset = dictValue(dict, "offset");
        offset && !readPair(offset, frame.offset.x, frame.offset.y))
        return false;
    if (const XmlNode* rotated = dictValue(dict, "rotated")) {
        const std::string_view name = XmlDocument::name(rotated);
        if (name != "true" && name != "false")
            return false;
        frame.rotated = name == "true";
    }
    frame.sourceSize = frame.rect.size;
    if (const XmlNode* source = dictValue(dict, "sourceSize");
        source && !readPair(source, frame.sourceSize.width, frame.sourceSize.height))
        return false;
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSheet(const std::string& plistPath) {
    const std::optional<std::string> text = AssetFiles::instance().readFile(plistPath);
    if (!text)
        return false; // AssetFiles has logged the path
    auto malformed = [&plistPath](const std::string& why) {
        Log::error("Sprite sheet " + plistPath + " is malformed: " + why);
        return false;
    };

    XmlDocument document;
    if (!document.parse(*text))
        return malformed("XML error: " + document.error());
    const XmlNode* root = document.root().first_node("plist");
    root = root ? root->first_node("dict") : nullptr;
    const XmlNode* frames = dictValue(root, "frames");
    if (XmlDocument::name(frames) != "dict")
        return malformed("no \"frames\" dict");

    // The image sits beside the description; without a name, it is the description's own name in .png.
    std::filesystem::path texture = plistPath;
    const std::string_view textureName =
        XmlDocument::text(dictValue(dictValue(root, "metadata"), "textureFileName"));
    if (!textureName.empty())
        texture = texture.parent_path() / textureName;
    else
        texture.replace_extension(".png");
    const std::string textureFile = texture.generic_string();

    // Read everything first so that a bad entry leaves the cache as it was.
    std::vector<std::pair<std::string, SpriteFrame>> loaded;
    for (const XmlNode* key = frames->first_node("key"); key; key = key->next_sibling("key")) {
        const std::string name(XmlDocument::text(key));
        const XmlNode* entry = key->next_sibling();
        SpriteFrame frame;
        if (name.empty() || XmlDocument::name(entry) != "dict" || !readFrame(entry, textureFile, frame))
            return malformed("bad frame \"" + name + "\"");
        loaded.emplace_back(name, std::move(frame));
    }
    for (auto& [name, frame] : loaded)
        frames_.insert_or_assign(name, std::move(frame));
    return true;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame frame) {
    frames_.insert_or_assign(name, std::move(frame));
}

std::optional<SpriteFrame> SpriteFrameCache::frame(const std::string& name) const {
    const auto found = frames_.find(name);
    if (found == frames_.end())
        return std::nullopt;
    return found->second;
}

void SpriteFrameCache::clear() {
    frames_.clear();
}

} // namespace engine

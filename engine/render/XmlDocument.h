#pragma once

#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>

namespace engine {

// A parsed XML text. The reader is rapidxml (header-only, built with RAPIDXML_NO_EXCEPTIONS on every
// platform, since the browser build cannot catch exceptions); its nodes point into the document's own
// copy of the text, so they live as long as the document.
class XmlDocument {
public:
    using Node = rapidxml::xml_node<char>;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses `text`, dropping what was parsed before. False when the text is not well-formed XML;
    // error() then says why and the document is empty.
    bool parse(std::string text);
    const std::string& error() const { return error_; }

    // The document node, whose children are the top-level elements.
    const Node& root() const;

    // The name of an element, or "" for null and for text.
    static std::string_view name(const Node* node);
    // The first text inside an element, or "" for null and for text.
    static std::string_view text(const Node* node);

private:
    std::string text_;
    // Held apart: the parser keeps a 64 KiB pool inside the document, too much for the browser's stack.
    std::unique_ptr<rapidxml::xml_document<char>> document_;
    std::string error_;
};

} // namespace engine

#include "engine/render/XmlDocument.h"

#include <csetjmp>
#include <utility>

namespace {

// Where a parse that fails goes back to. The parser's error handler must not return; nothing between
// the setjmp and the handler has a destructor to run (the parser holds only pointers into the text and
// the document's pool), so jumping back is sound.
thread_local std::jmp_buf* parseFailure = nullptr;
thread_local const char* parseFailureReason = nullptr;

} // namespace

namespace rapidxml {

void parse_error_handler(const char* what, void*) {
    parseFailureReason = what;
    std::longjmp(*parseFailure, 1);
}

} // namespace rapidxml

namespace engine {

XmlDocument::XmlDocument() : document_(std::make_unique<rapidxml::xml_document<char>>()) {}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(std::string text) {
    document_->clear();
    error_.clear();
    text_ = std::move(text); // the parser writes its terminators into this copy
    std::jmp_buf failure;
    parseFailure = &failure;
    if (setjmp(failure) != 0) {
        parseFailure = nullptr;
        document_->clear();
        error_ = parseFailureReason;
        return false;
    }
    // Mismatched closing tags are errors, as in any XML reader.
    document_->parse<rapidxml::parse_validate_closing_tags>(text_.data());
    parseFailure = nullptr;
    return true;
}

const XmlDocument::Node& XmlDocument::root() const {
    return *document_;
}

std::string_view XmlDocument::name(const Node* node) {
    if (!node || node->type() != rapidxml::node_element)
        return {};
    return {node->name(), node->name_size()};
}

std::string_view XmlDocument::text(const Node* node) {
    if (!node || node->type() != rapidxml::node_element)
        return {};
    return {node->value(), node->value_size()};
}

} // namespace engine

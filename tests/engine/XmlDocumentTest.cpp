/*
 * Checks how XmlDocument reads elements, text and entities, and that one document object can be
 * parsed into again after a failure.
 */
#include "engine/render/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::XmlDocument;

TEST(XmlDocument, ReadsElementsAndTheirText) {
    XmlDocument document;
    ASSERT_TRUE(document.parse("<?xml version=\"1.0\"?><!DOCTYPE plist><!-- note -->"
                               "<plist><key>a &amp; b</key>between<dict/></plist>"));
    const XmlDocument::Node* plist = document.root().first_node("plist");
    ASSERT_NE(plist, nullptr);
    const XmlDocument::Node* key = plist->first_node("key");
    // The entity is decoded: &amp; in the source comes back as a plain ampersand.
    EXPECT_EQ(XmlDocument::text(key), "a & b");
    // The text between two elements is a node of its own, with no name and no element text.
    const XmlDocument::Node* between = key->next_sibling();
    EXPECT_EQ(XmlDocument::name(between), "");
    EXPECT_EQ(XmlDocument::text(between), "");
    EXPECT_EQ(XmlDocument::name(between->next_sibling()), "dict");
    // A null node gives empty text, so the result of a failed lookup can be passed straight in.
    EXPECT_EQ(XmlDocument::text(nullptr), "");
}

TEST(XmlDocument, AFailedParseLeavesAnEmptyDocumentThatParsesAgain) {
    XmlDocument document;
    ASSERT_TRUE(document.parse("<plist><dict/></plist>"));
    // In turn: elements left open, a closing tag that doesn't match, an attribute without a value,
    // and a character reference far above Unicode's last code point, 0x10FFFF.
    for (const char* broken : {"<plist><dict>", "<plist></dict>", "<plist attr=>", "<a>&#xFFFFFFFFF;</a>"}) {
        EXPECT_FALSE(document.parse(broken)) << broken;
        EXPECT_FALSE(document.error().empty()) << broken;
        EXPECT_EQ(document.root().first_node(), nullptr) << broken;
    }
    ASSERT_TRUE(document.parse("<plist><key>k</key></plist>"));
    EXPECT_TRUE(document.error().empty());
    EXPECT_EQ(XmlDocument::text(document.root().first_node("plist")->first_node("key")), "k");
}

} // namespace

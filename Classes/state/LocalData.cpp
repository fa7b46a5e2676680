/*
 * Keeps one value as text under its key, with numbers and flags read out of that text. Reads go to
 * the store afresh and writes are flushed at once. The text "-1" stands for empty, so a stored
 * number -1 also counts as empty, and asInt() gives -1 for a missing key.
 */
#include "state/LocalData.h"

#include "engine/platform/KeyValueStore.h"

#include <cctype>
#include <climits>
#include <utility>

namespace {

const char* const emptyText = "-1";

} // namespace

LocalData::LocalData(std::string storeKey) : key_(std::move(storeKey)) {}

std::string LocalData::asString() {
    return read(emptyText);
}

void LocalData::asString(const std::string& text) {
    value_ = text;
    write(text);
}

int LocalData::asInt() {
    return leadingInteger(read(emptyText));
}

void LocalData::asInt(int number) {
    value_ = std::to_string(number);
    write(value_);
}

bool LocalData::asBool() {
    // A missing key reads as "0" and so as false; any stored text other than "0" is true.
    return read("0") != "0";
}

void LocalData::asTrue() {
    write("1");
}

void LocalData::asFalse() {
    write("0");
}

void LocalData::setEmpty() {
    write(emptyText);
}

bool LocalData::isEmpty() {
    return read(emptyText) == emptyText;
}

int LocalData::leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capped at each digit so that a long row of digits cannot overflow. The cap is one above
        // INT_MAX to let INT_MIN through: "-2147483648" stays exact, while "2147483648" becomes
        // INT_MAX below.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long number = negative ? -magnitude : magnitude;
    if (number > INT_MAX)
        return INT_MAX;
    return static_cast<int>(number);
}

std::string LocalData::read(const std::string& defaultValue) {
    value_ = engine::KeyValueStore::instance().getString(key_, defaultValue);
    return value_;
}

void LocalData::write(const std::string& text) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setString(key_, text);
    store.flush();
}

/*
 * Reads and writes one key as text, going through the shared key-value store each time. Reads by
 * asInt() that fall outside the usable range do not write anything themselves; they leave a
 * correction in a list shared by all StoredValue objects. The next write() of any key first
 * applies those corrections, then stores its own text and flushes once for all of them.
 */
#include "state/StoredValue.h"

#include "rules/SavedGameText.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <utility>

namespace {

// Also the default that most reads pass to the store, so a missing key and an emptied one look the
// same.
const char* const emptyText = "-1";

// Keeps the text that was read beside its replacement, so that write() can tell whether the store
// still holds it.
struct Correction {
    std::string badText;
    std::string usableText;
};

// Stored numbers read as another value, by key, waiting for the next write to the store.
std::map<std::string, Correction>& pendingCorrections() {
    static std::map<std::string, Correction> corrections;
    return corrections;
}

} // namespace

StoredValue::StoredValue(std::string storeKey) : key_(std::move(storeKey)) {}

StoredValue::StoredValue(std::string storeKey, int minimum, int maximum)
    : key_(std::move(storeKey)), ranged_(true), minimum_(minimum), maximum_(maximum) {}

std::string StoredValue::asString() {
    return read(emptyText);
}

void StoredValue::asString(const std::string& text) {
    value_ = text;
    write(text);
}

int StoredValue::asInt() {
    const std::string text = read(emptyText);
    const int number = SavedGameText::leadingInteger(text);
    if (!ranged_ || (number >= minimum_ && number <= maximum_))
        return number;
    // With a range of 0 to 170, a stored "200" gives 170. An empty value reads as -1 and so gives
    // 0, and is noted for correction like any other; callers that must tell empty from 0 ask
    // isEmpty() first.
    const int usable = std::clamp(number, minimum_, maximum_);
    correctLater(text, usable);
    return usable;
}

void StoredValue::correctLater(const std::string& text, int usable) {
    if (text != reportedText_) {
        reportedText_ = text;
        engine::Log::warning("Stored " + key_ + " \"" + engine::Log::excerpt(text) + "\" is outside " +
                             std::to_string(minimum_) + ".." + std::to_string(maximum_) + "; read as " +
                             std::to_string(usable) + " and stored so at the next write");
    }
    // Noted on every such read, not just the logged one, since any write in between has cleared
    // the list.
    pendingCorrections()[key_] = Correction{text, std::to_string(usable)};
}

void StoredValue::asInt(int number) {
    value_ = std::to_string(number);
    write(value_);
}

bool StoredValue::asBool() {
    // Only a missing key falls back to "0"; one emptied with setEmpty() holds "-1" and reads as
    // true.
    return read("0") != "0";
}

void StoredValue::asTrue() {
    write("1");
}

void StoredValue::asFalse() {
    write("0");
}

void StoredValue::setEmpty() {
    write(emptyText);
}

bool StoredValue::isEmpty() {
    return read(emptyText) == emptyText;
}

std::string StoredValue::read(const std::string& defaultValue) {
    value_ = engine::KeyValueStore::instance().getString(key_, defaultValue);
    return value_;
}

void StoredValue::write(const std::string& text) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Numbers read as usable values go to the store with the next write, unless changed since.
    for (const auto& [key, correction] : pendingCorrections()) {
        // This object's own key is skipped because its new text is stored just below. For the
        // others, a text that no longer matches means a newer value, which must not be
        // overwritten.
        if (key != key_ && store.getString(key, emptyText) == correction.badText)
            store.setString(key, correction.usableText);
    }
    pendingCorrections().clear();
    store.setString(key_, text);
    store.flush();
}

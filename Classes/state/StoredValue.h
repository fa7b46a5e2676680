#pragma once

#include <string>

// One key of the settings store, read and written as text on every use.
//
// Values are stored as strings: integers as decimal text, true as "1", false as "0" and the empty
// (unset) state as "-1". Every read goes to the store again; every write is flushed at once so that
// progress survives a crash.
//
// A number key may have a usable range: asInt() then reads a stored number outside it (a save from
// another build, or edited by hand) as the nearest bound and logs that once, and the next write to the
// store, of any key, stores the usable value in its place.
class StoredValue {
public:
    explicit StoredValue(std::string storeKey);
    StoredValue(std::string storeKey, int minimum, int maximum);

    const std::string& key() const { return key_; }
    // The text as last read from or written to the store by this object.
    const std::string& value() const { return value_; }

    // The stored text; "-1" when the key was never written.
    std::string asString();
    void asString(const std::string& text);
    // The stored text's leading decimal integer (see SavedGameText::leadingInteger); -1 when the key was
    // never written. With a usable range, the nearest number inside it.
    int asInt();
    void asInt(int number);
    // True unless the stored text is exactly "0"; false when the key was never written.
    bool asBool();
    void asTrue();
    void asFalse();
    void setEmpty();
    // True exactly when the stored text is "-1" (also after asInt(-1)).
    bool isEmpty();

private:
    std::string read(const std::string& defaultValue);
    void write(const std::string& text);
    // Notes that the stored `text` reads as `usable`: logged the first time, stored at the next write.
    void correctLater(const std::string& text, int usable);

    std::string key_;
    std::string value_;
    bool ranged_ = false;
    int minimum_ = 0;
    int maximum_ = 0;
    // The out-of-range text last logged, so one bad save is reported once.
    std::string reportedText_;
};

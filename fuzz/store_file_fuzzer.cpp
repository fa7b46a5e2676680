// The settings store's file reader, KeyValueStore::parse, on any text. What it accepts must be written
// back by serialize into a file that reads the same. And the file format must carry any keys and
// values: the input, cut at each 0x01 byte into alternate keys and values, must survive a write and a
// read unchanged.
#include "engine/platform/KeyValueStore.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using engine::KeyValueStore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::map<std::string, std::string> entries;
    if (KeyValueStore::parse(text, entries)) {
        std::map<std::string, std::string> reread;
        FuzzEnvironment::require(KeyValueStore::parse(KeyValueStore::serialize(entries), reread) &&
                                     reread == entries,
                                 "an accepted file is written back as one that reads the same");
    }

    std::map<std::string, std::string> made;
    std::string key;
    std::string piece;
    bool inKey = true;
    for (char c : text + '\x01') {
        if (c != '\x01') {
            piece += c;
            continue;
        }
        if (inKey)
            key = piece;
        else
            made[key] = piece;
        inKey = !inKey;
        piece.clear();
    }
    std::map<std::string, std::string> reread;
    FuzzEnvironment::require(KeyValueStore::parse(KeyValueStore::serialize(made), reread) && reread == made,
                             "any keys and values survive a write and a read");
    return 0;
}

#pragma once

// Descriptors 0, 1 and 2 are where the C library reads and writes standard input, output and error. A
// process started with one of them closed would hand that number to the next file it opens (the lock
// file, the store's temporary file), and its log lines would be written into that file.
class StandardDescriptors {
public:
    // Opens /dev/null on whichever of the three is closed. Call before any file is opened.
    static void makeValid();
};

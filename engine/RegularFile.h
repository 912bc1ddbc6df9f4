#pragma once
// Reading and writing the data folder's own files without trusting what stands
// at their paths: a FIFO, a device or a socket in place of a file is refused at
// once (opened without blocking, then checked), and a read stops at a cap, so a
// file swapped for /dev/zero or a pipe never stalls the start or fills memory.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileRead {
    std::optional<std::string> text;  // the file's bytes when it could be read
    bool missing = false;             // nothing at the path: not an error
    std::string error;                // why it could not be read
};

// The whole of a regular file of at most maxBytes.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// A regular file (made if missing) opened for writing, emptied first unless
// `append`; null with `error` set when the path holds anything else.
std::FILE* openRegularFileForWriting(const std::filesystem::path& file, bool append, std::string* error);

}  // namespace engine

/*
 * Opens the path first and then asks the open descriptor what it is, so the check and the later
 * reads or writes concern the same file even if the path is replaced in between. Failures come
 * back as an error text, and a descriptor already open is closed first. The reader collects bytes
 * in a loop, while the writer wraps its descriptor in a stdio stream for the caller to close.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) result.missing = true;
        else result.error = std::strerror(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
        ::close(fd);
        return result;
    }
    // Refuses an oversized file before reading it; one of exactly maxBytes passes.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return result;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts read before any byte arrives is no failure, so the read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // The file may grow while it is read: the cap holds regardless.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return result;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Set only after end of file, so a failed read leaves text without a value, while a file of
    // zero bytes gives an empty string.
    result.text = std::move(text);
    return result;
}

std::FILE* openRegularFileForWriting(const std::filesystem::path& file, bool append, std::string* error) {
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0),
                          0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    // Only now, on a file known to be regular, is it emptied and made blocking again.
    if ((!append && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0) {
        if (error) *error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor, and fclose closes both.
    std::FILE* out = ::fdopen(fd, append ? "a" : "w");
    if (!out) {
        if (error) *error = std::strerror(errno);
        ::close(fd);
    }
    return out;
}

}  // namespace engine

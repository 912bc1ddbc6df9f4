/*
 * Takes a non-blocking exclusive flock on a file in the data folder and holds it through the open
 * descriptor, which the returned object owns until destroyed.
 */
#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace engine {

std::optional<InstanceLock> InstanceLock::acquire(const std::filesystem::path& dataDir, std::string* why) {
    std::error_code ec;
    // The error code is not examined: if the folder is missing after this, the open below fails
    // and reports why.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        Log::error("Instance: cannot make the lock file \"", file.string(), "\" (", reason, ")");
        if (why) *why = reason;
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        // A lock held elsewhere is an expected outcome: nothing is logged and `why` keeps what the
        // caller put there.
        if (error != EWOULDBLOCK) {
            Log::error("Instance: cannot lock \"", file.string(), "\" (", std::strerror(error), ")");
            if (why) *why = std::strerror(error);
        }
        return std::nullopt;
    }
    return InstanceLock(fd);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace engine

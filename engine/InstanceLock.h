#pragma once
// One copy of the game to a data folder: a lock file held for as long as the
// game runs. A second copy on the same folder cannot take it and leaves the
// folder alone. The lock goes with the process, however it ends.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class InstanceLock {
public:
    // Takes the folder's lock (making the folder if needed); empty when another copy holds it
    // or the lock file cannot be made (the reason is logged, and put in `why` when given:
    // empty when another copy holds the lock).
    static std::optional<InstanceLock> acquire(const std::filesystem::path& dataDir, std::string* why = nullptr);

    InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    static constexpr const char* kFileName = "instance.lock";

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine

#pragma once
// The player's key-value preference store, on SQLite.
//
// Every write is committed at once (WAL), so a crash loses nothing that a write
// returned for; flush() forces a full sync. Reads come from an in-memory copy.
// A key stored as one type reads as the default when asked for as another.
// A corrupt or unreadable file is moved aside, reported, and replaced by a
// fresh store; it is never silently overwritten. A `prefs` table of the wrong
// shape is renamed aside, its readable rows carried into a fresh one. A file
// that can only be read is read, and the session's writes stay in memory.
//
// A write never waits for another process's lock: a write that cannot go
// through at once is kept in memory (reads see it) and retried, all kept
// writes in one commit, by retryPending() and on flush and close.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Opens (or creates) the store at the path; ":memory:" keeps it in memory.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t getLong(std::string_view key, std::int64_t fallback = 0) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void setLong(std::string_view key, std::int64_t value);

    bool hasKey(std::string_view key) const;
    bool hasInt(std::string_view key) const;
    bool hasFloat(std::string_view key) const;
    bool hasString(std::string_view key) const;
    bool hasLong(std::string_view key) const;

    void deleteKey(std::string_view key);
    void deleteAll();
    // Forces everything written so far onto the disk.
    void flush();
    // Tries once, without waiting, to commit the writes a lock kept back.
    // Cheap when there are none; the frame loop calls it every frame and it
    // tries at most every kRetrySeconds. True when nothing is left waiting.
    bool retryPending();
    std::size_t pendingWrites() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    static constexpr double kRetrySeconds = 0.25;
    // At the end of a run: waits at most waitMs for another process's lock
    // (taken at open or since) and saves what it kept back. True when nothing
    // written this session is left unsaved; on false the caller tells the player.
    bool finish(int waitMs = kCloseWaitMs);
    static constexpr int kCloseWaitMs = 2000;

    // Runs the writes in `body` as one commit: all of them land or none.
    // Returns false (and restores the previous values) when the body throws
    // or the commit fails.
    bool group(const std::function<void()>& body);

    // Where a corrupt file was moved, when the last open found one.
    const std::filesystem::path& setAsidePath() const { return setAside_; }
    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return values_.size(); }

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2, Long = 3 };
    using Value = std::variant<std::int32_t, float, std::string, std::int64_t>;

    bool openFile();
    bool reopenAfterLock(int waitMs);
    bool openAndCheck();
    bool openReadOnly();
    bool checkShape();
    bool setAsideView();
    bool commitPending(int waitMs);
    void closeDb();
    void moveAside();
    bool prepare();
    bool loadAll();
    bool loadRows(const char* sql);
    void write(std::string_view key, const Value& value);
    void keep(const std::string& key, std::optional<Value> value);
    bool bindAndStep(const std::string& key, const std::optional<Value>& value, int* rc);
    bool exec(const char* sql);

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    // Previous values of keys changed inside a group, for rollback.
    std::unordered_map<std::string, std::optional<Value>>* groupJournal_ = nullptr;
    bool groupFailed_ = false;
    bool damaged_ = false;  // the last open failed because the file is not a sound database
    // Another process held the file locked when it was opened: the session
    // runs on the values read from it, its writes kept back like a locked write's.
    bool lockedAtOpen_ = false;
    int lastRc_ = 0;       // the result of the last statement run, for telling a lock from a fault
    int openWaitMs_ = 0;   // how long opening may wait for a lock
    // Writes a lock kept back, in order of keys (nullopt: deleted), and a
    // delete-all that comes before them.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool pendingClear_ = false;
    bool deferGroup_ = false;  // the group being run keeps its writes back
    std::int64_t lastRetryMs_ = 0;
};

}  // namespace engine

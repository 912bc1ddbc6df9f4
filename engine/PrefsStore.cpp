/*
 * Keeps typed key-value pairs in one SQLite table and mirrors them in values_, so the getters
 * never touch the database. Opening configures the connection, checks the file and the table's
 * shape, prepares two statements and loads the rows; when that fails, damaged_ and lastRc_ decide
 * between a read-only load and moving the file aside. A set or delete changes values_ first, then
 * either steps a prepared statement at once or records the change in pending_ when a lock is in
 * the way. commitPending() later writes pending_ in one transaction, reached through
 * retryPending(), flush() and finish(). group() wraps several changes in one transaction and uses
 * a journal to undo them in memory.
 */
#include "engine/PrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <ctime>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {
// How long opening may wait for another process's lock, and closing for the
// writes a lock kept back. Writes in between never wait.
constexpr int kOpenWaitMs = 250;

// An extended result code carries its primary code in the low byte, so the mask makes the variants
// count as locks too: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool lockedOut(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The steady clock does not jump when the system time is set, so the retry interval measured with
// it holds. Only differences between two readings mean anything.
std::int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A file name as an SQLite URI path: the characters a URI gives meaning to escaped.
std::string uriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: a signed one from 0x80 up would turn negative and index
    // outside hex.
    for (unsigned char c : path) {
        // A percent sign is escaped as well, or a name holding "%41" would be read back as "A".
        // UTF-8 goes byte by byte: C3 A9 becomes "%C3%A9". Slashes pass through and still separate
        // folders.
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// UTC time to the second, as eight digits, a hyphen and six digits, which fits a file name and a
// quoted SQL name without escaping. Two calls within one second give the same text.
std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)), openWaitMs_(kOpenWaitMs) {
    if (openAndCheck()) return;
    if (!damaged_ && lockedOut(lastRc_)) {
        closeDb();
        // openReadOnly() closes its connection again, so db_ is null from here on. lockedAtOpen_
        // is then the only sign that later writes must be kept for a retry.
        lockedAtOpen_ = openReadOnly();
        if (lockedAtOpen_) {
            Log::error("PrefsStore: ", file_.string(), " is locked by another process; its ", values_.size(),
                       " values are loaded and this session's writes are kept in memory until it is free");
            return;
        }
    }
    if (!damaged_) {
        // Locked by another copy of the game, or the disk or folder refuses
        // writing: the file may be perfectly good, so leave it alone, read what
        // it holds, and play on without saving.
        closeDb();
        if (openReadOnly())
            Log::error("PrefsStore: ", file_.string(), " can only be read; its ", values_.size(),
                       " values are loaded and this session's values are kept in memory only");
        else
            Log::error("PrefsStore: cannot use ", file_.string(), "; this session's values are kept in memory only");
        return;
    }
    // The file is there but damaged: keep it for a human, start afresh.
    moveAside();
    // With the damaged file renamed, the path is free and the same open routine creates a new
    // database there.
    if (!openAndCheck()) {
        Log::error("PrefsStore: cannot open a fresh store at ", file_.string(), "; keeping values in memory only");
        closeDb();
    }
}

// finish() runs here as well, so kept writes get a last attempt even when nobody called it before.
// It must come before closeDb(), which drops the connection it needs.
PrefsStore::~PrefsStore() {
    finish(kCloseWaitMs);
    closeDb();
}

bool PrefsStore::finish(int waitMs) {
    if (!db_ && lockedAtOpen_) reopenAfterLock(waitMs);
    // A failed commit leaves pending_ untouched, so the count logged here is still the number of
    // changes at stake.
    if (db_ && !commitPending(waitMs)) {
        Log::error("PrefsStore: ", file_.string(), " stayed locked; ", pendingWrites(),
                   " values written this session could not be saved");
        return false;
    }
    if (db_) {
        flush();
        return true;
    }
    if (pendingWrites() > 0)
        Log::error("PrefsStore: ", file_.string(), " stayed locked; ", pendingWrites(),
                   " values written this session could not be saved");
    return pendingWrites() == 0;
}

// The lock that kept the file from being opened may be gone: open it for
// writing after all, keeping the session's values (the file's as read, and
// the writes kept back on top).
bool PrefsStore::reopenAfterLock(int waitMs) {
    // openAndCheck() empties values_ and fills it from the file, so the session's copy is moved
    // out first and put back whether or not the open works. pending_ is not touched here; the
    // caller commits it next.
    auto session = std::move(values_);
    // The wait applies to this one open. With 0 a retry gives up at once, and exec() also takes 0
    // as the sign to stay quiet about the lock.
    openWaitMs_ = waitMs;
    const bool open = openAndCheck();
    openWaitMs_ = kOpenWaitMs;
    values_ = std::move(session);
    if (!open) {
        closeDb();
        return false;
    }
    lockedAtOpen_ = false;
    return true;
}

bool PrefsStore::openFile() {
    const bool memory = file_ == ":memory:";
    if (!memory && file_.has_parent_path()) {
        std::error_code ec;
        // An error here is not reported on its own: if the folder is still missing, the open below
        // fails and logs it.
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle in db_, which holds the message and has to
        // be closed by the caller through closeDb(). It is null only when SQLite could not
        // allocate it.
        Log::error("PrefsStore: cannot open ", file_.string(), ": ", db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, openWaitMs_);
    return true;
}

bool PrefsStore::openReadOnly() {
    std::error_code ec;
    // A missing file must not count as a successful read of nothing, and an in-memory store has no
    // file to read.
    if (file_ == ":memory:" || !std::filesystem::is_regular_file(file_, ec)) return false;
    // Read-only first, so a write-ahead log is read too; "immutable" where even
    // the lock files cannot be made.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        // The path is escaped before the mode is appended, so a question mark in a file name
        // cannot start the query part early.
        const std::string uri = "file:" + uriPath(file_.string()) + mode;
        // The first mode may have loaded some rows before it failed; they must not mix with those
        // of the second.
        values_.clear();
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            loadAll()) {
            // Everything needed is in values_ by now, so db_ is null after success as well as
            // after failure.
            closeDb();
            return true;
        }
        closeDb();
    }
    values_.clear();
    return false;
}

// The table must be (key TEXT PRIMARY KEY, kind, value): without its key every
// write would add a row, and another shape cannot be written at all. A wrong
// one is renamed aside, never dropped, and what it holds is carried over.
bool PrefsStore::checkShape() {
    // The view has to go first, because the code below expects a table that it can rename with
    // ALTER TABLE.
    if (!setAsideView()) return false;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &q, nullptr) != SQLITE_OK) return false;
    bool key = false, keyIsPrimary = false, kind = false, value = false;
    int primaryColumns = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        // Column 5 is the column's place in the primary key, counted from 1, or 0 when it is not
        // part of it. PRIMARY KEY(key, kind) gives 1 and 2, so primaryColumns ends at 2 and the
        // shape is refused.
        const int pk = sqlite3_column_int(q, 5);
        if (pk > 0) ++primaryColumns;
        const std::string_view n = name ? name : "";
        if (n == "key") {
            key = true;
            keyIsPrimary = pk == 1;
        } else if (n == "kind") {
            kind = true;
        } else if (n == "value") {
            value = true;
        }
    }
    sqlite3_finalize(q);
    if (key && keyIsPrimary && primaryColumns == 1 && kind && value) return true;

    // From here values_ only carries rows from the old table to the new one.
    values_.clear();
    // A table lacking one of the three columns has nothing that can be carried over. The second,
    // unordered query serves a table declared WITHOUT ROWID, which has no rowid to sort by.
    if (key && kind && value) {
        // Duplicate keys: the row written last holds.
        if (!loadRows("SELECT key, kind, value FROM prefs ORDER BY rowid")) loadRows("SELECT key, kind, value FROM prefs");
    }
    const std::string aside = "prefs_setaside_" + stamp();
    const std::string rename = "ALTER TABLE prefs RENAME TO \"" + aside + "\"";
    // Taking the write lock up front lets the rename, the new table and the copied rows land in
    // one commit; a failure at any step rolls back to the old table.
    if (!exec("BEGIN IMMEDIATE")) return false;
    // prepare() has to follow the CREATE TABLE, since the insert used for copying must compile
    // against the new table.
    bool ok = exec(rename.c_str()) &&
              exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)") && prepare();
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        int rc = 0;
        ok = bindAndStep(it->first, it->second, &rc);
    }
    ok = ok && exec("COMMIT");
    if (!ok) {
        exec("ROLLBACK");
        values_.clear();
        return false;
    }
    Log::error("PrefsStore: the prefs table in ", file_.string(), " has the wrong shape; it is kept as ", aside,
               " and its ", values_.size(), " readable values carried into a fresh table");
    // openAndCheck() loads the committed table next, so the carried copy is dropped.
    values_.clear();
    return true;
}

// A view named prefs cannot keep a write: its definition is kept under another
// name and its readable rows become a plain table, which the shape check then
// sets aside like any table of the wrong shape, carrying the rows over.
bool PrefsStore::setAsideView() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, sql FROM sqlite_master WHERE name = 'prefs'", -1, &q, nullptr) !=
        SQLITE_OK)
        return false;
    std::string type, sql;
    if (sqlite3_step(q) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(q, 0);
        const unsigned char* s = sqlite3_column_text(q, 1);
        type = t ? reinterpret_cast<const char*>(t) : "";
        sql = s ? reinterpret_cast<const char*>(s) : "";
    }
    sqlite3_finalize(q);
    // CREATE TABLE IF NOT EXISTS does nothing when a view already has the name, which is how a
    // view gets this far. Any other type is left to checkShape().
    if (type != "view") return true;

    const std::string aside = "prefs_view_" + stamp();
    // The view's own query, from the first " AS " on, under the new name.
    std::string upper = sql;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper-casing keeps the length, so the offset fits the original text. In "CREATE VIEW prefs
    // AS SELECT ..." it is 17, and substr(17) starts at " AS SELECT". When nothing is found, kept
    // stays false and an empty table takes the view's place.
    const std::size_t as = upper.find(" AS ");
    if (!exec("BEGIN IMMEDIATE")) return false;
    const bool kept = as != std::string::npos && exec(("CREATE VIEW \"" + aside + "\"" + sql.substr(as)).c_str());
    // Tables and views share one set of names, so the view must be gone before a table can be
    // called prefs. The rows are then read through the copy made above.
    bool ok = exec("DROP VIEW prefs");
    // Rows the view can no longer give leave an empty table; the store still opens.
    if (ok && !(kept && exec(("CREATE TABLE prefs AS SELECT key, kind, value FROM \"" + aside + "\"").c_str())))
        ok = exec("CREATE TABLE prefs (key TEXT, kind INTEGER, value)");
    ok = ok && exec("COMMIT");
    if (!ok) {
        exec("ROLLBACK");
        return false;
    }
    Log::error("PrefsStore: prefs in ", file_.string(), " is a view, not a table; ",
               kept ? "its definition is kept as " + aside : std::string("its definition could not be kept"));
    return true;
}

// The chain stops at the first failure, and its order matters. The page size must be set before
// WAL mode fixes it, the check runs before the table is created or reshaped, and checkShape() may
// replace the table, so the final prepare() and loadAll() follow it.
bool PrefsStore::openAndCheck() {
    closeDb();
    values_.clear();
    // exec() and loadRows() only ever set this flag, so each open has to clear the verdict of the
    // one before.
    damaged_ = false;
    if (!openFile()) return false;
    // quick_check reads every page: garbage or a truncated file fails here, not later.
    // Small pages keep each committed write short.
    if (!exec("PRAGMA page_size=1024") || !exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("PRAGMA wal_autocheckpoint=8000") ||
        !exec("PRAGMA quick_check") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)") ||
        !checkShape() || !prepare() || !loadAll()) {
        closeDb();
        return false;
    }
    sqlite3_busy_timeout(db_, 0);  // from now on a lock keeps writes back instead of stalling a frame
    return true;
}

// Statements are finalized before the connection, because sqlite3_close refuses to close while one
// is still open. The pointers are nulled, so a second call does nothing, and a null db_ tells the
// other methods to work in memory.
void PrefsStore::closeDb() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (erase_) sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PrefsStore::moveAside() {
    if (file_ == ":memory:") return;
    closeDb();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    setAside_ = file_;
    setAside_ += ".corrupt-" + stamp();
    std::filesystem::rename(file_, setAside_, ec);
    // The write-ahead log can hold commits that are not yet in the main file, so it moves along
    // under the matching name. Left behind, it would sit beside the fresh database as if it
    // belonged to it.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path p = file_;
        p += side;
        std::filesystem::path q = setAside_;
        q += side;
        if (std::filesystem::exists(p, ec)) std::filesystem::rename(p, q, ec);
    }
    Log::error("PrefsStore: the store file was unreadable and has been moved to ", setAside_.string(),
               "; starting with a fresh store");
}

bool PrefsStore::exec(const char* sql) {
    char* err = nullptr;
    // quick_check answers with rows; anything but "ok" means damage.
    bool damaged = false;
    auto onRow = [](void* flag, int columns, char** values, char**) -> int {
        if (columns == 1 && values[0] && std::string_view(values[0]) != "ok" &&
            std::string_view(values[0]) != "wal" && std::string_view(values[0]) != "memory")
            *static_cast<bool*>(flag) = true;
        return 0;
    };
    // Other statements answer with rows too, such as the journal mode, so only the rows of
    // quick_check are judged.
    const bool check = std::string_view(sql) == "PRAGMA quick_check";
    int rc = sqlite3_exec(db_, sql, check ? +onRow : nullptr, &damaged, &err);
    // The constructor reads this after a failed open to tell a lock from a refusal.
    lastRc_ = rc;
    // A file that is no database at all may fail before quick_check is reached, so these two codes
    // count as damage from any statement.
    if (damaged || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) damaged_ = true;
    // A retry of a locked open, every quarter second, stays quiet about the lock.
    const bool quietRetry = openWaitMs_ == 0 && lockedOut(rc);
    if ((rc != SQLITE_OK || damaged) && quietRetry) {
        sqlite3_free(err);
        return false;
    }
    // quick_check can report damage in its rows and still return SQLITE_OK, so the flag is tested
    // beside the code.
    if (rc != SQLITE_OK || damaged) {
        Log::error("PrefsStore: ", sql, " failed: ", err ? err : (damaged ? "damaged file" : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Can run twice on one connection: checkShape() prepares for its copying and openAndCheck()
// prepares again, so earlier statements are finalized first. If only the first one compiles,
// closeDb() still releases it.
bool PrefsStore::prepare() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (erase_) sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK;
}

bool PrefsStore::loadAll() { return loadRows("SELECT key, kind, value FROM prefs"); }

// Adds to values_ without clearing it, and rows read before an error stay there, so callers clear
// it where that matters. A later row replaces an earlier one with the same key.
bool PrefsStore::loadRows(const char* sql) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &q, nullptr) != SQLITE_OK) return false;
    int rc;
    // Texts are taken by their length, so one holding a NUL keeps what follows it.
    const auto textOf = [&q](int column) -> std::optional<std::string> {
        const unsigned char* text = sqlite3_column_text(q, column);
        if (!text) return std::nullopt;
        // The length is asked for after the text, because fetching the text may convert the value
        // and change its size.
        return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(q, column)));
    };
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const std::optional<std::string> keyText = textOf(0);
        // SQLite allows NULL in a TEXT primary key; such a row has no name to be read by.
        if (!keyText) continue;
        const std::string& key = *keyText;
        // The type is taken before textOf(2) can convert the value, after which SQLite no longer
        // defines it.
        const int type = sqlite3_column_type(q, 2);
        const auto refuse = [&](const char* wanted) {
            const std::optional<std::string> text = textOf(2);
            Log::error("PrefsStore: the stored ", std::string_view(key).substr(0, 80), " is ",
                       std::string_view(text ? *text : std::string("null")).substr(0, 80), ", not ", wanted,
                       "; read as missing");
        };
        // The stored kind is the index of the alternative in Value, as bindAndStep() writes it, so
        // Kind and Value must keep the same order and existing numbers must not change meaning.
        switch (static_cast<Kind>(sqlite3_column_int(q, 1))) {
            case Kind::Int: {
                const sqlite3_int64 v = sqlite3_column_int64(q, 2);
                // A stored 2147483648 is one more than INT32_MAX. Refusing it makes getInt()
                // return the fallback instead of a wrapped negative number.
                if (type != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) refuse("a 32-bit whole number");
                else values_[key] = static_cast<std::int32_t>(v);
                break;
            }
            case Kind::Float:
                // A whole number is accepted as well, since SQLite may hold 3 where 3.0 was meant.
                if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) refuse("a number");
                else values_[key] = static_cast<float>(sqlite3_column_double(q, 2));
                break;
            case Kind::Long:
                if (type != SQLITE_INTEGER) refuse("a whole number");
                else values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(q, 2));
                break;
            // A NULL becomes the empty string, and a stored number is read as its text.
            case Kind::String: values_[key] = textOf(2).value_or(std::string()); break;
            default: Log::warning("PrefsStore: key ", key, " has an unknown kind and is ignored"); break;
        }
    }
    sqlite3_finalize(q);
    // SQLITE_DONE is the normal end of the rows and is recorded as success.
    lastRc_ = rc == SQLITE_DONE ? SQLITE_OK : rc;
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) damaged_ = true;
        Log::error("PrefsStore: reading the store failed: ", sqlite3_errstr(rc));
        return false;
    }
    return true;
}

void PrefsStore::write(std::string_view key, const Value& value) {
    std::string k(key);
    // Only the first change of a key in a group is recorded. Setting a key from 1 to 2 and then to
    // 3 journals 1, which is what a rollback must restore; nullopt means the key did not exist.
    if (groupJournal_ && !groupJournal_->count(k)) {
        auto it = values_.find(k);
        (*groupJournal_)[k] = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    // Memory changes before the database is tried, so reads see the new value even if saving it
    // has to wait or fails.
    values_[k] = value;
    if (!db_) {
        if (lockedAtOpen_) keep(k, value);
        return;
    }
    // If 1 is kept back for a key and 2 were then written directly, the later retry would put the
    // 1 back over it.
    if (deferGroup_ || pendingWrites() > 0) {  // behind writes kept back: keep their order
        keep(k, value);
        return;
    }
    int rc = 0;
    if (bindAndStep(k, value, &rc)) return;
    // Inside an open transaction a lock fails the whole group instead; keeping this one write back
    // would split the group across two commits.
    if (lockedOut(rc) && !groupJournal_) {
        keep(k, value);
        return;
    }
    if (groupJournal_) groupFailed_ = true;
    Log::error("PrefsStore: writing ", k, " failed: ", sqlite3_errmsg(db_));
}

void PrefsStore::keep(const std::string& key, std::optional<Value> value) {
    // Tested before the insert, so only the first in a run of kept writes logs the warning.
    if (pendingWrites() == 0)
        Log::warning("PrefsStore: ", file_.string(), " is locked by another process; writes are kept in memory ",
                     "and saved once it is free");
    // One entry per key, the newest winning: five writes to one key count as one and are saved as
    // one.
    pending_[key] = std::move(value);
}

bool PrefsStore::bindAndStep(const std::string& key, const std::optional<Value>& value, int* rc) {
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
        std::visit(
            [statement](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                else if constexpr (std::is_same_v<T, float>)
                    sqlite3_bind_double(statement, 3, static_cast<double>(v));
                else
                    sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(v));
            },
            *value);
    }
    *rc = sqlite3_step(statement);
    // Resetting at once keeps the statement from staying active after the call; the outcome is
    // already in rc.
    sqlite3_reset(statement);
    return *rc == SQLITE_DONE;
}

bool PrefsStore::retryPending() {
    if (pendingWrites() == 0) return true;
    const std::int64_t now = monotonicMs();
    // The interval is 250 ms: after an attempt at 1000, calls up to 1249 return at once and the
    // one at 1250 tries again.
    if (now - lastRetryMs_ < static_cast<std::int64_t>(kRetrySeconds * 1000)) return false;
    // Noted before the attempt, so a failed one also waits out the full interval.
    lastRetryMs_ = now;
    if (!db_ && lockedAtOpen_ && !reopenAfterLock(0)) return false;
    return commitPending(0);
}

bool PrefsStore::commitPending(int waitMs) {
    // Also true without a database, so a caller that cares has to test db_ itself.
    if (!db_ || pendingWrites() == 0) return true;
    sqlite3_busy_timeout(db_, waitMs);
    // Called directly rather than through exec(), which keeps a lock that is still held out of the
    // log and out of lastRc_.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const bool began = ok;
    // The delete-all runs first because pending_ holds only changes made after it. Their order
    // among themselves does not matter, as each key occurs once.
    if (ok && pendingClear_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        int rc = 0;
        ok = bindAndStep(it->first, it->second, &rc);
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && began) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Back to no waiting on success and failure alike, or the next ordinary write could stall for
    // waitMs.
    sqlite3_busy_timeout(db_, 0);
    if (!ok) return false;
    Log::info("PrefsStore: ", file_.string(), " is free again; ", pendingWrites(), " kept writes saved");
    // Cleared only once COMMIT has succeeded; after a rollback the same writes are tried again
    // later.
    pending_.clear();
    pendingClear_ = false;
    return true;
}

// Gives null both for a missing key and for a value of another type, which is why a typed getter
// falls back in either case. The pointer leads into the map and holds only until that entry
// changes.
template <class T>
static const T* as(const std::unordered_map<std::string, std::variant<std::int32_t, float, std::string, std::int64_t>>& m,
                   std::string_view key) {
    auto it = m.find(std::string(key));
    if (it == m.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* v = as<std::int32_t>(values_, key);
    return v ? *v : fallback;
}
float PrefsStore::getFloat(std::string_view key, float fallback) const {
    const auto* v = as<float>(values_, key);
    return v ? *v : fallback;
}
std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = as<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}
std::int64_t PrefsStore::getLong(std::string_view key, std::int64_t fallback) const {
    const auto* v = as<std::int64_t>(values_, key);
    return v ? *v : fallback;
}

// The alternative chosen here decides the stored kind. A set with another type replaces the value:
// after setInt() and then setFloat() on one key, getInt() returns its fallback.
void PrefsStore::setInt(std::string_view key, std::int32_t value) { write(key, Value(value)); }
void PrefsStore::setFloat(std::string_view key, float value) { write(key, Value(value)); }
void PrefsStore::setString(std::string_view key, std::string_view value) { write(key, Value(std::string(value))); }
void PrefsStore::setLong(std::string_view key, std::int64_t value) { write(key, Value(value)); }

bool PrefsStore::hasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }
bool PrefsStore::hasInt(std::string_view key) const { return as<std::int32_t>(values_, key) != nullptr; }
bool PrefsStore::hasFloat(std::string_view key) const { return as<float>(values_, key) != nullptr; }
bool PrefsStore::hasString(std::string_view key) const { return as<std::string>(values_, key) != nullptr; }
bool PrefsStore::hasLong(std::string_view key) const { return as<std::int64_t>(values_, key) != nullptr; }

void PrefsStore::deleteKey(std::string_view key) {
    std::string k(key);
    if (groupJournal_ && !groupJournal_->count(k)) {
        auto it = values_.find(k);
        (*groupJournal_)[k] = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    values_.erase(k);
    if (!db_) {
        // The deletion is kept as an entry of its own. Merely dropping the key from memory would
        // leave its row in the file to return at the next start.
        if (lockedAtOpen_) keep(k, std::nullopt);
        return;
    }
    if (deferGroup_ || pendingWrites() > 0) {
        keep(k, std::nullopt);
        return;
    }
    int rc = 0;
    if (bindAndStep(k, std::nullopt, &rc)) return;
    if (lockedOut(rc) && !groupJournal_) keep(k, std::nullopt);
    else Log::error("PrefsStore: deleting ", k, " failed: ", sqlite3_errmsg(db_));
}

void PrefsStore::deleteAll() {
    values_.clear();
    if (!db_ && lockedAtOpen_) {
        // Writes kept so far would be wiped by the delete-all anyway, so the flag replaces them.
        // Later writes gather in pending_ and are applied after it.
        pending_.clear();
        pendingClear_ = true;
        return;
    }
    if (!db_) return;
    // The conditions are tested in order, so the DELETE is tried only when nothing is being held
    // back; a lock on it leads to the same branch.
    if (deferGroup_ || pendingWrites() > 0 ||
        lockedOut(sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr))) {
        if (pendingWrites() == 0)
            Log::warning("PrefsStore: ", file_.string(), " is locked by another process; writes are kept in memory ",
                         "and saved once it is free");
        pending_.clear();
        pendingClear_ = true;
    }
}

void PrefsStore::flush() {
    if (!db_) return;
    commitPending(0);
    // In WAL mode NORMAL does not sync at every commit. The full checkpoint syncs the log and
    // copies it into the main file, after which the cheaper setting returns.
    exec("PRAGMA synchronous=FULL");
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    exec("PRAGMA synchronous=NORMAL");
}

bool PrefsStore::group(const std::function<void()>& body) {
    if (groupJournal_) {  // nested: part of the outer group
        // An exception from a nested body travels to the outer group, which then fails as a whole.
        // The true returned here does not yet mean that anything is committed.
        body();
        return true;
    }
    std::unordered_map<std::string, std::optional<Value>> journal;
    groupJournal_ = &journal;
    groupFailed_ = false;
    // Behind writes kept back, or with the store locked, the group is kept
    // back too: its writes then land in the one commit of retryPending().
    const auto pendingBefore = pending_;
    const bool clearBefore = pendingClear_;
    deferGroup_ = (db_ && pendingWrites() > 0) || (!db_ && lockedAtOpen_);
    // Without a database, or when keeping back, there is no transaction to begin and the body
    // simply runs.
    bool began = !db_ || deferGroup_;
    if (!began) {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        began = rc == SQLITE_OK;
        // A lock met at BEGIN turns this into a kept-back group, so it can return true while its
        // writes still wait in pending_.
        if (lockedOut(rc)) began = deferGroup_ = true;
        else if (!began) Log::error("PrefsStore: BEGIN IMMEDIATE failed: ", sqlite3_errmsg(db_));
    }
    bool ok = began;
    if (began) {
        try {
            body();
        } catch (const std::exception& e) {
            Log::error("PrefsStore: grouped write failed: ", e.what());
            ok = false;
        } catch (...) {
            Log::error("PrefsStore: grouped write failed");
            ok = false;
        }
    }
    // write() reports a failed statement through this flag rather than by throwing, so a body that
    // returned normally can still have failed.
    ok = ok && !groupFailed_;
    const bool deferred = deferGroup_;
    deferGroup_ = false;
    if (db_ && began && !deferred) ok = ok ? exec("COMMIT") : (exec("ROLLBACK"), false);
    // The journal is a local variable, so the pointer must be cleared before returning; a stale
    // one would also make the next group look nested.
    groupJournal_ = nullptr;
    if (!ok) {
        for (auto& [key, previous] : journal) {
            if (previous) values_[key] = *previous;
            else values_.erase(key);
        }
        if (deferred) {
            // Puts back the kept writes from before the group, so none of its own reach a later
            // commit.
            pending_ = pendingBefore;
            pendingClear_ = clearBefore;
        } else if (db_ && began) {
            // The rollback may have failed halfway; reread the truth, and the
            // writes still kept back on top of it.
            values_.clear();
            loadAll();
            // A kept delete-all hides what the file still holds, so the reread rows go before the
            // kept writes are laid on top.
            if (pendingClear_) values_.clear();
            for (auto& [key, value] : pending_) {
                if (value) values_[key] = *value;
                else values_.erase(key);
            }
        }
    }
    return ok;
}

}  // namespace engine

#include "engine/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {
std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
    if (openAndCheck()) return;
    if (!damaged_) {
        // Locked by another copy of the game, or the disk refuses: the file may
        // be perfectly good, so leave it alone and play on without saving.
        Log::error("PrefsStore: cannot use ", file_.string(), "; this session's values are kept in memory only");
        closeDb();
        return;
    }
    // The file is there but damaged: keep it for a human, start afresh.
    moveAside();
    if (!openAndCheck()) {
        Log::error("PrefsStore: cannot open a fresh store at ", file_.string(), "; keeping values in memory only");
        closeDb();
    }
}

PrefsStore::~PrefsStore() {
    if (db_) flush();
    closeDb();
}

bool PrefsStore::openFile() {
    const bool memory = file_ == ":memory:";
    if (!memory && file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Log::error("PrefsStore: cannot open ", file_.string(), ": ", db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool PrefsStore::openAndCheck() {
    closeDb();
    values_.clear();
    damaged_ = false;
    if (!openFile()) return false;
    // quick_check reads every page: garbage or a truncated file fails here, not later.
    // Small pages keep each committed write short.
    if (!exec("PRAGMA page_size=1024") || !exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("PRAGMA wal_autocheckpoint=8000") ||
        !exec("PRAGMA quick_check") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)") ||
        !prepare() || !loadAll()) {
        closeDb();
        return false;
    }
    return true;
}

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
    const bool check = std::string_view(sql) == "PRAGMA quick_check";
    int rc = sqlite3_exec(db_, sql, check ? +onRow : nullptr, &damaged, &err);
    if (damaged || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) damaged_ = true;
    if (rc != SQLITE_OK || damaged) {
        Log::error("PrefsStore: ", sql, " failed: ", err ? err : (damaged ? "damaged file" : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool PrefsStore::prepare() {
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK;
}

bool PrefsStore::loadAll() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!key) continue;
        switch (static_cast<Kind>(sqlite3_column_int(q, 1))) {
            case Kind::Int: values_[key] = static_cast<std::int32_t>(sqlite3_column_int64(q, 2)); break;
            case Kind::Float: values_[key] = static_cast<float>(sqlite3_column_double(q, 2)); break;
            case Kind::Long: values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(q, 2)); break;
            case Kind::String: {
                const unsigned char* text = sqlite3_column_text(q, 2);
                values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
                break;
            }
            default: Log::warning("PrefsStore: key ", key, " has an unknown kind and is ignored"); break;
        }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) damaged_ = true;
        Log::error("PrefsStore: reading the store failed: ", sqlite3_errstr(rc));
        return false;
    }
    return true;
}

void PrefsStore::write(std::string_view key, const Value& value) {
    std::string k(key);
    if (groupJournal_ && !groupJournal_->count(k)) {
        auto it = values_.find(k);
        (*groupJournal_)[k] = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    values_[k] = value;
    if (!db_) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            else if constexpr (std::is_same_v<T, float>)
                sqlite3_bind_double(upsert_, 3, static_cast<double>(v));
            else
                sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(v));
        },
        value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
        if (groupJournal_) groupFailed_ = true;
        Log::error("PrefsStore: writing ", k, " failed: ", sqlite3_errmsg(db_));
    }
}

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
    if (!db_) return;
    sqlite3_reset(erase_);
    sqlite3_bind_text(erase_, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(erase_) != SQLITE_DONE) Log::error("PrefsStore: deleting ", k, " failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(erase_);
}

void PrefsStore::deleteAll() {
    values_.clear();
    if (db_ && !exec("DELETE FROM prefs")) Log::error("PrefsStore: delete-all failed");
}

void PrefsStore::flush() {
    if (!db_) return;
    exec("PRAGMA synchronous=FULL");
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    exec("PRAGMA synchronous=NORMAL");
}

bool PrefsStore::group(const std::function<void()>& body) {
    if (groupJournal_) {  // nested: part of the outer group
        body();
        return true;
    }
    std::unordered_map<std::string, std::optional<Value>> journal;
    groupJournal_ = &journal;
    groupFailed_ = false;
    const bool began = !db_ || exec("BEGIN IMMEDIATE");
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
    ok = ok && !groupFailed_;
    if (db_ && began) ok = ok ? exec("COMMIT") : (exec("ROLLBACK"), false);
    groupJournal_ = nullptr;
    if (!ok) {
        for (auto& [key, previous] : journal) {
            if (previous) values_[key] = *previous;
            else values_.erase(key);
        }
        if (db_ && began) {
            // The rollback may have failed halfway; reread the truth.
            values_.clear();
            loadAll();
        }
    }
    return ok;
}

}  // namespace engine

/*
 * Treats a booster's timed copies as one comma-joined text of end times. Read and Write carry that
 * text from and to the user data, while the other methods work only on the text they are given, so
 * a change is stored only once the caller writes it back.
 */
#include "core/SkillTimeList.h"

#include <charconv>
#include <vector>

#include "core/DataManager.h"

namespace {
// The views point into the given text, which must outlive them unchanged. An empty text yields one
// empty entry, and "5,,7" yields three.
std::vector<std::string_view> split(std::string_view list) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = list.find(',', from);
        out.push_back(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return out;
        from = comma + 1;
    }
}

bool counted(std::string_view entry) { return entry.size() > 3; }

std::optional<std::int64_t> endTime(std::string_view entry) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
    // The number has to fill the whole entry: "1700000000x" gives nothing, and so does a value too
    // large for 64 bits.
    if (ec != std::errc{} || end != entry.data() + entry.size()) return std::nullopt;
    return v;
}
}  // namespace

std::string SkillTimeList::Read(int id) { return DataManager::Instance().GetUserDataS(Name(id)); }

void SkillTimeList::Write(int id, const std::string& list) { DataManager::Instance().SaveUserDate(Name(id), list); }

int SkillTimeList::CountLive(std::string_view list, std::int64_t now) {
    int n = 0;
    for (std::string_view entry : split(list)) {
        if (!counted(entry)) continue;
        const auto end = endTime(entry);
        // With now at 1700000000, an end of 1700000060 is not counted and 1700000061 is.
        if (end && *end - now > kMarginSeconds) ++n;
    }
    return n;
}

std::string SkillTimeList::Append(std::string_view list, std::int64_t endTime) {
    std::string out(list);
    if (!out.empty()) out += ',';
    out += std::to_string(endTime);
    return out;
}

bool SkillTimeList::RemoveFirst(std::string& list, const std::function<bool(std::optional<std::int64_t>)>& pick) {
    const std::vector<std::string_view> entries = split(list);
    std::size_t chosen = entries.size();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (counted(entries[k]) && pick(endTime(entries[k]))) {
            chosen = k;
            break;
        }
    }
    if (chosen == entries.size()) return false;
    std::string out;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Empty entries vanish in the rebuild but short ones stay: taking 1700000100 out of
        // "0,,1700000100,1700000200" leaves "0,1700000200".
        if (k == chosen || entries[k].empty()) continue;
        if (!out.empty()) out += ',';
        out += entries[k];
    }
    // The entries are views into the old list, so it is replaced only when the new text is
    // complete.
    list = std::move(out);
    return true;
}

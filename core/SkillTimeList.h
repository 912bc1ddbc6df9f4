#pragma once
// The timed copies of one booster (domestic edition): "DB_Skill_Count_Time_" +
// id holds their end times, Unix seconds in decimal, joined by ",". Entries of
// three characters or fewer are ignored by every reader; an entry that is not
// a number is never usable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SkillTimeList {
public:
    // The key's name, without the profile prefix.
    static std::string Name(int id) { return "DB_Skill_Count_Time_" + std::to_string(id); }

    // A copy counts while its end is more than this far away.
    static constexpr std::int64_t kMarginSeconds = 60;

    static std::string Read(int id);
    static void Write(int id, const std::string& list);

    // Copies with more than the margin left.
    static int CountLive(std::string_view list, std::int64_t now);
    // The list with one more end time.
    static std::string Append(std::string_view list, std::int64_t endTime);
    // Removes the first entry (longer than three characters) for which `pick`
    // holds, given its end time (nothing when it does not parse); the other
    // entries stay, joined by single commas. Returns whether one was removed.
    static bool RemoveFirst(std::string& list, const std::function<bool(std::optional<std::int64_t>)>& pick);
};

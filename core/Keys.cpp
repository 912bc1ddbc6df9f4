#include "core/Keys.h"

#include "core/DataManager.h"
#include "core/Util.h"

namespace Keys {

std::string Plain(std::string_view name) { return DataManager::SDBNO + std::string(name); }

std::string PerDay(std::string_view name) { return Plain(name) + Util::GetNowTime_Day(); }

std::string PerNetDay(std::string_view name) { return Plain(name) + Util::getInterNetTime(); }

std::string PerMonthDay(std::string_view name, int month, int day) {
    return Plain(name) + std::to_string(month) + "_" + std::to_string(day);
}

std::string PerMonthDayToday(std::string_view name) {
    const engine::CivilTime now = engine::Engine::get().clock().localNow();
    return PerMonthDay(name, now.month, now.day);
}

std::string PerDeviceDay(std::string_view name) { return std::string(name) + Util::DeviceDay(); }

std::string PerObject(std::string_view name, long long id) { return Plain(name) + std::to_string(id); }

std::string PerObject(std::string_view name, std::string_view id) { return Plain(name) + std::string(id); }

}  // namespace Keys

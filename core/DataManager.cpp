#include "core/DataManager.h"

#include "core/Keys.h"
#include "core/TestScript.h"

void DataManager::SaveUserDate(std::string_view name, int value) { TestScript::Instance().SetInt(Keys::Plain(name), value); }
void DataManager::SaveUserDate(std::string_view name, std::string_view value) {
    TestScript::Instance().SetString(Keys::Plain(name), value);
}
void DataManager::SaveUserDate(std::string_view name, float value) {
    TestScript::Instance().SetFloat(Keys::Plain(name), value);
}
int DataManager::GetUserDataI(std::string_view name) const { return TestScript::Instance().GetInt(Keys::Plain(name), 0); }
float DataManager::GetUserDataF(std::string_view name) const {
    return TestScript::Instance().GetFloat(Keys::Plain(name), 0.0f);
}
std::string DataManager::GetUserDataS(std::string_view name) const {
    return TestScript::Instance().GetString(Keys::Plain(name), "");
}

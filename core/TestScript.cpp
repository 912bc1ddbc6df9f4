#include "core/TestScript.h"

#include "engine/Log.h"

namespace {
engine::PrefsStore& store() { return engine::Engine::get().prefs(); }
}  // namespace

int TestScript::GetInt(std::string_view key, int fallback) const { return store().getInt(key, fallback); }
int TestScript::GetIntInRange(std::string_view key, int min, int max, int fallback) const {
    if (!store().hasInt(key)) return fallback;
    const int value = store().getInt(key, fallback);
    if (value >= min && value <= max) return value;
    engine::Log::error("TestScript: the stored ", key, " is ", value, ", not from ", min, " to ", max,
                       "; read as missing (", fallback, ")");
    return fallback;
}
void TestScript::SetInt(std::string_view key, int value) { store().setInt(key, value); }
std::string TestScript::GetString(std::string_view key, std::string_view fallback) const {
    return store().getString(key, fallback);
}
void TestScript::SetString(std::string_view key, std::string_view value) { store().setString(key, value); }
float TestScript::GetFloat(std::string_view key, float fallback) const { return store().getFloat(key, fallback); }
void TestScript::SetFloat(std::string_view key, float value) { store().setFloat(key, value); }
bool TestScript::s_HasKey(std::string_view key) const { return store().hasString(key); }
bool TestScript::i_HasKey(std::string_view key) const { return store().hasInt(key); }
bool TestScript::f_HasKey(std::string_view key) const { return store().hasFloat(key); }

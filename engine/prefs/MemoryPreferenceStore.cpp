#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace spinshot {

void MemoryPreferenceStore::SetInt(std::string_view key, int value)
{
    Assign(key, Value(value));
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value)
{
    Assign(key, Value(value));
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Assign(key, Value(std::string(value)));
}

void MemoryPreferenceStore::Assign(std::string_view key, Value value)
{
    // A key already held takes the value in place: no new key string.
    if (auto held = values.find(key); held != values.end())
        held->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    auto found = values.find(key);
    if (found != values.end())
        values.erase(found);
}

template <typename T> const T* MemoryPreferenceStore::Find(std::string_view key) const
{
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace spinshot

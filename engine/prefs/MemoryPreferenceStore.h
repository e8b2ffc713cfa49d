// A preference store that lives in memory only: the headless twin of SqlitePreferenceStore,
// used by tests, benchmarks and --headless runs that must not touch a file.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace spinshot {

class MemoryPreferenceStore final : public PreferenceStore
{
public:
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    // Nothing to make durable: values are visible as soon as they are set.
    bool Commit() override { return true; }

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T> const T* Find(std::string_view key) const;

    void Assign(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
};

}  // namespace spinshot

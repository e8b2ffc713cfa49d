// Small named values that outlive the process (coins, level, settings). Game and engine code
// reach the store through PlayerPrefs; the frame loop calls Commit once at the end of every frame.
#pragma once

#include <string>
#include <string_view>

namespace spinshot {

// Every key holds one kind of value at a time: setting a key with another kind replaces it, and
// a Get of another kind than the one stored returns the default.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Makes everything set or deleted since the last Commit durable at once. Cheap when nothing
    // changed, because the frame loop calls it every frame. Returns whether everything set so
    // far is durable; a store that could not write keeps the values, answers reads with them
    // and tries again at the next Commit (it logs that itself, so the frame loop need not).
    virtual bool Commit() = 0;
};

}  // namespace spinshot

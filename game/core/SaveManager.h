// The only door of the game to the preference store: every key is stored under one key
// prefix, saving can be switched off, and the first store object lives for the whole run.
// Game code calls the static operations; the maintenance operations are for developers.
#pragma once

#include "game/core/Singleton.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace spinshot {

class SaveManager final : public Singleton<SaveManager>
{
public:
    bool savingDisabled = false;  // SaveValue writes nothing; reads are unaffected
    std::string keyPrefix;        // put in front of every key, with no separator

    static const std::string& KeyPrefix();

    // Stores an int, float or string under KeyPrefix + key; any other type stores nothing.
    template <typename T> static void SaveValue(std::string_view key, const T& value)
    {
        if (Instance().savingDisabled)
            return;
        Store(StoredKey(key), value);
    }
    static int LoadInt(std::string_view key, int defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static bool HasKey(std::string_view key);
    // LoadInt for a value the game can use only within min..max: a stored value outside it (a
    // damaged or hand-edited store) is logged once, saved as the nearest bound and returned so.
    static int LoadIntInRange(std::string_view key, int defaultValue, int min, int max);
    // A stored 0 or 1; any other stored number counts as 1 when non-zero, as it always read,
    // and is logged and saved as that.
    static bool LoadFlag(std::string_view key, bool defaultValue);

    // A store object has claimed this run of the game.
    static bool InstanceExists();

    // Maintenance: they use this object's keyPrefix and ignore savingDisabled.
    template <typename T> void LogValue(std::string_view key) const
    {
        std::string stored = keyPrefix + std::string(key);
        if (!StoreHasKey(stored))
            return LogMissing();
        if constexpr (std::is_same_v<T, int>)
            LogText(std::to_string(LoadStoredInt(stored)));
        else if constexpr (std::is_same_v<T, float>)
            LogText(std::to_string(LoadStoredFloat(stored)));
        else if constexpr (std::is_same_v<T, std::string>)
            LogText(LoadStoredString(stored));
    }
    template <typename T> void CreateKey(std::string_view key, const T& value)
    {
        if (Store(keyPrefix + std::string(key), value))
            LogCreated();
    }
    void DeleteKey(std::string_view key);

    void Awake() override;

private:
    // KeyPrefix + key, built in a buffer kept from call to call: some keys are read or written
    // every frame or every shot, and a new string each time would allocate. Valid until the
    // next call.
    static const std::string& StoredKey(std::string_view key);
    // True when the type is one the store keeps.
    template <typename T> static bool Store(const std::string& storedKey, const T& value)
    {
        if constexpr (std::is_same_v<T, int>) {
            StoreInt(storedKey, value);
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            StoreFloat(storedKey, value);
            return true;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            StoreString(storedKey, value);
            return true;
        } else {
            return false;
        }
    }
    static void StoreInt(const std::string& storedKey, int value);
    static void StoreFloat(const std::string& storedKey, float value);
    static void StoreString(const std::string& storedKey, std::string_view value);
    static bool StoreHasKey(const std::string& storedKey);
    static int LoadStoredInt(const std::string& storedKey);
    static float LoadStoredFloat(const std::string& storedKey);
    static std::string LoadStoredString(const std::string& storedKey);
    static void LogText(const std::string& text);
    static void LogMissing();
    static void LogCreated();

    static inline std::uint32_t claimedWorld = 0;
};

}  // namespace spinshot

#include "game/core/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace spinshot {

const std::string& SaveManager::KeyPrefix()
{
    return Instance().keyPrefix;
}

const std::string& SaveManager::StoredKey(std::string_view key)
{
    thread_local std::string buffer;
    buffer.assign(KeyPrefix());
    buffer.append(key);
    return buffer;
}

int SaveManager::LoadInt(std::string_view key, int defaultValue)
{
    return PlayerPrefs::Store().GetInt(StoredKey(key), defaultValue);
}

float SaveManager::LoadFloat(std::string_view key, float defaultValue)
{
    return PlayerPrefs::Store().GetFloat(StoredKey(key), defaultValue);
}

std::string SaveManager::LoadString(std::string_view key, std::string_view defaultValue)
{
    return PlayerPrefs::Store().GetString(StoredKey(key), defaultValue);
}

bool SaveManager::HasKey(std::string_view key)
{
    return PlayerPrefs::Store().HasKey(StoredKey(key));
}

int SaveManager::LoadIntInRange(std::string_view key, int defaultValue, int min, int max)
{
    assert(min <= max && defaultValue >= min && defaultValue <= max &&
           "the range holds the default");
    int stored = LoadInt(key, defaultValue);
    if (stored >= min && stored <= max)
        return stored;
    int corrected = std::clamp(stored, min, max);
    Log::Warning("The stored '{}' was {}, outside {} to {}; it is set to {}", key, stored, min, max,
                 corrected);
    SaveValue(key, corrected);
    return corrected;
}

bool SaveManager::LoadFlag(std::string_view key, bool defaultValue)
{
    int stored = LoadInt(key, defaultValue ? 1 : 0);
    if (stored == 0 || stored == 1)
        return stored == 1;
    Log::Warning("The stored '{}' was {}, neither 0 nor 1; it is set to 1", key, stored);
    SaveValue(key, 1);
    return true;
}

bool SaveManager::InstanceExists()
{
    return claimedWorld != 0 && claimedWorld == ObjectRegistry::CurrentWorldSerial();
}

void SaveManager::Awake()
{
    // A copy that arrives with a later scene gives way to the store of the first scene.
    if (InstanceExists()) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    claimedWorld = ObjectRegistry::CurrentWorldSerial();
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void SaveManager::DeleteKey(std::string_view key)
{
    std::string stored = keyPrefix + std::string(key);
    if (!StoreHasKey(stored))
        return LogMissing();
    PlayerPrefs::Store().DeleteKey(stored);
    Log::Info("Ключ удалён");
}

void SaveManager::StoreInt(const std::string& storedKey, int value)
{
    PlayerPrefs::Store().SetInt(storedKey, value);
}

void SaveManager::StoreFloat(const std::string& storedKey, float value)
{
    PlayerPrefs::Store().SetFloat(storedKey, value);
}

void SaveManager::StoreString(const std::string& storedKey, std::string_view value)
{
    PlayerPrefs::Store().SetString(storedKey, value);
}

bool SaveManager::StoreHasKey(const std::string& storedKey)
{
    return PlayerPrefs::Store().HasKey(storedKey);
}

int SaveManager::LoadStoredInt(const std::string& storedKey)
{
    return PlayerPrefs::Store().GetInt(storedKey, 0);
}

float SaveManager::LoadStoredFloat(const std::string& storedKey)
{
    return PlayerPrefs::Store().GetFloat(storedKey, 0.0f);
}

std::string SaveManager::LoadStoredString(const std::string& storedKey)
{
    return PlayerPrefs::Store().GetString(storedKey, "");
}

void SaveManager::LogText(const std::string& text)
{
    Log::Info("{}", text);
}

void SaveManager::LogMissing()
{
    Log::Info("Такого ключа не существует");
}

void SaveManager::LogCreated()
{
    Log::Info("Ключ создан");
}

}  // namespace spinshot

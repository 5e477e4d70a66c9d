/*
 * Static calls go to the one PreferenceStore of the current engine, which holds its values in
 * three maps by type and mirrors them in a JSON file. Gets and sets alike pass through
 * EnsureLoaded, so the file is read on the first use after construction or SetPath. A change
 * updates the maps and then rewrites the whole file through Save.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Application.h"
#include "platform/io/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

static PreferenceStore& Store() { return Engine::Current().preferences(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

// Reads nothing yet: the old maps stay until the next access, where EnsureLoaded clears them and
// reads the new file.
void PreferenceStore::SetPath(std::string path)
{
    path_ = std::move(path);
    loaded_ = false;
}

void PreferenceStore::EnsureLoaded()
{
    if (loaded_)
        return;
    // Set before reading, so that a missing or unreadable file counts as loaded and empty instead
    // of being tried again on each access.
    loaded_ = true;
    ints_.clear();
    floats_.clear();
    strings_.clear();
    // The default is worked out on first use and then kept, so path() stays empty until then.
    if (path_.empty())
        path_ = (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string();
    const auto bytes = io::AtomicFile::Read(path_);
    if (!bytes)
        return;
    const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        // at() throws when a section is absent, so a file without one of the three is given up as
        // a whole.
        for (const auto& [key, value] : json.at("ints").items())
            ints_[key] = value.get<int>();
        for (const auto& [key, value] : json.at("floats").items())
            floats_[key] = value.get<float>();
        for (const auto& [key, value] : json.at("strings").items())
            strings_[key] = value.get<std::string>();
    } catch (const std::exception& e) {
        // Entries read before the failure go too, so that no part of a broken file is used.
        ints_.clear();
        floats_.clear();
        strings_.clear();
        Debug::LogWarning("[PlayerPrefs] Ignoring unreadable preferences " + path_ + ": " + e.what());
    }
}

// Looks only among the integers: after SetFloat("a", 1.5f), GetInt("a", 7) gives 7.
int PreferenceStore::GetInt(const std::string& key, int defaultValue)
{
    EnsureLoaded();
    const auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value)
{
    EnsureLoaded();
    // Leaves the key with a single type, so that a later load cannot bring back its old value from
    // another section.
    floats_.erase(key);
    strings_.erase(key);
    ints_[key] = value;
    Save();
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue)
{
    EnsureLoaded();
    const auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetFloat(const std::string& key, float value)
{
    EnsureLoaded();
    ints_.erase(key);
    strings_.erase(key);
    floats_[key] = value;
    Save();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue)
{
    EnsureLoaded();
    const auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    EnsureLoaded();
    ints_.erase(key);
    floats_.erase(key);
    strings_[key] = value;
    Save();
}

bool PreferenceStore::HasKey(const std::string& key)
{
    EnsureLoaded();
    return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

// A key that is not there is no error, and the file is written all the same.
void PreferenceStore::DeleteKey(const std::string& key)
{
    EnsureLoaded();
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
    Save();
}

void PreferenceStore::DeleteAll()
{
    EnsureLoaded();
    ints_.clear();
    floats_.clear();
    strings_.clear();
    Save();
}

// Loads first, so that a Save before any other use writes the file's own values back and not empty
// maps. If writing fails, the values stay in memory and the next change tries to write them all
// again.
void PreferenceStore::Save()
{
    EnsureLoaded();
    const nlohmann::json json = {{"ints", ints_}, {"floats", floats_}, {"strings", strings_}};
    const std::string error = io::AtomicFile::Write(path_, json.dump(2) + "\n");
    if (!error.empty())
        Debug::LogError("[PlayerPrefs] Cannot save preferences: " + error);
}

}

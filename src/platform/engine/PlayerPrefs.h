#pragma once

#include <map>
#include <string>

namespace engine {

// Integer, float and string settings kept between runs in "prefs.json" in the data
// folder. Every change is written at once, atomically; a broken file is ignored
// with a warning and replaced on the next change.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

// The store behind PlayerPrefs, owned by the engine; loaded on first use.
class PreferenceStore {
public:
    explicit PreferenceStore(std::string path = {}) : path_(std::move(path)) {}
    void SetPath(std::string path);
    const std::string& path() const { return path_; }

    int GetInt(const std::string& key, int defaultValue);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Save();

private:
    void EnsureLoaded();

    std::string path_;
    bool loaded_ = false;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
};

}

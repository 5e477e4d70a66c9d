#pragma once

#include "platform/io/Result.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace io {
class BackgroundWriter;
}

namespace engine {

// Integer, float and string settings kept between runs in "prefs.json" in the data
// folder. Every change is written soon after, whole and atomically, on a thread of
// its own so that the frame never waits for the disk; Save() writes and waits. A file
// that cannot be read (not JSON, a link, a directory, a FIFO, over DataFile::prefsCap)
// is kept aside as "prefs.json.corrupt-<seconds since 1970>", with a warning, and the
// defaults apply.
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
    // The settings of one file, by type.
    struct Entries {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
    };
    // The settings written in a preferences file: one JSON object with the objects
    // "ints", "floats" and "strings"; an error that says what is wrong otherwise.
    static io::Result<Entries> Parse(std::string_view text);

    explicit PreferenceStore(std::string path = {});
    // Writes the last changes, if any are still on their way, and waits for them.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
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
    // Writes the settings now and waits until they are on disk.
    void Save();

private:
    // Hands the settings to the writer's thread; the newest change replaces one
    // not written yet.
    void SaveSoon();
    std::vector<std::byte> Serialised();
    void EnsureLoaded();
    // Moves a file that cannot be read out of the way, so the next save does not replace it.
    void KeepAside(const std::string& reason) const;

    std::string path_;
    bool loaded_ = false;
    // The file could not be read just now (out of descriptors, an input/output error):
    // it is left as it is, and nothing of this run is written over it.
    bool unreadable_ = false;
    Entries entries_;
    std::unique_ptr<io::BackgroundWriter> writer_; // made on the first change
};

}

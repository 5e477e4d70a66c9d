/*
 * Passes the static PlayerPrefs calls to the current engine's PreferenceStore, which works on
 * three in-memory maps, one per value type. The file is read once, at the first access, through
 * EnsureLoaded; an accepted change alters the maps and then posts a snapshot of them all through
 * SaveSoon. Save and the destructor go through that same background writer once it exists, which
 * keeps the writes in order. If the file was there but could not be read for a passing reason,
 * unreadable_ holds back every write for the life of the store.
 */
#include "platform/engine/system/PlayerPrefs.h"

#include "platform/engine/system/Application.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/io/BackgroundWriter.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/threads/FrameThreadReport.h"

#include "platform/engine/system/BrokenFile.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

// Looked up on each call, so the static calls follow whichever engine is current.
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

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

PreferenceStore::~PreferenceStore()
{
    // A writer exists only after a change was posted, so a store that was merely read leaves its
    // file untouched here.
    if (writer_)
        Save();
}

// All or nothing: one entry of the wrong kind refuses the whole text, while sections under other
// names are ignored.
io::Result<PreferenceStore::Entries> PreferenceStore::Parse(std::string_view text)
{
    // With exceptions turned off by the last argument, bad syntax comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return io::Error{"not JSON"};
    if (!json.is_object())
        return io::Error{"not a JSON object"};
    Entries entries;
    // The result points into json and is good only while json lives; null stands for a missing
    // section as well as for one that is not an object.
    const auto section = [&json](const char* name) -> const nlohmann::json* {
        const auto found = json.find(name);
        return found != json.end() && found->is_object() ? &*found : nullptr;
    };
    const auto wrong = [](const char* name, const std::string& key, const char* kind) {
        return io::Error{std::string("\"") + name + "\": \"" + key + "\" is not " + kind};
    };
    const nlohmann::json* ints = section("ints");
    const nlohmann::json* floats = section("floats");
    const nlohmann::json* strings = section("strings");
    if (!ints || !floats || !strings)
        return io::Error{"\"ints\", \"floats\" and \"strings\" must each be an object"};
    for (const auto& [key, value] : ints->items()) {
        // The range is tested on the JSON value, before get<int> narrows it: 3000000000 is an
        // integer but above 2147483647, so it is refused, as is 2.5.
        if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return wrong("ints", key, "a whole number");
        entries.ints[key] = value.get<int>();
    }
    for (const auto& [key, value] : floats->items()) {
        // One beyond a float's range would be read as infinity and saved as null.
        if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<float>::max())
            return wrong("floats", key, "a number within a float's range");
        entries.floats[key] = value.get<float>();
    }
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string())
            return wrong("strings", key, "a text");
        entries.strings[key] = value.get<std::string>();
    }
    return entries;
}

void PreferenceStore::EnsureLoaded()
{
    if (loaded_)
        return;
    // Set before the reading, so that a failed read also counts as loaded and is not tried again
    // on the next call.
    loaded_ = true;
    entries_ = Entries{};
    // Settled at first use and not in the constructor; until then path() returns the empty path.
    if (path_.empty())
        path_ = (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string();
    // A write cut short by a crash leaves its temporary beside the file.
    io::AtomicFile::RemoveLeftovers(path_);
    // Never through a link, never waiting on a FIFO, never more than the cap.
    const auto text = io::DataFile::ReadText(path_, io::DataFile::prefsCap);
    // No file yet is an ordinary start: empty maps, no warning, and saving stays allowed.
    if (text.IsMissing())
        return;
    if (!text && text.ErrorKind() == io::Error::Kind::Unavailable) {
        // The file may be sound: it stays as it is, and this run's changes are not
        // written over it.
        unreadable_ = true;
        Debug::LogWarning("[PlayerPrefs] Cannot read the preferences " + path_ + " now (" + text.ErrorText() +
            "); using the defaults, and this run's changes are not saved.");
        return;
    }
    // Any other read error joins the parse errors here, so both end in KeepAside and leave saving
    // on.
    io::Result<Entries> parsed = text ? Parse(text.Value()) : io::Result<Entries>(io::Error{text.ErrorText()});
    if (parsed)
        entries_ = std::move(parsed).Value();
    else
        KeepAside(io::OutsideText::Escape(parsed.ErrorText()));
}

void PreferenceStore::KeepAside(const std::string& reason) const
{
    Debug::LogWarning("[PlayerPrefs] Cannot read the preferences " + path_ + " (" + reason + "); " +
        KeepBrokenFileAside(path_) + ". Using the defaults.");
}

// Looks only among the ints: a key last set as a float gives defaultValue, with no conversion. The
// other getters treat their own type the same way.
int PreferenceStore::GetInt(const std::string& key, int defaultValue)
{
    EnsureLoaded();
    const auto it = entries_.ints.find(key);
    return it == entries_.ints.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value)
{
    EnsureLoaded();
    // Setting a key takes it out of the other two maps, so the last type set wins: after
    // SetInt("a", 1) and SetFloat("a", 2), GetInt("a", 0) gives 0.
    entries_.floats.erase(key);
    entries_.strings.erase(key);
    entries_.ints[key] = value;
    SaveSoon();
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue)
{
    EnsureLoaded();
    const auto it = entries_.floats.find(key);
    return it == entries_.floats.end() ? defaultValue : it->second;
}

void PreferenceStore::SetFloat(const std::string& key, float value)
{
    // The file cannot hold one, and a file holding a broken value is refused whole.
    if (!std::isfinite(value)) {
        Debug::LogError("[PlayerPrefs] '" + key + "' not stored: not a finite number");
        // Whatever the key held before stays as it was.
        return;
    }
    EnsureLoaded();
    entries_.ints.erase(key);
    entries_.strings.erase(key);
    entries_.floats[key] = value;
    SaveSoon();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue)
{
    EnsureLoaded();
    const auto it = entries_.strings.find(key);
    return it == entries_.strings.end() ? defaultValue : it->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    EnsureLoaded();
    entries_.ints.erase(key);
    entries_.floats.erase(key);
    entries_.strings[key] = value;
    SaveSoon();
}

bool PreferenceStore::HasKey(const std::string& key)
{
    EnsureLoaded();
    return entries_.ints.contains(key) || entries_.floats.contains(key) || entries_.strings.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key)
{
    EnsureLoaded();
    entries_.ints.erase(key);
    entries_.floats.erase(key);
    entries_.strings.erase(key);
    SaveSoon();
}

void PreferenceStore::DeleteAll()
{
    EnsureLoaded();
    entries_.ints.clear();
    entries_.floats.clear();
    entries_.strings.clear();
    // The save writes three empty objects; the file itself is not removed.
    SaveSoon();
}

std::vector<std::byte> PreferenceStore::Serialised()
{
    // Without this, a Save before any other call would write empty maps over the stored settings.
    EnsureLoaded();
    const nlohmann::json json = {{"ints", entries_.ints}, {"floats", entries_.floats}, {"strings", entries_.strings}};
    const std::string text = json.dump(2) + "\n";
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

static void ReportSaveError(const std::string& error)
{
    Debug::LogError("[PlayerPrefs] Cannot save preferences: " + error);
}

void PreferenceStore::Save()
{
    // Must come before the test of unreadable_, since the load that Serialised may start is what
    // sets it.
    std::vector<std::byte> bytes = Serialised();
    if (unreadable_)
        return;
    // Once changes go through the writer's thread, so does this write, which then
    // lands after any of theirs.
    const io::Result<void> written = writer_ ? writer_->WriteAndWait(path_, std::move(bytes))
                                             : io::AtomicFile::Write(path_, bytes);
    if (!written)
        ReportSaveError(written.ErrorText());
}

void PreferenceStore::SaveSoon()
{
    std::vector<std::byte> bytes = Serialised();
    if (unreadable_)
        return;
    // Made only past the test above, so a store that must not write has no writer and its
    // destructor skips Save.
    if (!writer_)
        writer_ = std::make_unique<io::BackgroundWriter>();
    // The bytes are a full copy of the settings, so the writer's thread has no need of entries_.
    // The error callback is made anew for each post and so belongs to the engine running at that
    // moment.
    writer_->Post(path_, std::move(bytes), ReportErrorOnFrameThread(ReportSaveError));
}

}

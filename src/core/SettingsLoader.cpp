#include "core/SettingsLoader.h"

#include "platform/engine/system/Debug.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"

#include <cstddef>
#include <system_error>

namespace fs = std::filesystem;
using engine::Debug;

namespace {

// A settings file is a few hundred bytes; anything this large is not one.
constexpr std::size_t largestFile = 1 << 20;

io::Result<std::string> ReadText(const fs::path& file)
{
    // The settings live outside the data folder and may well be a link (into a folder
    // of dotfiles, say): it is followed here, and what it leads to is read as a data
    // file is, never waited on (a FIFO) and never past the cap.
    std::error_code error;
    const fs::path target = fs::canonical(file, error);
    if (error)
        return io::Error{"cannot read it (" + error.message() + ")"};
    auto text = io::DataFile::ReadText(target.string(), largestFile);
    if (!text)
        return io::Error{"cannot read it (" + text.ErrorText() + ")"};
    return text;
}

std::string Quoted(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "'" : ", '") + io::OutsideText::Escape(name) + "'";
    return list;
}

// Applies one file over the settings so far, logging what was wrong with it.
void Apply(GameSettings& settings, const fs::path& file)
{
    const std::string where = "[Settings] " + io::OutsideText::Escape(file.string()) + ": ";
    auto overlay = SettingsLoader::ReadOver(settings, file);
    if (!overlay) {
        // A parser's message quotes the file.
        Debug::LogError(where + io::OutsideText::Escape(overlay.ErrorText()) + "; using the shipped values");
        return;
    }
    for (const std::string& problem : overlay.Value().problems)
        Debug::LogError(where + problem + "; using the shipped value");
    const auto& unknown = overlay.Value().unknownKeys;
    if (!unknown.empty())
        Debug::LogWarning(where + (unknown.size() == 1 ? "unknown key " : "unknown keys ") + Quoted(unknown) +
            " ignored (misspelt?)");
    settings = std::move(overlay).Value().settings;
}

// An empty path, which the path methods return when they find no place to look, counts as absent.
bool Exists(const fs::path& file)
{
    std::error_code error;
    // A file that cannot even be looked at is reported by the read.
    return !file.empty() && (fs::exists(file, error) || error);
}

}

GameSettings SettingsLoader::Load(const SettingsFiles& files)
{
    GameSettings settings = GameSettings::BuiltIn();
    // There is no existence test here, so a missing replacement is logged as an error, while a
    // missing shipped or user file is skipped silently.
    if (!files.replacement.empty()) {
        Apply(settings, files.replacement);
        return settings;
    }
    // The order matters: the user's file comes second so that its keys win.
    for (const fs::path& file : {files.shipped, files.user})
        if (Exists(file))
            Apply(settings, file);
    return settings;
}

io::Result<GameSettings::Overlay> SettingsLoader::ReadOver(const GameSettings& base, const fs::path& file)
{
    const auto text = ReadText(file);
    if (!text)
        return io::Error{text.ErrorText()};
    return base.With(text.Value());
}

fs::path SettingsLoader::ShippedPath(const fs::path& executable)
{
    if (executable.empty())
        return {};
    // An executable at /opt/g/bin/run leads to a folder under /opt/g/share. The ".." is resolved
    // in the text alone, without following symbolic links.
    return (executable.parent_path() / ".." / "share" / "ombrel" / "settings.json").lexically_normal();
}

fs::path SettingsLoader::UserPath(const char* xdgConfigHome, const char* home)
{
    // An empty value is not an absolute path, so this one test also sends it on to the home
    // folder.
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "Ombrel" / "settings.json";
    if (home && *home)
        return fs::path(home) / ".config" / "Ombrel" / "settings.json";
    return {};
}

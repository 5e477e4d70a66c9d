/*
 * Composes the name, the texts and the folder of the systemd units, but writes nothing itself. The
 * data folder is made absolute and normalised first, then hashed into the unit name, so that each
 * folder has its own timer and service. Both paths pass through Quote before they enter the
 * service text, and a path that is not UTF-8 leaves that text empty-handed as none.
 */
#include "platform/services/notifications/ReminderUnits.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace services {

namespace {

// Whether the text is UTF-8 (unit files are read as such).
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte such as 0x80 fits no pattern and gives 0, which is refused.
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xe               ? 3
            : (lead >> 3) == 0x1e              ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload, for two bytes 0x7f >> 2 = 0x1f. C3 A9 thus
        // starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by length, this refuses codes spelt with more bytes than they need: C0 AF
        // decodes to 0x2F, below the 0x80 that two bytes must reach.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

// FNV-1a: the same folder gives the same name in every run and on every machine.
std::string Hash(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string Absolute(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::string normal = absolute.lexically_normal().string();
    // "/data/app/" and "/data/app" must hash to the same name; the size check keeps the root "/"
    // whole. Symbolic links are not resolved, so a linked path gets a name of its own.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

}

// name_ is hashed from the member dataFolder_, which must therefore be declared before it.
ReminderUnits::ReminderUnits(std::string program, std::string dataFolder)
    : program_(std::move(program)), dataFolder_(Absolute(dataFolder)), name_("ombrel-reminders-" + Hash(dataFolder_))
{
}

std::optional<std::string> ReminderUnits::Quote(std::string_view argument)
{
    if (!IsUtf8(argument))
        return std::nullopt;
    std::string quoted = "\"";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslash and quote are escaped for the quoted string, while % and $ are doubled because
        // systemd would expand them in ExecStart: "50%" becomes "50%%". Control characters turn
        // into hex escapes, so a newline is written as \x0a and cannot end the line.
        if (c == '\\' || c == '"')
            quoted += {'\\', c};
        else if (c == '%' || c == '$')
            quoted += {c, c};
        else if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            quoted += escape;
        } else
            quoted += c;
    }
    return quoted + "\"";
}

std::optional<std::string> ReminderUnits::ServiceText() const
{
    const std::optional<std::string> program = Quote(program_);
    const std::optional<std::string> folder = Quote(dataFolder_);
    if (!program || !folder)
        return std::nullopt;
    return "[Unit]\n"
           "Description=Ombrel's reminders that are due\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart=" +
        *program + " --deliver-reminders --data-dir " + *folder + "\n";
}

std::string ReminderUnits::TimerText(TimePoint moment) const
{
    // Rounding up keeps the timer from firing before the reminder is due: 12:00:00.250 becomes
    // 12:00:01, whereas 12:00:00 would find nothing to deliver yet.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(moment);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(seconds - day);
    char when[32];
    // The zone is spelt out because OnCalendar otherwise reads the time as local.
    std::snprintf(when, sizeof when, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return "[Unit]\n"
           "Description=Ombrel's next reminder\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=" +
        std::string(when) +
        "\n"
        // A reminder due while the computer was off comes once it is back.
        "Persistent=true\n"
        "\n"
        "[Install]\n"
        "WantedBy=timers.target\n";
}

std::optional<std::string> ReminderUnits::UserUnitFolder(const char* xdgConfigHome, const char* home)
{
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME, where /home/u gives
    // /home/u/.config/systemd/user.
    if (xdgConfigHome && *xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        return (std::filesystem::path(xdgConfigHome) / "systemd" / "user").string();
    if (home && *home && std::filesystem::path(home).is_absolute())
        return (std::filesystem::path(home) / ".config" / "systemd" / "user").string();
    return std::nullopt;
}

}

/*
 * Moves configuration fields between memory and a JSON file. Read parses the file with the rules
 * used for server answers, matches keys to field names and stores through each field's pointer;
 * Text serialises the same fields, and Write puts that text in place of the old file. Reading is
 * stricter about types than the copying of remote values, because it expects just the JSON types
 * Text produces. Problems end in a log entry and leave the affected fields as they were, so a
 * caller can go on without checking a result.
 */
#include "cloud/RemoteConfigCache.h"

#include "cloud/LocalFile.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/RemoteConfigAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

using services::ConfigValue;
using Kind = ConfigValue::Kind;

namespace {

// The inline constant is defined in a header included above, so it is constructed before this
// string is built from it.
const std::string fileName = LocalFile::RemoteConfig + ".json";

// Gives nothing for a value of another kind, such as the quoted text "0.5", and for a number
// beyond the float range, such as 1e39. A conversion error is folded into the same empty result,
// so Store needs one message for all three.
std::optional<float> AsFloat(const ConfigValue& value)
{
    if (value.kind() != Kind::Number)
        return std::nullopt;
    try {
        const double read = value.DoubleValue();
        if (std::abs(read) <= std::numeric_limits<float>::max())
            return static_cast<float>(read);
    } catch (const services::ConfigValueError&) {
    }
    return std::nullopt;
}

std::optional<int> AsInt(const ConfigValue& value)
{
    if (value.kind() != Kind::Number)
        return std::nullopt;
    try {
        const std::int64_t read = value.LongValue();
        // The range is tested before narrowing: 2147483647 passes, 2147483648 gives an empty
        // result.
        if (read >= std::numeric_limits<int>::min() && read <= std::numeric_limits<int>::max())
            return static_cast<int>(read);
    } catch (const services::ConfigValueError&) {
    }
    return std::nullopt;
}

// Stores the value in the field when it is a good value for it, of the JSON type
// the cache is written with; else says what is wrong with it ("is not a string").
std::optional<std::string> Store(const ConfigValue& value, const ConfigField& field)
{
    // An empty result means the value was stored. Otherwise the text completes Read's warning, as
    // in "the value of priority_ads is not a string". The lambdas spell out their return type
    // because std::visit needs the same one from each.
    return std::visit(Overloaded{
                          [&](std::string* text) -> std::optional<std::string> {
                              if (value.kind() != Kind::Text)
                                  return "is not a string";
                              // A text can have the right kind and still be refused; the reason is
                              // passed on and the field is left untouched.
                              if (value.WhyUnreadable())
                                  return value.WhyUnreadable();
                              *text = value.StringValue();
                              return std::nullopt;
                          },
                          [&](float* number) -> std::optional<std::string> {
                              const auto read = AsFloat(value);
                              if (!read)
                                  return "is not a 32-bit float";
                              *number = *read;
                              return std::nullopt;
                          },
                          [&](int* number) -> std::optional<std::string> {
                              const auto read = AsInt(value);
                              if (!read)
                                  return "is not a 32-bit integer";
                              *number = *read;
                              return std::nullopt;
                          },
                          [&](bool* flag) -> std::optional<std::string> {
                              // The number 1 is refused here although the remote copy accepts it
                              // for a flag: Text writes flags as true or false, so a number did
                              // not come from this class.
                              if (value.kind() != Kind::Boolean)
                                  return "is not a boolean";
                              *flag = value.StringValue() == "true";
                              return std::nullopt;
                          },
                      },
        field.address);
}

// The warning for a file kept aside: what was wrong, and where it went.
void KeepAside(const std::string& path, const std::string& what)
{
    // The file is moved before the warning is composed, since the warning includes the outcome of
    // the move.
    const std::string aside = io::OutsideText::Escape(engine::KeepBrokenFileAside(path));
    engine::Debug::LogWarning("[RemoteConfig] " + what + "; " + aside + ". The defaults stay.");
}

}

std::string RemoteConfigCache::Path() { return engine::Application::persistentDataPath() + "/" + fileName; }

void RemoteConfigCache::Read(const std::string& path, const std::vector<ConfigField>& fields)
{
    // A write cut short by a crash leaves its temporary beside the file.
    io::AtomicFile::RemoveLeftovers(path);
    const auto text = io::DataFile::ReadText(path, io::DataFile::cacheCap);
    // Normal before the first successful fetch, so it passes without a warning.
    if (text.IsMissing())
        return;
    // Moving the file away means the next start does not meet the same broken file again.
    if (text.IsBroken()) {
        KeepAside(path, "Cannot read " + fileName + ": " + io::OutsideText::Escape(text.ErrorText()));
        return;
    }
    // Missing and broken files have been dealt with above, so what arrives here is a read that
    // failed for another reason; the file may be fine and stays for the next start.
    if (!text) {
        engine::Debug::LogWarning("[RemoteConfig] Cannot read " + fileName + ": " +
            io::OutsideText::Escape(text.ErrorText()) + "; the defaults stay.");
        return;
    }
    // Read as the server's answers are, so the same rules hold, at the same cost.
    const auto read = services::RemoteConfigAnswer::Read(text.Value());
    if (read.refusal) {
        // Kept aside for a look; the next successful fetch writes a new one.
        KeepAside(path, fileName + " is not a JSON object");
        return;
    }
    // Goes by the fields and not by the file's keys, so an unknown key is never examined. A field
    // absent from the file keeps its value.
    for (const ConfigField& field : fields) {
        const auto found = std::find_if(read.values.begin(), read.values.end(),
            [&](const ConfigValue& value) { return value.key() == field.name; });
        if (found == read.values.end())
            continue;
        // Each field is judged alone: one bad value costs a warning and the remaining fields are
        // still read.
        if (const auto wrong = Store(*found, field))
            engine::Debug::LogWarning("[RemoteConfig] " + fileName + ": the value of " + field.name + " " + *wrong +
                "; the field keeps its value.");
    }
}

std::string RemoteConfigCache::Text(const std::vector<ConfigField>& fields)
{
    // Insertion order is the file's order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // A string pointer fits both lambdas, and overload resolution prefers the non-generic one, so
    // texts go through the size test while numbers and flags take the generic branch.
    for (const ConfigField& field : fields)
        std::visit(Overloaded{
                       [&](const std::string* text) {
                           // The size is in bytes, not characters. A key left out here simply
                           // leaves its field alone at the next Read.
                           if (text->size() <= ConfigValue::maxTextBytes)
                               json[field.name] = *text;
                       },
                       [&](const auto* value) { json[field.name] = *value; },
                   },
            field.address);
    // With the library's default handler, invalid UTF-8 in a text would throw; here the bad bytes
    // are replaced and the rest of the file is still written. Non-ASCII characters are written as
    // they are, not as escapes.
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteConfigCache::Write(const std::string& path, const std::vector<ConfigField>& fields)
{
    const io::Result<void> written = io::AtomicFile::Write(path, Text(fields));
    // The exception is built for the log and not thrown, so a full disk, say, does not keep
    // ActivateComplete from ending the load.
    if (!written)
        engine::Debug::LogException(std::runtime_error("[RemoteConfig] Cannot write " + fileName + ": " +
            io::OutsideText::Escape(written.ErrorText())));
}

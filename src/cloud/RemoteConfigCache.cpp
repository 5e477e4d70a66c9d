#include "cloud/RemoteConfigCache.h"

#include "cloud/LocalFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/BrokenFile.h"
#include "platform/engine/Debug.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/ConfigValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

const std::string fileName = LocalFile::RemoteConfig + ".json";
constexpr std::size_t maxText = services::ConfigValue::maxTextBytes;

// A JSON whole number within a 32-bit int; the parser keeps large positive ones unsigned.
bool FitsInt(const nlohmann::json& value)
{
    constexpr int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
    return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

// Stores the JSON value in the field when it is a good value for it; else says
// what is wrong with it ("is not a string").
std::optional<std::string> Store(const nlohmann::json& value, const ConfigField& field)
{
    return std::visit(Overloaded{
                          [&](std::string* text) -> std::optional<std::string> {
                              if (!value.is_string())
                                  return "is not a string";
                              const auto& read = value.get_ref<const std::string&>();
                              if (read.size() > maxText)
                                  return "is longer than " + std::to_string(maxText) + " bytes";
                              *text = read;
                              return std::nullopt;
                          },
                          [&](float* number) -> std::optional<std::string> {
                              const double read = value.is_number() ? value.get<double>() : NAN;
                              if (!std::isfinite(read) || std::abs(read) > std::numeric_limits<float>::max())
                                  return "is not a 32-bit float";
                              *number = static_cast<float>(read);
                              return std::nullopt;
                          },
                          [&](int* number) -> std::optional<std::string> {
                              if (!FitsInt(value))
                                  return "is not a 32-bit integer";
                              *number = value.get<int>();
                              return std::nullopt;
                          },
                          [&](bool* flag) -> std::optional<std::string> {
                              if (!value.is_boolean())
                                  return "is not a boolean";
                              *flag = value.get<bool>();
                              return std::nullopt;
                          },
                      },
        field.address);
}

// The warning for a file kept aside: what was wrong, and where it went.
void KeepAside(const std::string& path, const std::string& what)
{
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
    if (text.IsMissing())
        return;
    if (text.IsBroken()) {
        KeepAside(path, "Cannot read " + fileName + ": " + io::OutsideText::Escape(text.ErrorText()));
        return;
    }
    if (!text) {
        engine::Debug::LogWarning("[RemoteConfig] Cannot read " + fileName + ": " +
            io::OutsideText::Escape(text.ErrorText()) + "; the defaults stay.");
        return;
    }
    // The parser refuses text that is not UTF-8 as well.
    const auto json = nlohmann::json::parse(text.Value(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Kept aside for a look; the next successful fetch writes a new one.
        KeepAside(path, fileName + " is not a JSON object");
        return;
    }
    for (const ConfigField& field : fields) {
        const auto found = json.find(field.name);
        if (found == json.end())
            continue;
        if (const auto wrong = Store(*found, field))
            engine::Debug::LogWarning("[RemoteConfig] " + fileName + ": the value of " + field.name + " " + *wrong +
                "; the field keeps its value.");
    }
}

std::string RemoteConfigCache::Text(const std::vector<ConfigField>& fields)
{
    // Insertion order is the file's order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const ConfigField& field : fields)
        std::visit(Overloaded{
                       [&](const std::string* text) {
                           if (text->size() <= maxText)
                               json[field.name] = *text;
                       },
                       [&](const auto* value) { json[field.name] = *value; },
                   },
            field.address);
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteConfigCache::Write(const std::string& path, const std::vector<ConfigField>& fields)
{
    const std::string error = io::AtomicFile::Write(path, Text(fields));
    if (!error.empty())
        engine::Debug::LogException(
            std::runtime_error("[RemoteConfig] Cannot write " + fileName + ": " + io::OutsideText::Escape(error)));
}

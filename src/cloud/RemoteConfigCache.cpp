/*
 * Moves values between a caller's typed fields and a JSON file, in both directions. Read parses
 * the file and lets Store write each matching value through the pointer its ConfigField carries,
 * while Write serialises the same kind of field list with Text and replaces the file. No state is
 * kept between calls. Failures end in the log and not in a return value, so callers cannot tell a
 * missing file from a rejected one.
 */
#include "cloud/RemoteConfigCache.h"

#include "cloud/LocalFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/BrokenFile.h"
#include "platform/io/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace {

// Defined after the inline variable it reads from the header, which guarantees that the base name
// is initialised first.
const std::string fileName = LocalFile::RemoteConfig + ".json";

// Stores the JSON value in the field when it has the field's type; false otherwise.
bool Store(const nlohmann::json& value, const ConfigField& field)
{
    // The pointer type held in address picks the lambda. Each one tests the JSON type before
    // converting, because get throws on some mismatches and quietly converts others, such as a
    // boolean read as a number. The field is written only after the checks pass, so a false result
    // leaves it untouched.
    return std::visit(Overloaded{
                          [&](std::string* text) {
                              if (!value.is_string())
                                  return false;
                              *text = value.get<std::string>();
                              return true;
                          },
                          [&](float* number) {
                              // Integers count as numbers here, so 3 fills a float field as 3.0.
                              if (!value.is_number())
                                  return false;
                              const double read = value.get<double>();
                              // A double reaches much further than a float: 1e39 parses as a
                              // finite double but exceeds the float maximum of about 3.4e38, and
                              // converting it would be undefined.
                              if (!std::isfinite(read) || std::abs(read) > std::numeric_limits<float>::max())
                                  return false;
                              *number = static_cast<float>(read);
                              return true;
                          },
                          [&](int* number) {
                              // The parser stores any number with a fraction or an exponent as
                              // floating point, so 5 is accepted for an integer field and 5.0 is
                              // refused.
                              if (!value.is_number_integer())
                                  return false;
                              // Non-negative integers are parsed as unsigned 64-bit values and
                              // must be compared as such. Read as signed, 18446744073709551615
                              // would become -1 and pass the range check.
                              if (value.is_number_unsigned()) {
                                  const auto read = value.get<std::uint64_t>();
                                  if (read > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                                      return false;
                                  *number = static_cast<int>(read);
                                  return true;
                              }
                              // Negative integers arrive here; -2147483649, one below the smallest
                              // int, is refused and not wrapped.
                              const auto read = value.get<std::int64_t>();
                              if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
                                  return false;
                              *number = static_cast<int>(read);
                              return true;
                          },
                          [&](bool* flag) {
                              if (!value.is_boolean())
                                  return false;
                              *flag = value.get<bool>();
                              return true;
                          },
                      },
        field.address);
}

const char* TypeName(const ConfigField& field)
{
    // Indexed by the variant's active alternative, so the order must follow the alternatives of
    // address. A new field type needs an entry here and a lambda in Store.
    static const char* const names[] = {"a string", "a 32-bit float", "a 32-bit integer", "a boolean"};
    return names[field.address.index()];
}

}

std::string RemoteConfigCache::Path() { return engine::Application::persistentDataPath() + "/" + fileName; }

void RemoteConfigCache::Read(const std::string& path, const std::vector<ConfigField>& fields)
{
    // A write cut short by a crash leaves its temporary beside the file.
    io::AtomicFile::RemoveLeftovers(path);
    // With an error code the lookup does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    // A directory of that name is never read and ends in the same warning as a failed read.
    const auto bytes = std::filesystem::is_regular_file(path, error) ? io::AtomicFile::Read(path) : std::nullopt;
    if (!bytes) {
        engine::Debug::LogWarning("[RemoteConfig] Cannot read " + fileName + "; the defaults stay.");
        return;
    }
    const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The last argument turns exceptions off, so malformed text yields a discarded value. A bare
    // number or an array parses well, hence the separate object test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Kept aside for a look; the next successful fetch writes a new one.
        engine::Debug::LogWarning("[RemoteConfig] " + fileName + " is not a JSON object; " +
            engine::KeepBrokenFileAside(path) + ". The defaults stay.");
        return;
    }
    for (const ConfigField& field : fields) {
        const auto found = json.find(field.name);
        if (found == json.end())
            continue;
        if (!Store(*found, field))
            engine::Debug::LogWarning("[RemoteConfig] " + fileName + ": the value of " + field.name + " is not " +
                TypeName(field) + "; the field keeps its value.");
    }
}

std::string RemoteConfigCache::Text(const std::vector<ConfigField>& fields)
{
    // Insertion order is the file's order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Floats are widened to double, so 0.1f is written as 0.10000000149011612 and narrows back to
    // the same float when read.
    for (const ConfigField& field : fields)
        std::visit([&](auto* value) { json[field.name] = *value; }, field.address);
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw and nothing would be saved.
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteConfigCache::Write(const std::string& path, const std::vector<ConfigField>& fields)
{
    const std::string error = io::AtomicFile::Write(path, Text(fields));
    if (!error.empty())
        engine::Debug::LogException(std::runtime_error("[RemoteConfig] Cannot write " + fileName + ": " + error));
}

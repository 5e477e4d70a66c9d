#pragma once

#include "cloud/ConfigField.h"

#include <string>
#include <vector>

// The local copy of the remote configuration: one pretty-printed JSON object of the
// component's fields, RemoteConfig.json in the data folder.
class RemoteConfigCache {
public:
    static std::string Path();

    // Overwrites the fields whose keys the file holds with a value of the field's
    // type; other keys are ignored. No file changes nothing. A file that is not a
    // JSON object is moved aside, and a key of the wrong type keeps its field: each
    // with one warning naming the file (and the key).
    static void Read(const std::string& path, const std::vector<ConfigField>& fields);
    // The file's text: four-space indent, the fields in the given order, no newline at the end.
    static std::string Text(const std::vector<ConfigField>& fields);
    // Replaces the file whole; a failure is logged and changes nothing else.
    static void Write(const std::string& path, const std::vector<ConfigField>& fields);
};

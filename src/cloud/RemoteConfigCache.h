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
    // type (a text within the remote values' cap); other keys are ignored whatever
    // they hold. No file changes nothing. Anything but a regular file within the
    // cache's cap, or one that is not a JSON object, is moved aside, and a key with
    // a bad value keeps its field: each with one warning naming the file (and the
    // key). A file that cannot be read just now is left where it is, with a warning.
    static void Read(const std::string& path, const std::vector<ConfigField>& fields);
    // The file's text: four-space indent, the fields in the given order, no newline
    // at the end. A text over the cap is left out, so the file holds only values
    // its reading accepts.
    static std::string Text(const std::vector<ConfigField>& fields);
    // Replaces the file whole; a failure is logged and changes nothing else.
    static void Write(const std::string& path, const std::vector<ConfigField>& fields);
};

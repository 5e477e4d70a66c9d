#pragma once

#include <string>

// Base names of the files the cloud services keep in the data folder.
class LocalFile {
public:
    // The remote configuration's cache, RemoteConfig.json.
    inline static const std::string RemoteConfig = "RemoteConfig";
};

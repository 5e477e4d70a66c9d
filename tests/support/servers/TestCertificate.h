#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A self-signed certificate for 127.0.0.1, made in a test's folder with the openssl
// command, for a loopback server that speaks https: the client is made to trust it.
struct TestCertificate {
    std::string certificate; // PEM file
    std::string key;         // PEM file

    // None when there is no openssl command to make one with.
    static std::optional<TestCertificate> Make(const std::filesystem::path& folder);
};

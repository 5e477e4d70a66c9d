#pragma once

// Helpers shared by the save-format tests: fixture files, hand-made streams
// and the Mono reference reader.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nrbftest {

inline std::filesystem::path FixturePath(std::string_view name)
{
    return std::filesystem::path(OMBREL_FIXTURES_DIR) / "nrbf" / name;
}

inline std::vector<std::byte> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(raw.size());
    if (!raw.empty()) {
        std::memcpy(bytes.data(), raw.data(), raw.size());
    }
    return bytes;
}

inline std::vector<std::byte> LoadFixture(std::string_view name)
{
    auto bytes = ReadFile(FixturePath(name));
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds streams byte by byte for the cases no serializer would write.
struct Bytes {
    std::vector<std::byte> data;

    Bytes& U8(int value)
    {
        data.push_back(static_cast<std::byte>(value));
        return *this;
    }
    Bytes& I32(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<int>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff));
        }
        return *this;
    }
    Bytes& U64(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            U8(static_cast<int>((value >> (8 * i)) & 0xff));
        }
        return *this;
    }
    Bytes& Str(std::string_view text)
    {
        U8(static_cast<int>(text.size())); // the cases here stay below 128 bytes
        for (const char c : text) {
            U8(static_cast<unsigned char>(c));
        }
        return *this;
    }
    Bytes& Append(std::span<const std::byte> more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
};

// Stream header for root 1, then library 2 named "Lib".
inline Bytes Prefix(std::int32_t rootId = 1)
{
    Bytes b;
    b.U8(0).I32(rootId).I32(-1).I32(1).I32(0);
    b.U8(12).I32(2).Str("Lib");
    return b;
}

// The record header of class "Node" {Node next} in library 2; its value follows.
inline Bytes& NodeRecord(Bytes& b, std::int32_t id)
{
    return b.U8(5).I32(id).Str("Node").I32(1).Str("next").U8(4).Str("Node").I32(2).I32(2);
}

// The Mono reference reader, compiled once from the fixture generator; none
// when Mono is not installed.
class MonoReader {
public:
    static const MonoReader* Get()
    {
        static const std::unique_ptr<MonoReader> reader = Build();
        return reader.get();
    }

    ~MonoReader()
    {
        std::error_code ignored;
        std::filesystem::remove_all(exe_.parent_path(), ignored);
    }

    // The graph as the generator's "read" mode prints it, or the error it gave.
    std::string Read(const std::filesystem::path& file) const
    {
        return Run("mono '" + exe_.string() + "' read '" + file.string() + "' 2>&1");
    }

private:
    static std::unique_ptr<MonoReader> Build()
    {
        if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
            return nullptr;
        }
        const auto dir = std::filesystem::temp_directory_path() / ("ombrel-nrbf-mono-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto reader = std::unique_ptr<MonoReader>(new MonoReader(dir / "Assembly-CSharp.exe"));
        const std::string compile = "mcs -nologo -out:'" + reader->exe_.string() + "' '" +
            FixturePath("NrbfFixtures.cs").string() + "' >/dev/null 2>&1";
        if (std::system(compile.c_str()) != 0) {
            ADD_FAILURE() << "mono is installed but the fixture generator does not compile";
            return nullptr;
        }
        return reader;
    }

    explicit MonoReader(std::filesystem::path exe) : exe_(std::move(exe)) {}

    static std::string Run(const std::string& command)
    {
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            return "cannot start: " + command;
        }
        std::array<char, 4096> buffer{};
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            output.append(buffer.data(), got);
        }
        ::pclose(pipe);
        return output;
    }

    std::filesystem::path exe_;
};

} // namespace nrbftest

namespace nrbftest {

// A CI run (CI set, as CI services set it) must check the interop: there a missing
// Mono fails the check instead of skipping it.
inline bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string_view(ci) != "0" && std::string_view(ci) != "false";
}

} // namespace nrbftest

#define SKIP_WITHOUT_MONO()                                                                          \
    if (!nrbftest::MonoReader::Get()) {                                                              \
        if (nrbftest::InCi())                                                                        \
            FAIL() << "mono is not installed (scripts/setup.sh installs mono-runtime and mono-mcs)"; \
        GTEST_SKIP() << "mono is not installed: interop not checked";                                \
    }

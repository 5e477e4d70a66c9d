#include "platform/backend/sdl/FontLocator.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// The file fontconfig matches for a pattern, or empty. The command is fixed text, never user input.
std::string AskFontconfig(const char* command)
{
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command, "r"));
    if (!pipe)
        return {};
    std::string path;
    std::array<char, 256> buffer{};
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        path.append(buffer.data(), count);
    return path;
}

}

std::string FindFontFile(FontWeight weight)
{
    const bool bold = weight == FontWeight::Bold;
    const std::filesystem::path debian = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::is_regular_file(debian, error))
        return debian.string();
    const std::string matched = AskFontconfig(bold ? "fc-match -f '%{file}' 'DejaVuSans:bold' 2>/dev/null"
                                                   : "fc-match -f '%{file}' DejaVuSans 2>/dev/null");
    // fontconfig answers with its closest font even when DejaVu is missing: accept only DejaVu.
    if (matched.find("DejaVuSans") == std::string::npos || !std::filesystem::is_regular_file(matched, error))
        return {};
    return matched;
}

}

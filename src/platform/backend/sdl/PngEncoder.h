#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace engine {

// Encodes an RGBA picture as the bytes of a PNG file, a band of rows at a time, so
// that a large picture (the screen) never has to be held whole: only the
// compressed file grows.
class PngEncoder {
public:
    PngEncoder(int width, int height);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Adds the next rows, top first: width * 4 bytes each, rowBytes apart. False once
    // the encoding has failed, or past the picture's last row.
    bool AddRows(const std::uint8_t* rgba, int rows, std::size_t rowBytes);
    // The file, once every row has been added; empty when the encoding failed.
    std::vector<std::byte> Finish();
    // Why the encoding failed; empty while it has not.
    const std::string& error() const { return error_; }

private:
    static void OnError(png_struct_def* png, const char* message);
    static void OnWrite(png_struct_def* png, unsigned char* data, std::size_t length);
    void Fail(const std::string& message);

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int rowsAdded_ = 0;
    std::vector<std::byte> bytes_;
    std::string error_;
};

}

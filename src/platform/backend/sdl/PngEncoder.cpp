/*
 * Turns RGBA rows into an in-memory PNG through libpng. The constructor writes the header, AddRows
 * compresses rows as they come, and Finish closes the file and hands it out, while OnWrite
 * collects the output in bytes_. The first failure is kept in error_, and from then on AddRows and
 * Finish return without touching libpng.
 */
#include "platform/backend/sdl/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace engine {

namespace {
// zlib's hash table at a sixteenth of its default size (8 KB instead of 128 KB): the
// screen's flat areas compress nearly as well, for much less memory while it encodes.
constexpr int compressionMemoryLevel = 4;
}

PngEncoder::PngEncoder(int width, int height) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0 || static_cast<std::size_t>(width) > PNG_UINT_31_MAX / 4 ||
        static_cast<png_uint_32>(height) > PNG_UINT_31_MAX) {
        Fail("the picture has no pixels");
        return;
    }
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, nullptr);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
        Fail("out of memory");
        return;
    }
    // libpng reports an error by jumping back here. The jump target is valid only while this
    // function runs, so AddRows and Finish each set their own before they call libpng.
    if (setjmp(png_jmpbuf(png_)))
        return; // OnError said why
    png_set_write_fn(png_, this, OnWrite, nullptr);
    png_set_compression_mem_level(png_, compressionMemoryLevel);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
}

PngEncoder::~PngEncoder()
{
    if (png_)
        png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
}

void PngEncoder::Fail(const std::string& message)
{
    if (error_.empty())
        error_ = message;
    bytes_ = {};
}

void PngEncoder::OnError(png_struct_def* png, const char* message)
{
    static_cast<PngEncoder*>(png_get_error_ptr(png))->Fail(message);
    png_longjmp(png, 1);
}

void PngEncoder::OnWrite(png_struct_def* png, unsigned char* data, std::size_t length)
{
    auto* encoder = static_cast<PngEncoder*>(png_get_io_ptr(png));
    // The failure leaves the catch block as a flag: png_error jumps away, and a jump out of the
    // handler would skip the cleanup of the caught exception.
    bool stored = true;
    try {
        const auto* bytes = reinterpret_cast<const std::byte*>(data);
        encoder->bytes_.insert(encoder->bytes_.end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored)
        png_error(png, "out of memory");
}

bool PngEncoder::AddRows(const std::uint8_t* rgba, int rows, std::size_t rowBytes)
{
    if (!error_.empty())
        return false;
    // Subtracting keeps a huge rows from overflowing a sum. With height 100 and 96 rows added, 4
    // more fit; 16 fail before any of them is written.
    if (rows < 0 || rows > height_ - rowsAdded_) {
        Fail("more rows than the picture has");
        return false;
    }
    if (setjmp(png_jmpbuf(png_)))
        return false; // OnError said why
    for (int row = 0; row < rows; ++row)
        png_write_row(png_, rgba + rowBytes * static_cast<std::size_t>(row));
    rowsAdded_ += rows;
    return true;
}

std::vector<std::byte> PngEncoder::Finish()
{
    if (!error_.empty())
        return {};
    if (rowsAdded_ != height_) {
        Fail("the picture's rows are missing");
        return {};
    }
    if (setjmp(png_jmpbuf(png_)))
        return {}; // OnError said why
    png_write_end(png_, nullptr);
    // The bytes are moved out, so Finish serves one call.
    return std::move(bytes_);
}

}

#include "platform/engine/images/JpegReader.h"

#include "platform/engine/images/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports errors by a call that must not return: it jumps back to Read.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnError(info); // a warning means damaged data
}

// Reads the header, and the pixels into the texture unless there is none. Empty on
// success, else why not.
std::string Decompress(std::span<const std::byte> bytes, long long& width, long long& height, Texture* texture)
{
    // Everything with a destructor lives before setjmp, so that the jump skips none.
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::vector<std::uint8_t> pixels;
    std::string refused;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    if (!texture) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    refused = ImageDecoder::CheckSize(info.image_width, info.image_height);
    if (!refused.empty()) {
        jpeg_destroy_decompress(&info);
        return refused;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    texture->width = static_cast<int>(info.output_width);
    texture->height = static_cast<int>(info.output_height);
    texture->rgba = std::move(pixels);
    jpeg_destroy_decompress(&info);
    return {};
}

}

std::string JpegReader::Read(std::span<const std::byte> bytes, Texture& texture)
{
    long long width = 0;
    long long height = 0;
    return Decompress(bytes, width, height, &texture);
}

std::string JpegReader::ReadSize(std::span<const std::byte> bytes, long long& width, long long& height)
{
    return Decompress(bytes, width, height, nullptr);
}

}

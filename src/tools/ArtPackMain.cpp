// ombrel-art PACK STAMP: paints every picture of the game and writes them as one art
// pack, then a C++ header naming the pack's size and checksum (so that the source
// that embeds it rebuilds when it changes). The build runs it and builds the pack
// into the game, which then paints nothing at start.
#include "content/art/ArtPack.h"
#include "content/art/ArtPackFormat.h"
#include "content/paint/ArtCatalog.h"
#include "content/paint/ArtPackWriter.h"
#include "platform/io/AtomicFile.h"

#include <exception>
#include <iostream>
#include <span>
#include <sstream>
#include <string>

namespace {

// Reads every picture back as the game will, so that a pack that would show
// anything else is never built.
std::string Mismatch(const content::ArtPack& pack, const std::vector<std::shared_ptr<const engine::Sprite>>& painted)
{
    for (const auto& sprite : painted) {
        const auto read = pack.Load(sprite->name);
        if (!read || read->texture->rgba != sprite->texture->rgba || read->pixelsPerUnit != sprite->pixelsPerUnit ||
            read->pivot.x != sprite->pivot.x || read->pivot.y != sprite->pivot.y ||
            read->borderLeft != sprite->borderLeft || read->borderRight != sprite->borderRight ||
            read->borderTop != sprite->borderTop || read->borderBottom != sprite->borderBottom)
            return sprite->name;
    }
    return {};
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ombrel-art PACK STAMP_HEADER\n";
        return 2;
    }
    try {
        const auto painted = content::ArtCatalog::PaintAll();
        content::ArtPackWriter writer;
        for (const auto& sprite : painted)
            writer.Add(*sprite);
        const std::vector<std::uint8_t> bytes = writer.Bytes();
        const content::ArtPack pack(bytes);
        if (const std::string wrong = Mismatch(pack, painted); !wrong.empty()) {
            std::cerr << "ombrel-art: the picture \"" << wrong << "\" does not read back as painted\n";
            return 1;
        }
        if (const auto written = io::AtomicFile::Write(argv[1], std::as_bytes(std::span(bytes))); !written) {
            std::cerr << "ombrel-art: " << argv[1] << ": " << written.ErrorText() << "\n";
            return 1;
        }
        std::ostringstream stamp;
        stamp << "#pragma once\n// Written by ombrel-art with the art pack it describes.\n#include <cstdint>\n"
              << "inline constexpr std::uint32_t artPackSize = " << bytes.size() << ";\n"
              << "inline constexpr std::uint32_t artPackChecksum = " << content::ArtPackFormat::Checksum(bytes) << "u;\n";
        if (const auto written = io::AtomicFile::Write(argv[2], stamp.str()); !written) {
            std::cerr << "ombrel-art: " << argv[2] << ": " << written.ErrorText() << "\n";
            return 1;
        }
        std::cout << "ombrel-art: " << painted.size() << " pictures, " << bytes.size() << " bytes\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ombrel-art: " << error.what() << "\n";
        return 1;
    }
}

// ombrel-icon FILE [SIZE]: paints the application icon, SIZE pixels square (256 by
// default), and writes it as a PNG, or as an SVG when FILE ends in ".svg". The build
// runs it for every size of the icon theme, so no picture is kept in the sources.
#include "content/paint/IconPainter.h"
#include "content/paint/UiPainter.h"
#include "platform/backend/sdl/SdlImage.h"
#include "platform/io/AtomicFile.h"

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

bool WriteSvg(const std::string& path, int size)
{
    try {
        const auto written = io::AtomicFile::Write(path, content::IconPainter::AppIconSvg(size));
        if (!written)
            std::cerr << "ombrel-icon: " << written.ErrorText() << "\n";
        return written.IsOk();
    } catch (const std::runtime_error& error) {
        std::cerr << "ombrel-icon: " << error.what() << "\n";
        return false;
    }
}

}

int main(int argc, char** argv)
{
    int size = 256;
    const std::string sizeText = argc == 3 ? argv[2] : "256";
    const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc < 2 || argc > 3 || parsed.ec != std::errc() || parsed.ptr != sizeText.data() + sizeText.size() || size < 16 ||
        size > 1024) {
        std::cerr << "usage: ombrel-icon FILE [SIZE]   (SIZE from 16 to 1024 pixels, 256 by default; "
                     "FILE ending in .svg gets an SVG)\n";
        return 2;
    }
    const std::string path = argv[1];
    if (path.ends_with(".svg"))
        return WriteSvg(path, size) ? 0 : 1;
    return engine::SavePng(*content::PaintAppIcon(size), path) ? 0 : 1;
}

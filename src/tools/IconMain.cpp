// ombrel-icon FILE [SIZE]: paints the application icon, SIZE pixels square (256 by
// default), and writes it as a PNG. The build runs it, so no picture is kept in the sources.
#include "content/paint/UiPainter.h"
#include "platform/backend/sdl/SdlImage.h"

#include <charconv>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    int size = 256;
    const std::string sizeText = argc == 3 ? argv[2] : "256";
    const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc < 2 || argc > 3 || parsed.ec != std::errc() || parsed.ptr != sizeText.data() + sizeText.size() || size < 16 ||
        size > 1024) {
        std::cerr << "usage: ombrel-icon FILE [SIZE]   (SIZE from 16 to 1024 pixels, 256 by default)\n";
        return 2;
    }
    return engine::SavePng(*content::PaintAppIcon(size), argv[1]) ? 0 : 1;
}

#pragma once

#include <string>

namespace engine {

enum class FontWeight { Regular, Bold };

// Path of the DejaVu Sans font file of that weight: the Debian location, else what
// fontconfig names; empty when neither has it.
std::string FindFontFile(FontWeight weight);

}

/*
 * Parses decimals with std::stod, turning its exceptions into false.
 */
#include "app/main/NumberText.h"

#include <cmath>
#include <stdexcept>

bool NumberText::ToDecimal(const std::string& text, double& out)
{
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        // Refuses "1.5x", where 3 of 4 characters are used, and "inf".
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

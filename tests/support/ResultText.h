#pragma once

#include "platform/io/Result.h"

#include <string>

// What went wrong, or "" when it went well: a test compares it with "" and so shows
// the reason when it fails.
template <typename T>
std::string ErrorOf(const io::Result<T>& result)
{
    return result ? std::string() : result.ErrorText();
}

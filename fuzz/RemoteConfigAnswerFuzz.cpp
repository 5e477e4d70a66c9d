// Feeds arbitrary bytes to the reader of a server's remote-configuration answer,
// and each value it gives to the number conversions. An accepted answer, written
// again as an object of its texts, reads back to the very same pairs.

#include "FuzzCheck.h"
#include "platform/services/backend/ConfigValue.h"
#include "platform/services/backend/RemoteConfigAnswer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace {

void Convert(const services::ConfigValue& value)
{
    bool isNumber = false;
    try {
        FuzzCheck(std::isfinite(value.DoubleValue()), "a number read is not finite");
        isNumber = true;
    } catch (const services::ConfigValueError&) {
    }
    try {
        const std::int64_t whole = value.LongValue();
        FuzzCheck(isNumber, "a whole number does not read as a number");
        FuzzCheck(std::abs(value.DoubleValue() - static_cast<double>(whole)) <= std::abs(static_cast<double>(whole)) * 1e-15,
            "a whole number reads as another number");
    } catch (const services::ConfigValueError&) {
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    Convert(services::ConfigValue("raw", body));

    const auto answer = services::RemoteConfigAnswer::Read(body);
    if (answer.refusal) {
        FuzzCheck(answer.values.empty(), "a refused answer has values");
        return 0;
    }
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [key, text] : answer.values) {
        Convert(services::ConfigValue(key, text));
        FuzzCheck(!texts.contains(key), "a key is given twice");
        texts[key] = text;
    }
    const auto again = services::RemoteConfigAnswer::Read(texts.dump());
    FuzzCheck(!again.refusal, "an answer of texts is refused");
    FuzzCheck(again.values == answer.values, "an answer of texts reads back otherwise");
    return 0;
}

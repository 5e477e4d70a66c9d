// Feeds arbitrary bytes to the reader of a server's remote-configuration answer,
// and each value it gives to the number conversions. An accepted answer, written
// again as an object of its texts, reads back to the very same readable values.

#include "FuzzCheck.h"
#include "platform/services/backend/ConfigValue.h"
#include "platform/services/backend/RemoteConfigAnswer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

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
        FuzzCheck(std::abs(value.DoubleValue() - static_cast<double>(whole)) <=
                std::abs(static_cast<double>(whole)) * 1e-15,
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
    // The readable values, written again as an object of their texts.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, std::string>> readable;
    for (const services::ConfigValue& value : answer.values) {
        Convert(value);
        FuzzCheck(!texts.contains(value.key()), "a key is given twice");
        texts[value.key()] = value.WhyUnreadable() ? nullptr : nlohmann::ordered_json(value.StringValue());
        if (!value.WhyUnreadable())
            readable.emplace_back(value.key(), value.StringValue());
    }
    const auto again = services::RemoteConfigAnswer::Read(texts.dump());
    FuzzCheck(!again.refusal, "an answer of texts is refused");
    std::vector<std::pair<std::string, std::string>> readAgain;
    for (const services::ConfigValue& value : again.values)
        if (!value.WhyUnreadable())
            readAgain.emplace_back(value.key(), value.StringValue());
    FuzzCheck(readAgain == readable, "an answer of texts reads back otherwise");
    return 0;
}

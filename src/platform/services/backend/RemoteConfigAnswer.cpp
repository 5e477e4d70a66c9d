#include "platform/services/backend/RemoteConfigAnswer.h"

#include <nlohmann/json.hpp>

namespace services {

bool IsValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else
            return false;
        if (i + length > size)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

RemoteConfigAnswer RemoteConfigAnswer::Read(const std::string& body)
{
    RemoteConfigAnswer answer;
    if (!IsValidUtf8(body)) {
        answer.refusal = "the answer is not valid UTF-8";
        return answer;
    }
    const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        answer.refusal = "the answer is not valid JSON";
        return answer;
    }
    if (!json.is_object()) {
        answer.refusal = "the answer is not a JSON object";
        return answer;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            answer.values.emplace_back(key, value.get<std::string>());
        else if (value.is_boolean() || value.is_number())
            answer.values.emplace_back(key, value.dump());
        else {
            answer.values.clear();
            answer.refusal = "the value of " + key + " is not a string, number or boolean";
            return answer;
        }
    }
    return answer;
}

}

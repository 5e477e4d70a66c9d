/*
 * Turns a response body into text pairs through a chain of checks; the first to fail sets the
 * refusal and returns no values.
 */
#include "platform/services/backend/RemoteConfigAnswer.h"

#include "platform/serialization/Utf8.h"

#include <nlohmann/json.hpp>

namespace services {

RemoteConfigAnswer RemoteConfigAnswer::Read(const std::string& body)
{
    RemoteConfigAnswer answer;
    if (!serialization::IsValidUtf8(body)) {
        answer.refusal = "the answer is not valid UTF-8";
        return answer;
    }
    // The false turns parse errors into a discarded value instead of an exception; the ordered
    // type keeps the keys in the body's order.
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
            // Pairs read before the bad one go too, so a refused answer is never half filled.
            answer.values.clear();
            answer.refusal = "the value of " + key + " is not a string, number or boolean";
            return answer;
        }
    }
    return answer;
}

}

/*
 * Turns a JSON body into a flat list of configuration values with a streaming parse, so no
 * document tree is built. Read checks the encoding, then lets the parser drive TopLevelValues,
 * whose callbacks share a depth counter and the last key seen. Values met directly inside the top
 * object are stored under that key, and deeper ones only move the counter. The values are taken
 * out only after the parse has succeeded and the top value has proved to be an object.
 */
#include "platform/services/backend/RemoteConfigAnswer.h"

#include "platform/serialization/Utf8.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace services {

namespace {

const std::string notAPlainValue = "is not a string, number or boolean";

// Takes the top object's values as the parser meets them; what lies deeper is
// passed over without being kept.
class TopLevelValues : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Other(); }
    bool boolean(bool value) override { return Value(value ? "true" : "false", Kind::Boolean); }
    bool number_integer(number_integer_t value) override { return Value(std::to_string(value), Kind::Number); }
    bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value), Kind::Number); }
    // Keeps the number as it was written, so 1.50 stays "1.50" instead of being reformatted from a
    // double.
    bool number_float(number_float_t, const string_t& text) override { return Value(text, Kind::Number); }
    bool string(string_t& text) override { return Value(std::move(text), Kind::Text); }
    bool binary(binary_t&) override { return Other(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override
    {
        // Keys of nested objects are ignored, or they would replace the top-level key.
        if (depth_ == 1)
            key_ = std::move(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool IsObject() const { return isObject_; }
    std::vector<ConfigValue> Take() { return std::move(values_); }

private:
    using Kind = ConfigValue::Kind;

    // A value directly in the top object is kept; the top value itself tells
    // whether the answer is an object.
    bool Value(std::string text, Kind kind)
    {
        if (depth_ == 1)
            Keep(ConfigValue(key_, std::move(text), kind));
        return true;
    }
    bool Other()
    {
        if (depth_ == 1)
            Keep(ConfigValue::Unreadable(key_, notAPlainValue));
        return true;
    }
    // Records a nested container before going deeper. In {"a":{"b":1},"c":2}, "a" is kept as
    // unreadable at depth 1, "b" and 1 pass at depth 2, and "c" is kept once Close has brought the
    // depth back to 1.
    bool Open(bool object)
    {
        if (depth_ == 0)
            isObject_ = object;
        else if (depth_ == 1)
            Keep(ConfigValue::Unreadable(key_, notAPlainValue));
        ++depth_;
        return true;
    }
    bool Close()
    {
        --depth_;
        return true;
    }
    void Keep(ConfigValue value)
    {
        // Elements of a top-level array also arrive at depth 1, but have no key to be stored
        // under.
        if (!isObject_)
            return;
        // The map remembers each key's index in the list. For {"a":1,"b":2,"a":3} the third value
        // finds index 0 and replaces it, giving a=3, b=2.
        const auto [place, added] = places_.try_emplace(value.key(), values_.size());
        if (added)
            values_.push_back(std::move(value));
        else
            values_[place->second] = std::move(value);
    }

    std::size_t depth_ = 0;
    bool isObject_ = false;
    std::string key_;
    std::vector<ConfigValue> values_;
    std::unordered_map<std::string, std::size_t> places_;
};

}

RemoteConfigAnswer RemoteConfigAnswer::Read(const std::string& body)
{
    RemoteConfigAnswer answer;
    if (!serialization::IsValidUtf8(body)) {
        answer.refusal = "the answer is not valid UTF-8";
        return answer;
    }
    TopLevelValues reader;
    // False comes from parse_error, and values gathered before the error are dropped with the
    // reader.
    if (!nlohmann::json::sax_parse(body, &reader)) {
        answer.refusal = "the answer is not valid JSON";
        return answer;
    }
    if (!reader.IsObject()) {
        answer.refusal = "the answer is not a JSON object";
        return answer;
    }
    answer.values = reader.Take();
    return answer;
}

}

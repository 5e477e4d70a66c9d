/*
 * Holds events for the collector in a deque, oldest first, and copies them to and from a file with
 * one event a line. Whatever adds or removes an event also moves bytes_ by its JSON size plus one
 * for the line break, so bytes_ matches the text Save builds. Load and Add end in
 * KeepWithinBounds, which drops from the front. Oldest copies without removing, so a caller can
 * post a batch first and call RemoveOldest once it went through.
 */
#include "platform/services/analytics/PendingEvents.h"

#include "platform/engine/system/BrokenFile.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

namespace services {

namespace {

using json = nlohmann::ordered_json;

// An event line of the file in the collector's form, rewritten from its known
// fields only; none for anything else.
std::optional<PendingEvents::Event> ReadEvent(std::string_view line)
{
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object and so ends at the next check.
    const json value = json::parse(line, nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    const auto name = value.find("name");
    const auto params = value.find("params");
    const auto micros = value.find("timestamp_micros");
    // Each type is checked before the value is used, since get_ref throws on a value that is not a
    // string.
    if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty() || params == value.end() ||
        !params->is_object() || micros == value.end() || !micros->is_number_integer())
        return std::nullopt;
    // One boolean, null or nested parameter rejects the whole event: params of {"a":1,"b":true}
    // leave the line out.
    for (const auto& [key, parameter] : params->items())
        if (!parameter.is_string() && !parameter.is_number())
            return std::nullopt;
    const json event = {{"name", *name}, {"params", *params}, {"timestamp_micros", *micros}};
    // An indent of -1 puts the object on one line, and breaks inside strings are escaped, so an
    // event never spans two lines of the file.
    return PendingEvents::Event{micros->get<std::int64_t>(), event.dump(-1, ' ', false, json::error_handler_t::replace)};
}

}

// A capacity of 0 becomes 1; otherwise KeepWithinBounds would drop each event as it was added.
PendingEvents::PendingEvents(std::string path, std::size_t capacity, std::size_t maxBytes)
    : path_(std::move(path)), capacity_(std::max<std::size_t>(capacity, 1)), maxBytes_(maxBytes)
{
}

std::vector<std::string> PendingEvents::Load()
{
    if (path_.empty())
        return {};
    io::AtomicFile::RemoveLeftovers(path_);
    const auto text = io::DataFile::ReadText(path_, maxBytes_);
    if (text.IsMissing())
        return {};
    // Only a broken file is moved aside; the failure below is just reported and the file stays in
    // place.
    if (text.IsBroken())
        return {text.ErrorText() + "; " + engine::KeepBrokenFileAside(path_)};
    if (!text)
        return {text.ErrorText()};

    std::deque<Event> kept;
    std::size_t unreadable = 0;
    std::string_view rest = text.Value();
    while (!rest.empty()) {
        // A last line without a break still counts: for "a\nb" the second find gives npos, which
        // is capped to 1, and the cap below keeps remove_prefix inside the view.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty())
            continue;
        if (auto event = ReadEvent(line)) {
            bytes_ += event->json.size() + 1;
            kept.push_back(std::move(*event));
        } else {
            ++unreadable;
        }
    }
    // Inserted as one block to keep the file's order; being at the front, these are also the first
    // to go if the bounds are passed.
    events_.insert(events_.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    KeepWithinBounds();
    if (unreadable == 0)
        return {};
    return {std::to_string(unreadable) + (unreadable == 1 ? " line" : " lines") + " of " + path_ + " held no event and " +
        (unreadable == 1 ? "was" : "were") + " left out"};
}

io::Result<void> PendingEvents::Save() const
{
    if (path_.empty())
        return {};
    // With no events this writes an empty file, so events already posted do not come back with the
    // next Load.
    std::string text;
    text.reserve(bytes_);
    for (const Event& event : events_) {
        text += event.json;
        text += '\n';
    }
    return io::AtomicFile::Write(path_, text);
}

void PendingEvents::Add(Event event)
{
    bytes_ += event.json.size() + 1;
    events_.push_back(std::move(event));
    KeepWithinBounds();
}

std::size_t PendingEvents::DropOlderThan(std::int64_t micros)
{
    const auto old = [micros](const Event& event) { return event.micros < micros; };
    std::size_t dropped = 0;
    // Looks at every event, because the deque is in order of arrival and nothing here sorts it by
    // time. An event at exactly micros stays.
    for (const Event& event : events_)
        if (old(event)) {
            bytes_ -= event.json.size() + 1;
            ++dropped;
        }
    std::erase_if(events_, old);
    return dropped;
}

std::vector<std::string> PendingEvents::Oldest(std::size_t count) const
{
    std::vector<std::string> oldest;
    for (std::size_t i = 0; i < count && i < events_.size(); ++i)
        oldest.push_back(events_[i].json);
    return oldest;
}

void PendingEvents::RemoveOldest(std::size_t count)
{
    for (; count > 0 && !events_.empty(); --count) {
        bytes_ -= events_.front().json.size() + 1;
        events_.pop_front();
    }
}

std::size_t PendingEvents::TakeDroppedForRoom() { return std::exchange(droppedForRoom_, 0); }

void PendingEvents::KeepWithinBounds()
{
    // An event too big by itself empties the deque: with maxBytes_ at 100, a 30-byte event and
    // then a 120-byte one make 152, then 121 after the first drop, then 0.
    while (!events_.empty() && (events_.size() > capacity_ || bytes_ > maxBytes_)) {
        bytes_ -= events_.front().json.size() + 1;
        events_.pop_front();
        ++droppedForRoom_;
    }
}

}

#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A map whose entries cost at most `capacity` together (each costs 1 unless told
// otherwise, so the capacity is then a count); inserting past that drops the entries
// used least recently, though never the one just inserted. Values keep their address
// while they stay cached.
//
// Use may also be counted in rounds (a frame each, say): once NewRound has been
// called, entries used in the current round or the one before are never dropped,
// even past the capacity, so that what a frame shows is never made twice in it nor
// again in the next; the rest goes down to the capacity as each round starts.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) { assert(capacity > 0); }

    // The value stored under key, marked as just used; null when it is not cached.
    Value* Find(const Key& key)
    {
        const auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->round = round_;
        return &it->second->value;
    }

    // Stores value under key, replacing what was there, and returns the stored value.
    Value& Insert(const Key& key, Value value, std::size_t cost = 1)
    {
        if (const auto it = index_.find(key); it != index_.end()) {
            total_ -= it->second->cost;
            entries_.erase(it->second);
            index_.erase(it);
        }
        entries_.push_front(Entry{key, std::move(value), cost, round_});
        index_.emplace(key, entries_.begin());
        total_ += cost;
        SetCapacity(capacity_);
        return entries_.front().value;
    }

    // Changes what the entries may cost together, dropping the oldest past it.
    void SetCapacity(std::size_t capacity)
    {
        capacity_ = capacity;
        while (total_ > capacity_ && entries_.size() > 1 && !Kept(entries_.back())) {
            total_ -= entries_.back().cost;
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
    }

    // Starts the next round of use, dropping the oldest entries not used in the last
    // one down to the capacity.
    void NewRound()
    {
        rounds_ = true;
        ++round_;
        SetCapacity(capacity_);
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t cost() const { return total_; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
        std::uint64_t round;
    };
    bool Kept(const Entry& entry) const { return rounds_ && entry.round + 1 >= round_; }

    using Entries = std::list<Entry>;
    std::size_t capacity_;
    std::size_t total_ = 0;
    bool rounds_ = false;
    std::uint64_t round_ = 0;
    Entries entries_;
    std::unordered_map<Key, typename Entries::iterator, Hash> index_;
};

}

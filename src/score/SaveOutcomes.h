#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// What became of the saves of a run, told by the thread that finished each one (the
// frame thread, or the save writer's for a background save): how many failed, whether
// the newest one did, and when the player is to hear of it. Saves are numbered in the
// order they were asked for, so an older save's late outcome never hides a newer one's.
class SaveOutcomes {
public:
    // The number of the next save.
    std::uint64_t Next();
    // Whether the player is to be told: the first failure of the run, or the first
    // since a save succeeded.
    bool Failed(std::uint64_t save);
    void Succeeded(std::uint64_t save);

    int failures() const;
    bool newestFailed() const;

    // The reason a failed write gives, fit for the player: its last part ("No space
    // left on device"), without the paths before it.
    static std::string Reason(const std::string& error);

private:
    mutable std::mutex mutex_;
    std::uint64_t next_ = 0;
    std::uint64_t newest_ = 0;
    int failures_ = 0;
    bool newestFailed_ = false;
    bool told_ = false;
};

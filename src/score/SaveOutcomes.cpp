/*
 * Numbers saves and keeps their outcomes under one mutex, so threads may report in any order; an
 * outcome changes newest_ and newestFailed_ only when its number is above the newest reported so
 * far.
 */
#include "score/SaveOutcomes.h"

std::uint64_t SaveOutcomes::Next()
{
    const std::lock_guard lock(mutex_);
    return ++next_;
}

bool SaveOutcomes::Failed(std::uint64_t save)
{
    const std::lock_guard lock(mutex_);
    ++failures_;
    // If save 5 succeeded and save 4 fails afterwards, 4 > 5 is false: the failure is counted, but
    // newestFailed_ stays false.
    if (save > newest_) {
        newest_ = save;
        newestFailed_ = true;
    }
    const bool tell = !told_;
    told_ = true;
    return tell;
}

void SaveOutcomes::Succeeded(std::uint64_t save)
{
    const std::lock_guard lock(mutex_);
    if (save > newest_) {
        newest_ = save;
        newestFailed_ = false;
    }
    // An older save's success clears this too, so the next failure is told again.
    told_ = false;
}

int SaveOutcomes::failures() const
{
    const std::lock_guard lock(mutex_);
    return failures_;
}

bool SaveOutcomes::newestFailed() const
{
    const std::lock_guard lock(mutex_);
    return newestFailed_;
}

std::string SaveOutcomes::Reason(const std::string& error)
{
    // Searches from the end: "a: b: c" gives "c", and a text without ": " is returned whole.
    const std::size_t colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

/*
 * Finds the first picture in a list that loads and passes it on with the failures before it. Start
 * runs Load on a detached thread, and the outcome returns through the dispatcher, also when no
 * thread could be started.
 */
#include "ads/house/PictureLoader.h"

#include "ads/house/AdsPicture.h"

#include <system_error>
#include <thread>
#include <utility>

namespace ZentikAds {

void PictureLoader::Start(std::vector<std::string> paths, engine::MainThreadDispatcher dispatcher, Done onDone)
{
    const auto deliver = [dispatcher](Done done, Outcome outcome) {
        dispatcher.Post([done = std::move(done), outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
    };
    try {
        // Copies, so that they are still here if the thread cannot start.
        std::thread([paths, deliver, onDone]() mutable { deliver(std::move(onDone), Load(paths)); }).detach();
    } catch (const std::system_error& error) {
        // Every path is reported with broken false, since none was read and the files may be good.
        Outcome none;
        for (const std::string& path : paths)
            none.failures.push_back({path, std::string("cannot start reading it: ") + error.what(), false});
        deliver(std::move(onDone), std::move(none));
    }
}

PictureLoader::Outcome PictureLoader::Load(const std::vector<std::string>& paths)
{
    Outcome outcome;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto picture = AdsPicture::Load(paths[i]);
        if (picture) {
            outcome.loaded = i;
            outcome.image = std::move(picture).Value();
            return outcome;
        }
        // Unavailable alone leaves broken false; another kind of error marks the file as bad.
        outcome.failures.push_back({paths[i], picture.ErrorText(), picture.ErrorKind() != io::Error::Kind::Unavailable});
    }
    return outcome;
}

} // namespace ZentikAds

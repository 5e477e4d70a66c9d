#pragma once

#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZentikAds {

// Reads and decodes house-advert pictures off the frame thread (see AdsPicture::Load),
// so that a large one costs no frame.
class PictureLoader {
public:
    struct Failure {
        std::string path;
        std::string why;
        // The file is bad (else it could not be read just now: out of descriptors...).
        bool broken = true;
    };
    struct Outcome {
        // The first picture that loaded, by its place among the paths, and its texture.
        std::optional<std::size_t> loaded;
        std::shared_ptr<const engine::Texture> image;
        // The pictures tried before it, or all of them, that did not load.
        std::vector<Failure> failures;
    };
    using Done = std::function<void(Outcome)>;

    // Tries the files in order, up to the first that loads, on a thread of its own,
    // and hands the outcome to onDone on the frame thread. The thread touches its
    // own copy of the paths and the files, nothing else.
    static void Start(std::vector<std::string> paths, engine::MainThreadDispatcher dispatcher, Done onDone);
    // The same on this thread.
    static Outcome Load(const std::vector<std::string>& paths);
};

} // namespace ZentikAds

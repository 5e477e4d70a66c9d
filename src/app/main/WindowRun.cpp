#include "app/main/WindowRun.h"

#include "app/drivers/WindowAutoplay.h"
#include "app/main/GameSession.h"
#include "app/main/HeadlessRun.h"
#include "content/art/GameArt.h"
#include "content/art/GameSounds.h"
#include "content/art/TilePalette.h"
#include "screens/FullScreenKeys.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/TtfLibrary.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/render/ScreenCapture.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr const char* widthKey = "windowWidth";
constexpr const char* heightKey = "windowHeight";
constexpr int largestWindow = 8192;
// The frame rate the window aims at; a frame that comes early waits for its turn.
constexpr double framesPerSecond = 60;

std::string DataFolder(const CommandLine& options)
{
    return options.dataDir.empty() ? engine::DefaultDataFolder("Ombrel") : options.dataDir;
}

// The window size and full screen the player left the game with, read before the
// engine exists; no size stored gives 0 × 0, for a window fitted to the display.
engine::SdlBackendOptions RememberedWindow(const CommandLine& options)
{
    engine::SdlBackendOptions window;
    engine::PreferenceStore prefs((std::filesystem::path(DataFolder(options)) / "prefs.json").string());
    const int width = prefs.GetInt(widthKey, 0);
    const int height = prefs.GetInt(heightKey, 0);
    const bool stored = width > 0 && height > 0;
    window.windowWidth = stored ? std::clamp(width, engine::SdlBackend::minimumWindowWidth, largestWindow) : 0;
    window.windowHeight = stored ? std::clamp(height, engine::SdlBackend::minimumWindowHeight, largestWindow) : 0;
    window.fullScreen = prefs.GetInt(FullScreenKeys::fullScreenKey, 0) != 0;
    return window;
}

// Milliseconds since the process started, from the kernel's start time (in clock
// ticks, so up to one tick over); none when /proc cannot tell.
std::optional<double> MillisecondsSinceProcessStart()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // The start time is field 22 of the line; the state (field 3) comes first here.
    for (int i = 3; i < 22 && fields >> field;)
        ++i;
    unsigned long long startTicks = 0;
    timespec now{};
    if (!(fields >> startTicks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return (nowSeconds - static_cast<double>(startTicks) / ticksPerSecond) * 1000;
}

// Milliseconds since the launcher's clock read START, nanoseconds since the epoch
// (as `date +%s%N` prints them just before the exec); exact where /proc is not.
std::optional<double> MillisecondsSince(const char* start)
{
    char* end = nullptr;
    const unsigned long long startNs = std::strtoull(start, &end, 10);
    timespec now{};
    if (end == start || *end != '\0' || clock_gettime(CLOCK_REALTIME, &now) != 0)
        return std::nullopt;
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    return (nowNs - static_cast<double>(startNs)) / 1e6;
}

// With OMBREL_REPORT_FIRST_FRAME set, says how long a picture took to show: "NAME N",
// and, when cpuName is given, the CPU time all threads spent until then: "CPU_NAME N".
// The value 1 counts from the process's start as the kernel has it; a clock reading
// in nanoseconds since the epoch (`date +%s%N`) counts from that moment.
void ReportFirstFrame(const char* name, std::ostream& err, const char* cpuName = nullptr)
{
    const char* wanted = std::getenv("OMBREL_REPORT_FIRST_FRAME");
    if (!wanted || !*wanted || std::string(wanted) == "0")
        return;
    const bool fromProcessStart = std::string(wanted) == "1";
    if (const auto milliseconds = fromProcessStart ? MillisecondsSinceProcessStart() : MillisecondsSince(wanted))
        err << name << " " << std::fixed << std::setprecision(1) << *milliseconds << std::defaultfloat << std::endl;
    else
        err << name << " unknown (" << (fromProcessStart ? "no /proc/self/stat" : "OMBREL_REPORT_FIRST_FRAME is not a time")
            << ")" << std::endl;
    rusage usage{};
    if (cpuName && getrusage(RUSAGE_SELF, &usage) == 0) {
        const auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
        };
        err << cpuName << " " << static_cast<long>(ms(usage.ru_utime) + ms(usage.ru_stime) + 0.5) << std::endl;
    }
}

// Fills the new window with the game's background at once, so that it never shows
// black or stale pixels while the play screen is built.
void ShowBackground(engine::SdlBackend& backend, std::ostream& err)
{
    engine::DrawList background;
    background.screenWidth = backend.screenWidth();
    background.screenHeight = backend.screenHeight();
    background.clearColor = content::backgroundColor;
    backend.Present(background);
    ReportFirstFrame("first-frame-ms", err);
}

// Set once SIGTERM or SIGINT has come.
std::atomic<bool> quitSignalled{false};

// SIGTERM and SIGINT end the game as closing the window does (it is saved on the
// way out). They are taken by a thread of their own, not by a handler: the frame
// loop sleeps in SDL's wait for window events, which a handler cannot end, as SDL
// goes on waiting after an interrupted wait. Called before any other thread starts,
// so that every thread leaves the two signals to this one.
void WatchQuitSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0)
        return; // SDL's own handling stays
    std::thread([signals] {
        for (;;) {
            int received = 0;
            if (sigwait(&signals, &received) != 0)
                continue;
            quitSignalled = true;
            // Wakes the sleeping frame loop; before SDL has started, the flag is enough.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }).detach();
}

// Start-up helpers yield to the frame thread: a core is theirs only while the first
// picture's wait and the screen's build leave it idle. Niced rather than
// idle-scheduled, so that a frame thread waiting for a picture of theirs still sees
// it finished.
void YieldToTheFrameThread() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19); }

void MakeArt()
{
    YieldToTheFrameThread();
    try {
        // Every picture, so that the screens find them decoded.
        for (const std::string& name : content::GameArt::Pack().Names())
            content::GameArt::Sprite(name);
    } catch (const std::exception&) {
        // Out of memory at worst: the screen's builder makes them again and reports it.
    }
}

// The sounds are made from their notes, beside the pictures.
void MakeSounds()
{
    YieldToTheFrameThread();
    try {
        content::StartClickSound();
        content::EndClickSound();
        content::AddScoreSound();
        content::IncorrectSound();
    } catch (const std::exception&) {
        // As above.
    }
}

}

// Keeps the heap small: one arena for every thread, so that what the start-up's
// painting threads free serves the frame thread too, and pictures of 64 KB and more
// in mappings of their own, handed back as soon as they are freed.
void KeepHeapSmall()
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

int RunWindowed(const CommandLine& options, std::ostream& err)
{
    KeepHeapSmall();
    WatchQuitSignals();
    try {
        engine::SdlBackendOptions window = RememberedWindow(options);
        window.needsDisplay = true;
        engine::SdlBackend backend(window);
        // The pictures, the sounds and the font library are made ready on threads of
        // their own while the window shows its first picture, which mostly waits for
        // the X server; the screen's builder finds them ready (or waits for them).
        // Not sooner: beside SDL's start they slowed it more than they gained.
        std::jthread artMaker(MakeArt);
        std::jthread soundMaker(MakeSounds);
        std::jthread fontLoader([] { engine::TtfLibrary::System().Get(); });
        ShowBackground(backend, err);
        // With --autoplay the computer plays in view, from the play screen unless another
        // is named, until the game is over or the player leaves the game's screen.
        CommandLine run = options;
        if (run.autoplay && run.scene.empty())
            run.scene = "PlayScene";
        std::optional<WindowAutoplay> autoplay;
        if (run.autoplay)
            autoplay.emplace(backend, options.seed.value_or(1));
        GameSession session(autoplay ? autoplay->backend() : backend, run);
        bool autoplaying = run.autoplay;
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / framesPerSecond));
        auto due = Clock::now();
        bool shown = false;
        double last = backend.RealTime();
        while (!session.engine().quitRequested() && !quitSignalled &&
            (!options.frames || session.frames() < *options.frames)) {
            const long drawnBefore = backend.drawnFrames();
            const double now = backend.RealTime();
            if (autoplaying)
                autoplaying = autoplay->Advance();
            session.Step(now - last);
            last = now;
            if (!shown) {
                shown = true;
                ReportFirstFrame("first-game-frame-ms", err, "first-game-frame-cpu-ms");
                // Made once the game shows: the window needs it only once it is seen.
                backend.SetWindowIcon(*content::GameArt::Sprite("appIcon")->texture);
            }
            // A frame that showed something new is followed by the next, so that a
            // motion nobody announced still plays to its end. Otherwise the engine says
            // when it next has work; until then the game sleeps, woken at once by input,
            // a window change or a worker's post, and its clocks then move on by the rest.
            // A run asked for a number of frames plays them at the frame pace, still or not,
            // and so does the computer's play.
            const bool drew = backend.drawnFrames() != drawnBefore;
            const double workAt = drew || options.frames || autoplaying ? now : session.engine().NextWorkTime();
            if (workAt > backend.RealTime()) {
                const double restStart = backend.RealTime();
                backend.WaitUntil(workAt);
                const double rested = backend.RealTime() - restStart;
                session.engine().Rest(rested);
                last += rested;
                due = Clock::now();
                continue;
            }
            // Unchanged frames are not presented, so nothing else waits: sleep until the
            // next frame is due (after a slow frame, count again from now).
            due += period;
            const auto current = Clock::now();
            if (due < current)
                due = current;
            else
                std::this_thread::sleep_until(due);
        }
        if (!options.screenshotFile.empty()) {
            engine::ScreenCapture::CaptureScreenshot(options.screenshotFile);
            session.Step(1 / framesPerSecond);
        }
        session.Leave();
        // Kept in window units, as the window reports them, so it never drifts.
        engine::PlayerPrefs::SetInt(widthKey, backend.windowWidth());
        engine::PlayerPrefs::SetInt(heightKey, backend.windowHeight());
        if (session.LastSaveFailed()) {
            err << "ombrel: the game could not be saved when it ended (see the error lines above)\n";
            return 1;
        }
        return 0;
    } catch (const engine::NoDisplayError& e) {
        err << "ombrel: no display to open a window on (" << e.what()
            << ")\n"
               "Is DISPLAY or WAYLAND_DISPLAY set? Run 'ombrel --headless' to play without a window.\n";
        return 2;
    } catch (const std::exception& e) {
        err << "ombrel: " << e.what() << "\n";
        return 1;
    }
}

void ShowStartMessage(const std::string& text)
{
    // A message box needs no SDL_Init; without a display it fails and says nothing.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ombrel", text.c_str(), nullptr);
}

int RunHeadlessWithPictures(const CommandLine& options, std::ostream& out, std::ostream& err)
{
    KeepHeapSmall();
    // Without a display SDL still draws into an offscreen window with its software renderer.
    if (!SDL_getenv("SDL_VIDEODRIVER") || !*SDL_getenv("SDL_VIDEODRIVER"))
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    if (!SDL_getenv("SDL_AUDIODRIVER"))
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        // The window the player left, as a windowed run opens; 540 x 960 when none is stored.
        engine::SdlBackendOptions window;
        if (const engine::SdlBackendOptions remembered = RememberedWindow(options); remembered.windowWidth > 0) {
            window.windowWidth = remembered.windowWidth;
            window.windowHeight = remembered.windowHeight;
        }
        window.vsync = false;
        engine::SdlBackend renderer(window);
        return RunHeadless(options, out, err, &renderer);
    } catch (const std::exception& e) {
        err << "ombrel: cannot draw offscreen for the screenshot: " << e.what() << "\n";
        return 1;
    }
}

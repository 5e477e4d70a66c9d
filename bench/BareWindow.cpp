// The floor under the game's first frame: a bare SDL window of the returning
// player's size, opened as the game opens its own (software renderer, frames
// straight to the window, no compose table), cleared once and presented. Prints
// "bare-window-ms N": milliseconds from the launcher's clock reading in
// OMBREL_REPORT_FIRST_FRAME (nanoseconds since 1970, `date +%s%N`) to the picture.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main()
{
    const char* start = std::getenv("OMBREL_REPORT_FIRST_FRAME");
    if (!start) {
        std::fprintf(stderr, "set OMBREL_REPORT_FIRST_FRAME to $(date +%%s%%N)\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
        SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x17, 0x1A, 0x2C, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double ms =
        (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - std::strtod(start, nullptr)) / 1e6;
    std::printf("bare-window-ms %.1f\n", ms);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

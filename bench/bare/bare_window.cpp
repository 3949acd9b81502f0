// The yardstick for the game's window: a bare SDL2 window of the same size and renderer that
// only clears and presents, paced to 60 images a second like the game's loop. Prints the CPU
// time its drawn frames took and its resident memory, in the same words as the game's
// `--measure N` so the two can be set side by side (tools/measure-window.sh), and a line after its
// first image like the game's `--frames N` (tools/measure-launch.sh).
#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Resident memory now and at its peak, in megabytes, from /proc.
void residentMb(double& now, double& peak) {
    now = peak = 0;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) now = kb / 1024;
        else if (key == "VmHWM:" && status >> kb) peak = kb / 1024;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    int width = 540, height = 810;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    const auto step = std::chrono::microseconds(16667);
    double cpu0 = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 242, 242, 242, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (i == 0) {
            // What tools/measure-launch.sh waits for, as it waits for the game's own line.
            std::printf("first-frame\n");
            std::fflush(stdout);
        }
        next += step;
        std::this_thread::sleep_until(next);
    }
    double cpu = cpuSeconds() - cpu0, rss = 0, peak = 0;
    residentMb(rss, peak);
    std::printf("renderer %s\nmeasured-frames %d\ncpu-seconds %.3f\nrss-mb %.1f\npeak-rss-mb %.1f\n", info.name, frames, cpu, rss,
                peak);
#ifdef __GLIBC__
    struct mallinfo2 mi = mallinfo2();
    std::printf("heap-in-use-mb %.1f\nheap-free-mb %.1f\nmmapped-mb %.1f\n", mi.uordblks / 1048576.0, mi.fordblks / 1048576.0,
                mi.hblkhd / 1048576.0);
#endif
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

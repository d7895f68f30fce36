// The floor for the busy-screen frame: the least a program can do to draw the same pictures. It reads
// quads ("x y width height picture" per line), makes one texture with alpha per picture (pictures
// named alike share it, as they share their texture in the game), of its first quad's size, and draws them
// all as textured, blended quads into a 1024 x 768 offscreen framebuffer through SDL2 and OpenGL 2.1,
// nothing else; then `extra` more 16 x 16 quads (the particles and glyphs of the engine's frame).
// Prints the median time per frame, each frame waited for with glFinish, and its peak resident set.
// With `shown-seconds` the frames are instead drawn straight into a shown 1024 x 768 window for that
// long, 60 a second (each presented, then the rest of the period slept away, as a game paces a still
// screen without skipping frames), and it prints the process's CPU seconds per wall second, the end of
// its first present and its peak resident set. Shown so for one frame (a tiny `shown-seconds`), its
// start-up and memory are the floor of the game's on the same GL and display, whose window is shown
// and presented too.
//
//   bench_floor quads-file frames extra [shown-seconds]

#include <SDL.h>
#include <sys/resource.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

static double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

static long long microsecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static void printPeak()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            std::printf("peak_kib %ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
}

struct Quad
{
    float x, y, w, h;
    unsigned long long picture;
    GLuint texture;
};

static GLuint makeTexture(int w, int h)
{
    std::vector<unsigned> pixels(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0x80FFFFFFu ^ unsigned(i * 2654435761u & 0x7F7F7Fu);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: bench_floor quads-file frames extra\n");
        return 2;
    }
    const long frames = std::max(1L, std::strtol(argv[2], nullptr, 10));
    const long extra = std::max(0L, std::strtol(argv[3], nullptr, 10));
    const double shownSeconds = argc > 4 ? std::strtod(argv[4], nullptr) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = shownSeconds > 0.0
                             ? SDL_CreateWindow("floor", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN)
                             : SDL_CreateWindow("floor", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError()), 1;

    GLuint target = 0, framebuffer = 0;
    if (shownSeconds <= 0.0)
    {
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 768, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    }
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 1024, 768, 0, -1, 1);

    std::map<unsigned long long, GLuint> textures;
    std::vector<Quad> quads;
    std::ifstream in(argv[1]);
    Quad q{};
    auto add = [&](Quad quad) {
        auto found = textures.find(quad.picture);
        if (found == textures.end())
            found = textures.emplace(quad.picture, makeTexture(std::max(1, int(quad.w)), std::max(1, int(quad.h)))).first;
        quad.texture = found->second;
        quads.push_back(quad);
    };
    while (in >> q.x >> q.y >> q.w >> q.h >> q.picture)
        add(q);
    // The small quads share one texture, as the particles of one system and the glyphs of one font do.
    for (long i = 0; i < extra; ++i)
        add(Quad{float(i * 37 % 1008), float(i * 53 % 752), 16, 16, 0, 0});

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto draw = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Quad& quad : quads)
        {
            glBindTexture(GL_TEXTURE_2D, quad.texture);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0), glVertex2f(quad.x, quad.y);
            glTexCoord2f(1, 0), glVertex2f(quad.x + quad.w, quad.y);
            glTexCoord2f(1, 1), glVertex2f(quad.x + quad.w, quad.y + quad.h);
            glTexCoord2f(0, 1), glVertex2f(quad.x, quad.y + quad.h);
            glEnd();
        }
    };

    if (shownSeconds > 0.0)
    {
        // Shown and paced: every frame drawn into the window and presented, 60 a second.
        SDL_GL_SetSwapInterval(0);
        const auto period = std::chrono::microseconds(16667);
        const double cpuBefore = processCpuSeconds();
        const auto began = std::chrono::steady_clock::now();
        auto boundary = began;
        long shown = 0;
        while (std::chrono::steady_clock::now() - began < std::chrono::duration<double>(shownSeconds))
        {
            draw();
            SDL_GL_SwapWindow(window);
            if (shown == 0)
            {
                glFinish();
                std::printf("first_frame_us %lld\n", microsecondsNow());
            }
            ++shown;
            boundary += period;
            std::this_thread::sleep_until(boundary);
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("quads %zu\nshown_frames %ld\ncpu_per_wall %.4f\n", quads.size(), shown,
                    (processCpuSeconds() - cpuBefore) / wall);
        printPeak();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }

    std::vector<double> times;
    for (long frame = 0; frame < frames; ++frame)
    {
        const auto start = std::chrono::steady_clock::now();
        draw();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("quads %zu\nframe_ms %.4f\n", quads.size(), times[times.size() / 2]);
    printPeak();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#include "platform/sdl/renderer_choice.hpp"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
// A probe that hangs (a driver waiting on a broken device) must not hold up the start.
constexpr int kProbeTimeoutMs = 3000;

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return false;
    }
    const std::string_view v(value);
    return v != "0" && v != "false";
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// A node through which a GPU draws: a DRI render node, or NVIDIA's own driver.
bool HasGpuNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

// In the child: open a hidden GL window and write the GL renderer's name to fd.
[[noreturn]] void ProbeChild(int fd) {
    std::string name;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context != nullptr) {
            using GetString = const unsigned char* (*)(unsigned);
            const auto getString =
                reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
            if (text != nullptr) {
                name = reinterpret_cast<const char*>(text);
            }
        }
    }
    std::size_t done = 0;
    while (done < name.size()) {
        const ssize_t n = write(fd, name.data() + done, name.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // No exit handlers, no SDL shutdown: they belong to the parent's state.
    _exit(0);
}

// The GL renderer's name as a child process sees it; empty when there is no GL.
std::string ProbeGlRenderer() {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        ProbeChild(fds[1]);
    }
    close(fds[1]);
    std::string name;
    std::array<char, 256> buffer{};
    pollfd readable{fds[0], POLLIN, 0};
    while (poll(&readable, 1, kProbeTimeoutMs) == 1) {
        const ssize_t n = read(fds[0], buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        name.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(fds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return name;
}

}  // namespace

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast"}) {
        if (glRenderer.find(soft) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

RendererDecision DecideRenderer(RendererChoice asked) {
    if (asked == RendererChoice::Gl) {
        return {true, "asked for with --renderer gl"};
    }
    if (asked == RendererChoice::Software) {
        return {false, "asked for with --renderer software"};
    }
    if (EnvSet("LIBGL_ALWAYS_SOFTWARE")) {
        return {false, "LIBGL_ALWAYS_SOFTWARE is set, so GL would be drawn on the processor"};
    }
    if (const auto gallium = Env("GALLIUM_DRIVER"); IsSoftwareGlRenderer(gallium)) {
        return {false, "GALLIUM_DRIVER is " + std::string(gallium) + ", a software GL"};
    }
    if (!HasGpuNode()) {
        return {false, "no GPU device (no /dev/dri render node), so GL would be software"};
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A second window of the same process: the probe's child would share our display
        // connection. The node alone says a GPU is there.
        return {true, "a GPU render node is present"};
    }
    const std::string name = ProbeGlRenderer();
    if (name.empty()) {
        return {false, "GL could not be opened"};
    }
    if (IsSoftwareGlRenderer(name)) {
        return {false, "the only GL is a software one (" + name + ")"};
    }
    return {true, "hardware GL (" + name + ")"};
}

}  // namespace platform

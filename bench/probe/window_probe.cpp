// Launches a program under the current X display and measures, from outside, the time from
// launch to its first drawn frame: a top-level window of its own is mapped and its pixels are
// no longer one flat colour. Then it reads the program's resident memory and, if asked, the
// clock ticks it spends while nobody touches it. Any X program is measured the same way, so
// the game and another program launched beside it are compared on equal terms.
//
//   window_probe [--settle S] [--idle S] [--every S] [--timeout S] -- PROGRAM [ARGS...]
//
// Prints one line: "first_frame_ms=N first_paint_ms=N rss_kb=N idle_ticks=N" (idle_ticks only
// with --idle). The first paint is when the window is first seen in a colour of its own: one
// flat colour other than the empty screen's (a window background the server painted as it
// mapped the window counts), or any change from how it was first seen; the first frame, when
// its pixels are more than one colour.
// With --every, the ticks of each stretch of that many seconds follow as "ticks=a,b,...".
// Built by bench/window_startup.sh (c++ window_probe.cpp -lX11).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The pid a window says it belongs to (_NET_WM_PID), or 0.
long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            pid = *reinterpret_cast<const long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// Ignored while grabbing: a window can vanish between the query and the read.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Reads a window's pixels through shared memory, so a poll every millisecond costs the X
// server (which the measured program shares) a copy and no socket traffic.
class Grabber {
  public:
    explicit Grabber(Display* display) : display_(display) {}
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;
    ~Grabber() { Release(); }

    // What a mapped window shows now: a hash of its pixels, and whether they are more than
    // one colour.
    struct Look {
        bool seen = false;
        std::uint64_t hash = 0;
        bool varied = false;
        unsigned long first = 0;  // the first pixel's colour bits
    };
    Look Grab(Window window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.width < 2 || attributes.height < 2) {
            return {};
        }
        XImage* image = Image(attributes);
        if (image == nullptr || XShmGetImage(display_, window, image, 0, 0, AllPlanes) == 0) {
            return {};
        }
        Look look;
        look.seen = true;
        look.first =
            XGetPixel(image, 0, 0) & (image->red_mask | image->green_mask | image->blue_mask);
        if (image->bits_per_pixel != 32) {
            look.varied = Varied(image);
            look.hash = look.varied ? 1 : XGetPixel(image, 0, 0) + 2;
            return look;
        }
        // Only the colour bits: the fourth byte of a 24-bit visual is undefined.
        const std::uint32_t mask =
            static_cast<std::uint32_t>(image->red_mask | image->green_mask | image->blue_mask);
        const auto* row = reinterpret_cast<const unsigned char*>(image->data);
        std::uint32_t firstPixel = 0;
        std::memcpy(&firstPixel, row, sizeof firstPixel);
        firstPixel &= mask;
        std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the colour bits
        for (int y = 0; y < image->height; ++y, row += image->bytes_per_line) {
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
            for (int x = 0; x < image->width; ++x) {
                const std::uint32_t pixel = pixels[x] & mask;
                look.varied = look.varied || pixel != firstPixel;
                hash = (hash ^ pixel) * 1099511628211ull;
            }
        }
        look.hash = hash;
        return look;
    }

  private:
    static bool Varied(XImage* image) {
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                if (XGetPixel(image, x, y) != first) {
                    return true;
                }
            }
        }
        return false;
    }

    XImage* Image(const XWindowAttributes& attributes) {
        if (image_ != nullptr && image_->width == attributes.width &&
            image_->height == attributes.height && depth_ == attributes.depth) {
            return image_;
        }
        Release();
        image_ =
            XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &shm_, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
        if (image_ == nullptr) {
            return nullptr;
        }
        shm_.shmid = shmget(IPC_PRIVATE,
                            static_cast<std::size_t>(image_->bytes_per_line) *
                                static_cast<std::size_t>(image_->height),
                            IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        // Gone once both sides detach, whatever happens to this process.
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        depth_ = attributes.depth;
        return image_;
    }

    void Release() {
        if (image_ == nullptr) {
            return;
        }
        XShmDetach(display_, &shm_);
        XSync(display_, False);
        shmdt(shm_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }

    Display* display_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    int depth_ = 0;
};

long ReadRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// utime + stime of the process, in clock ticks.
long ReadTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Fields after the name start at 3 (state); utime is 14, stime 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) {
            utime = std::strtol(field.c_str(), nullptr, 10);
        } else if (n == 15) {
            stime = std::strtol(field.c_str(), nullptr, 10);
        }
    }
    return utime + stime;
}

void Sleep(double seconds) {
    if (seconds > 0.0) {
        usleep(static_cast<useconds_t>(seconds * 1e6));
    }
}

}  // namespace

int main(int argc, char** argv) {
    double settle = 0.5;
    double idle = 0.0;
    double every = 0.0;
    double timeout = 20.0;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc) {
            break;
        }
        if (arg == "--settle") {
            settle = std::atof(argv[++first]);
        } else if (arg == "--idle") {
            idle = std::atof(argv[++first]);
        } else if (arg == "--every") {
            every = std::atof(argv[++first]);
        } else if (arg == "--timeout") {
            timeout = std::atof(argv[++first]);
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: window_probe [--settle S] [--idle S] [--every S] [--timeout S] -- "
                     "PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    if (XShmQueryExtension(display) == 0) {
        std::fprintf(stderr, "window_probe: the X server has no MIT-SHM\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Told of every top-level window mapped from now on (no window manager reparents them).
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    auto grabber = std::make_unique<Grabber>(display);
    // The empty screen's colour (a corner of the root window, where no window stands): a
    // window first seen in it is not painted yet.
    unsigned long emptyScreen = 0;
    if (XImage* corner = XGetImage(display, root, 0, 0, 1, 1, AllPlanes, ZPixmap)) {
        emptyScreen =
            XGetPixel(corner, 0, 0) & (corner->red_mask | corner->green_mask | corner->blue_mask);
        XDestroyImage(corner);
    }

    const Clock::time_point start = Clock::now();
    if (std::getenv("WINDOW_PROBE_T0") != nullptr) {
        std::fprintf(stderr, "launch at %.1f ms\n",
                     std::chrono::duration<double, std::milli>(start.time_since_epoch()).count());
    }
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror("window_probe: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("window_probe: fork");
        return 2;
    }

    double firstFrameMs = -1.0;
    double firstPaintMs = -1.0;
    std::vector<Window> mapped;
    // Each window's look when first seen: it has been painted once its pixels change.
    std::map<Window, std::uint64_t> firstLook;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (firstFrameMs < 0.0 && Ms(start, Clock::now()) < timeout * 1000.0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                // Another program's window says so, where it sets the pid property.
                const long owner = WindowPid(display, event.xmap.window, pidAtom);
                if (owner == 0 || owner == pid) {
                    mapped.push_back(event.xmap.window);
                }
            }
        }
        for (const Window window : mapped) {
            const Grabber::Look look = grabber->Grab(window);
            if (!look.seen) {
                continue;
            }
            const double now = Ms(start, Clock::now());
            const auto [first, isNew] = firstLook.emplace(window, look.hash);
            const bool ownColour = isNew && look.first != emptyScreen;
            if (firstPaintMs < 0.0 &&
                (look.varied || ownColour || (!isNew && first->second != look.hash))) {
                firstPaintMs = now;
            }
            if (look.varied) {
                firstFrameMs = now;
                break;
            }
        }
        if (firstFrameMs >= 0.0) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "window_probe: %s ended before drawing\n", argv[first]);
            return 1;
        }
        // Until a window is mapped only its event wakes the probe; then a fast poll.
        poll(&connection, 1, mapped.empty() ? 5 : 1);
    }

    grabber.reset();  // before the display closes
    long rss = -1;
    long idleTicks = -1;
    std::vector<long> stretches;
    if (firstFrameMs >= 0.0) {
        Sleep(settle);
        rss = ReadRssKb(pid);
        if (idle > 0.0) {
            const long ticks = ReadTicks(pid);
            if (every > 0.0) {
                long last = ticks;
                for (double done = 0.0; done + every <= idle + 1e-9; done += every) {
                    Sleep(every);
                    const long now = ReadTicks(pid);
                    stretches.push_back(now - last);
                    last = now;
                }
            } else {
                Sleep(idle);
            }
            idleTicks = ReadTicks(pid) - ticks;
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        usleep(10000);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(display);
    if (firstFrameMs < 0.0) {
        std::fprintf(stderr, "window_probe: no drawn window within %.0f s\n", timeout);
        return 1;
    }
    std::printf("first_frame_ms=%.1f first_paint_ms=%.1f rss_kb=%ld", firstFrameMs, firstPaintMs,
                rss);
    if (idle > 0.0) {
        std::printf(" idle_ticks=%ld", idleTicks);
    }
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        std::printf("%s%ld", i == 0 ? " ticks=" : ",", stretches[i]);
    }
    std::printf("\n");
    return 0;
}

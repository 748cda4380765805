#pragma once
// A private X server (Xvfb) for tests that need a screen of their own,
// optionally with a window manager (Debian's openbox) running on it, so
// that what the window manager does to the program's window cannot disturb
// the other tests. While it runs, DISPLAY names it in this process and in
// the programs it starts.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

class PrivateScreen {
  public:
    // How long the server and the window manager may take to come up.
    static constexpr int kStartMilliseconds = 20000;

    // Starts Xvfb with one 1280x1024 screen and, when asked, openbox on it.
    // Started() tells whether everything came up.
    explicit PrivateScreen(bool withWindowManager) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const std::string number = ReadLine(fds[0]);
        close(fds[0]);
        if (server < 0 || number.empty()) return;
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        if (withWindowManager) {
            windowManager = fork();
            if (windowManager == 0) {
                execlp("openbox", "openbox", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (windowManager < 0 || !WaitForWindowManager()) return;
        }
        started = true;
    }

    ~PrivateScreen() {
        for (pid_t pid : {windowManager, server}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Started() const { return started; }
    const std::string& Name() const { return name; }

  private:
    // The display number Xvfb writes once it accepts connections.
    static std::string ReadLine(int fd) {
        std::string line;
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return std::string();
    }

    // openbox announces itself on the root window once it manages windows.
    bool WaitForWindowManager() {
        ::Display* d = XOpenDisplay(name.c_str());
        if (d == nullptr) return false;
        Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        bool found = false;
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
        while (!found && std::chrono::steady_clock::now() < deadline) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &data) == Success &&
                data != nullptr) {
                found = count == 1;
                XFree(data);
            }
            if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        XCloseDisplay(d);
        return found;
    }

    pid_t server = -1;
    pid_t windowManager = -1;
    std::string name;
    bool started = false;
};

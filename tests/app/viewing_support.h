#pragma once
// For the end-to-end tests of the viewing features: their time bounds, a
// private copy of the data folder as the program's working folder, and its
// console log read as the program writes it, line by line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/polling.h"

// Generous bounds: a sanitizer build on a loaded machine is slow.
constexpr double kStartSeconds = 30.0;
constexpr double kWaitSeconds = 30.0;
constexpr double kExitSeconds = 20.0;
// Frames to let pass after an input, so that at least one whole frame has
// seen it.
constexpr size_t kSettleFrames = 3;

// The program's window title.
constexpr char kTitle[] = "Z_Uzovar3A";

// A copy of the data folder, removed when the test ends.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::string& dataDir) {
        std::string pattern = testing::TempDir() + "uz_viewing_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        root = pattern;
        std::error_code ignored;
        std::filesystem::copy(dataDir, root, std::filesystem::copy_options::recursive, ignored);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    const std::string& Path() const { return root; }

  private:
    std::string root;
};

// The program's console.txt, read again on every look.
class ConsoleLog {
  public:
    explicit ConsoleLog(const std::string& folder) : path(folder + "/console.txt") {}

    // Every complete line written so far.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written
            lines.push_back(line);
        }
        return lines;
    }

    // The lines that start with `prefix`.
    std::vector<std::string> LinesStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }

    // Waits up to `seconds` for at least `count` lines starting with
    // `prefix`; true when they came.
    bool WaitForCount(const std::string& prefix, size_t count, double seconds) const {
        return WaitUntil([&] { return LinesStarting(prefix).size() >= count; }, seconds);
    }

    // Waits for `more` further lines starting with `prefix` beyond those
    // there now. With a line printed every frame this waits for frames.
    bool WaitForMore(const std::string& prefix, size_t more, double seconds) const {
        return WaitForCount(prefix, LinesStarting(prefix).size() + more, seconds);
    }

    // The last line starting with `prefix`, empty when there is none.
    std::string Last(const std::string& prefix) const {
        std::vector<std::string> found = LinesStarting(prefix);
        return found.empty() ? std::string() : found.back();
    }

  private:
    std::string path;
};

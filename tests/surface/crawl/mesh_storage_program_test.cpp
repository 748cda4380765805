// The real program makes no mesh storage before main: answering --help or
// --version, or starting plainly with no display to open its window on,
// takes little memory, under an address-space limit far below what the
// mesh storage and its tables need.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/harness/file_text.h"
#include "tests/harness/test_folder.h"

namespace {

// The address space the child may take: the program and its libraries
// answer --help in about 27 MB; the default mesh storage alone is 35 MB.
constexpr rlim_t kAddressSpaceLimit = 64u << 20;
// The most resident memory each run may take (about 10 to 12 MB without
// the mesh storage, 44 to 46 MB with it).
constexpr long kMaxResidentKilobytes = 15 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Outcome {
    int exitCode = -1;
    long residentKilobytes = 0;  // the child's peak
    std::string output;
};

// Runs the program in `folder` with `argument` (none when null) and no
// display under the address-space limit, its standard output and error into
// `outputPath`.
Outcome RunLimited(const char* argument, const std::string& folder, const std::string& outputPath) {
    Outcome outcome;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit = {kAddressSpaceLimit, kAddressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        if (chdir(folder.c_str()) != 0) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(UZ_PROGRAM, UZ_PROGRAM, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    }
    outcome.residentKilobytes = usage.ru_maxrss;
    outcome.output = FileText(outputPath);
    return outcome;
}

}  // namespace

TEST(MeshStorageProgram, StartsAndAnswersItsOptionsWithoutTheMeshStorage) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer reserves address space far beyond the limit";
    TestFolder folder;
    const struct {
        const char* argument;
        int exitCode;
        const char* outputHolds;
    } cases[] = {
        {"--help", 0, "Usage: "},
        {"--version", 0, "uzovar "},
        // A plain start, as far as the window: the world (and its storage)
        // would come after it.
        {nullptr, 1, "Failed to create display object"},
    };
    for (const auto& c : cases) {
        const std::string what = c.argument != nullptr ? c.argument : "plain start";
        const Outcome run = RunLimited(c.argument, folder.Path(""), folder.Path("out.txt"));
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.output;
        EXPECT_NE(run.output.find(c.outputHolds), std::string::npos) << what << ": " << run.output;
        EXPECT_EQ(run.output.find("SurfMeshCapacity"), std::string::npos) << run.output;
        EXPECT_LT(run.residentKilobytes, kMaxResidentKilobytes) << what;
    }
}

// The real program makes no mesh storage before main: answering --help
// takes little memory, under an address-space limit far below what the
// mesh storage and its tables need.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/harness/file_text.h"
#include "tests/harness/test_folder.h"

namespace {

// The address space the child may take: the program and its libraries
// answer --help in about 27 MB; the default mesh storage alone is 35 MB.
constexpr rlim_t kAddressSpaceLimit = 64u << 20;
// The most resident memory answering --help may take (about 10 MB without
// the mesh storage, 44 MB with it).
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

// Runs the program with `argument` under the address-space limit, its
// standard output and error into `outputPath`.
Outcome RunLimited(const char* argument, const std::string& outputPath) {
    Outcome outcome;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit = {kAddressSpaceLimit, kAddressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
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

TEST(MeshStorageProgram, HelpAndVersionAreAnsweredWithoutTheMeshStorage) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer reserves address space far beyond the limit";
    TestFolder folder;
    const struct {
        const char* argument;
        const char* outputStart;
    } cases[] = {{"--help", "Usage: "}, {"--version", "uzovar "}};
    for (const auto& c : cases) {
        const Outcome run = RunLimited(c.argument, folder.Path("out.txt"));
        EXPECT_EQ(run.exitCode, 0) << c.argument << ": " << run.output;
        EXPECT_EQ(run.output.rfind(c.outputStart, 0), 0u) << c.argument << ": " << run.output;
        EXPECT_EQ(run.output.find("SurfMeshCapacity"), std::string::npos) << run.output;
        EXPECT_LT(run.residentKilobytes, kMaxResidentKilobytes) << c.argument;
    }
}

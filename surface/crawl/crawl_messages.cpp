#include "surface/crawl/crawl_messages.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"

namespace {

constexpr int kLimitCount = static_cast<int>(CrawlLimit::Count);

struct LimitText {
    // The message as written, without its line break; the seed messages
    // start with the text that their closing line shows.
    const char* message;
    // The name the statistics line shows while the limit binds; null for a
    // message that only follows another one.
    const char* shortName;
};

const LimitText kLimitText[kLimitCount] = {
    {"ran out of verticies", "vertices"},
    {"ran out of triangles", "triangles"},
    {"error - we ran out of cubes", "cubes"},
    {"error occured during surface crawl", nullptr},
    {"CrawlSurface: no surface near a SurfObj; not crawled", "seed-walk"},
    {"CrawlSurface: a SurfObj is out of the lattice's range; not crawled", "lattice-range"},
    {"CrawlSurface: the seed walks of this frame are spent; a SurfObj is not crawled",
     "seed-walks"},
};

// Room for every short name, the spaces between and the terminating NUL.
constexpr int kBindingNamesSize = 64;

// Times each limit was reported in this frame.
int reported[kLimitCount];
// Frames in a row, up to the last one ended, in which each limit bound.
int boundFrames[kLimitCount];
// The short names of the limits that bound in the frame last ended.
char bindingNames[kBindingNamesSize];

// True when the report is to be printed: the frame's first of a limit that
// did not bind in the frame before.
bool Count(CrawlLimit limit) {
    const int i = static_cast<int>(limit);
    return reported[i]++ == 0 && boundFrames[i] == 0;
}

}  // namespace

void ReportCrawlLimit(CrawlLimit limit) {
    if (Count(limit)) Printf("%s\n", kLimitText[static_cast<int>(limit)].message);
}

void ReportSeedOutOfRange(float x, float y, float z) {
    if (Count(CrawlLimit::SeedOutOfRange)) {
        Printf("CrawlSurface: SurfObj at %f %f %f is out of the lattice's range; not crawled\n", x,
               y, z);
    }
}

void ReportSeedNoSurface(int walked) {
    if (Count(CrawlLimit::SeedNoSurface)) {
        Printf("CrawlSurface: no surface within %d cubes of a SurfObj; not crawled\n", walked);
    }
}

void ReportSeedWalksSpent(int budget) {
    if (Count(CrawlLimit::SeedWalksSpent)) {
        Printf(
            "CrawlSurface: the seed walks of this frame took %d cubes; the remaining SurfObjs "
            "that need a walk are not crawled\n",
            budget);
    }
}

void BeginCrawlReports() {
    for (int& n : reported) n = 0;
}

void EndCrawlReports() {
    bindingNames[0] = '\0';
    for (int i = 0; i < kLimitCount; ++i) {
        if (reported[i] > 0) {
            ++boundFrames[i];
            const char* name = kLimitText[i].shortName;
            if (name != nullptr) {
                const size_t used = std::strlen(bindingNames);
                std::snprintf(bindingNames + used, sizeof bindingNames - used, "%s%s",
                              used > 0 ? " " : "", name);
            }
        } else if (boundFrames[i] > 0) {
            Printf("%s: no longer, after %d frame%s\n", kLimitText[i].message, boundFrames[i],
                   boundFrames[i] == 1 ? "" : "s");
            boundFrames[i] = 0;
        }
    }
}

void ResetCrawlReports() {
    for (int i = 0; i < kLimitCount; ++i) reported[i] = boundFrames[i] = 0;
    bindingNames[0] = '\0';
}

const char* BindingCrawlLimits() {
    return bindingNames;
}

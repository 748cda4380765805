#include "surface/crawl_messages.h"

#include "console/console.h"

namespace {

constexpr int kLimitCount = static_cast<int>(CrawlLimit::Count);

// The messages as written, without their line breaks; the seed messages
// start with the text that their repeat line shows.
const char* const kLimitText[kLimitCount] = {
    "ran out of verticies",
    "ran out of triangles",
    "error - we ran out of cubes",
    "error occured during surface crawl",
    "CrawlSurface: no surface near a SurfObj; not crawled",
    "CrawlSurface: a SurfObj is out of the lattice's range; not crawled",
    "CrawlSurface: the seed walks of this frame are spent; a SurfObj is not crawled",
};

// Times each message was reported in this frame.
int reported[kLimitCount];

// True when the report is the frame's first of its kind (to be printed).
bool Count(CrawlLimit limit) {
    return reported[static_cast<int>(limit)]++ == 0;
}

}  // namespace

void ReportCrawlLimit(CrawlLimit limit) {
    if (Count(limit)) Printf("%s\n", kLimitText[static_cast<int>(limit)]);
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
    for (int i = 0; i < kLimitCount; ++i) {
        if (reported[i] > 1) {
            Printf("%s (%d more this frame)\n", kLimitText[i], reported[i] - 1);
        }
    }
}

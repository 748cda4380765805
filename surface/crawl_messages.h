#pragma once
// The crawl's limit messages, kept from flooding the console: within one
// frame each message is printed as written the first time; its repeats are
// counted and reported in one line when the frame's crawl ends.

// The messages, one per limit or skipped seed.
enum class CrawlLimit {
    OutOfVertices,   // "ran out of verticies"
    OutOfIndices,    // "ran out of triangles"
    OutOfCubes,      // "error - we ran out of cubes"
    CrawlFailed,     // "error occured during surface crawl"
    SeedNoSurface,   // a seed walk that found no surface
    SeedOutOfRange,  // a seed the lattice cannot reach
    SeedWalksSpent,  // a seed skipped because the frame's walks are spent
    Count
};

// Prints the message of `limit` if it is its first time in this frame,
// otherwise counts it. Messages that name values (the seed messages) take
// them as printf arguments; only the first one is printed.
void ReportCrawlLimit(CrawlLimit limit);
void ReportSeedOutOfRange(float x, float y, float z);
void ReportSeedNoSurface(int walked);
void ReportSeedWalksSpent(int budget);
// Starts a frame: no message has been printed yet.
void BeginCrawlReports();
// Ends a frame: for each message that recurred, one line
// "<message without its line break> (<n> more this frame)".
void EndCrawlReports();

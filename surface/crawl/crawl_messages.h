#pragma once
// The crawl's limit messages, kept from flooding the console and the log: a
// limit's message is printed in the first frame it binds and once more in
// the first frame it no longer binds, with how many frames it bound. In the
// frames between it is only counted, and the statistics line shows it.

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

// Prints the message of `limit` if this is the first report of a limit
// that did not bind in the frame before; otherwise only counts it. Messages
// that name values (the seed messages) take them as printf arguments; only
// the printed one shows them.
void ReportCrawlLimit(CrawlLimit limit);
void ReportSeedOutOfRange(float x, float y, float z);
void ReportSeedNoSurface(int walked);
void ReportSeedWalksSpent(int budget);
// Starts a frame: no limit has been reported in it yet.
void BeginCrawlReports();
// Ends a frame. For each limit that bound in the frames before and was not
// reported in this one, one line "<message without its line break>: no
// longer, after <n> frames" (n the frames in a row it bound).
void EndCrawlReports();
// Forgets every limit, silently: the next report of any is printed.
void ResetCrawlReports();
// The short names of the limits that bound in the frame last ended,
// separated by spaces ("vertices cubes"); "" when none did.
const char* BindingCrawlLimits();

#pragma once
// Where a pool's workers run. Woken together after a sleep of a few
// milliseconds, workers that the scheduler may put anywhere were often
// queued two to a processor, the second waiting out the first's whole time
// slice (about 3 ms on a 15-processor machine, most of a frame). With
// processors to spare, each worker is therefore kept on one processor of
// its own, none of them the caller's, so that every wake finds its
// processor free; on a machine with fewer, the scheduler places them.

#include <vector>

// Processors the placement leaves out of it: the caller's own and at least
// one for the rest of the system (the display's and the driver's threads).
// With fewer than workers + this many processors the workers are not kept
// anywhere.
constexpr int kProcessorsBesideWorkers = 2;

// The processor for each of `workers` workers, from the processors
// `allowed` (ascending), the first after `caller` for the first worker, the
// next for the next, round the list; empty when there are fewer than
// workers + kProcessorsBesideWorkers. `caller` need not be in the list.
std::vector<int> PlaceWorkers(const std::vector<int>& allowed, int caller, int workers);

// The processors this thread may run on, ascending, how many there are
// (the machine's count when the system does not say), and the one it runs
// on now (-1 when unknown).
std::vector<int> ProcessorsOfThisThread();
int ProcessorCountOfThisThread();
int ProcessorOfThisThread();

// Keeps this thread on `processor`; false (and nothing changed) when the
// system refuses.
bool KeepThisThreadOn(int processor);

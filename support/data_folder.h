#pragma once
// The folder the program reads its data files from (fonts, textures, skies).
// Candidates, in order of preference: the working folder, when it holds the
// data files (the way the program has always been run, from data/); the
// installed data folder, found relative to the executable
// (<prefix>/bin/uzovar reads <prefix>/share/uzovar), so an installed copy
// runs from any folder; the data/ folder of the source tree it was built
// from, so a fresh build runs from any folder too.

#include <string>
#include <vector>

// The files every run reads at start (console font, surface texture): a
// folder holds the data when all of them are there.
extern const char* const kDataMarkerFiles[];
extern const int kDataMarkerFileCount;

// Whether `folder` holds every marker file.
bool HoldsDataFiles(const std::string& folder);

// The folder holding the running executable; empty when the system does not
// say (no /proc).
std::string ExecutableFolder();

// One place the data may be, with what it is called in messages.
struct DataFolderCandidate {
    std::string what;  // "working folder", "installed data folder", "build's data folder"
    std::string path;
};

// The candidates in order of preference, for a run started in `working`
// from an executable in `executableFolder` (either may be empty: that
// candidate is left out).
std::vector<DataFolderCandidate> DataFolderCandidates(const std::string& working,
                                                      const std::string& executableFolder);

// Index of the first candidate that holds the data files; -1 when none does.
int FirstHoldingData(const std::vector<DataFolderCandidate>& candidates);

// The data folder of this run: empty until set (then relative names resolve
// against the working folder).
const std::string& DataFolder();
void SetDataFolder(const std::string& folder);

// `relative` inside the data folder; an absolute path, or any path while no
// data folder is set, is returned as it is.
std::string DataPath(const std::string& relative);

#pragma once
// The start of every run that opens the window: where it reads its data
// files and where the files it writes go.

// Remembers the working folder as the folder written files go to (see
// support/output_path.h), picks the data folder (support/data_folder.h) and
// makes it the working folder, so that every data file named relatively
// (fonts, textures, skies) is read from there. Says on standard error
// which folder it reads, or that no candidate
// holds the data files, naming each one looked at. The run goes on either
// way (without data the console font and the textures are missing); returns
// whether a data folder was found. `programPath` is argv[0]; its last
// component starts each message.
bool ChooseDataFolder(const char* programPath);

// The same statement on the console, for a console that now exists;
// nothing when ChooseDataFolder has not run.
void PrintDataFolderOnConsole();

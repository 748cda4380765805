#pragma once
// Which disc the CD audio plays from: the system's default CD drive, another
// drive's device path (such as /dev/sr1) or a cue/bin disc image (a path
// ending in ".cue"). The environment variable sets it before start-up; the
// console command "cdDevice" shows or changes it while running, taking
// effect at the next 'cdAudio init'.

#include <string>

// Environment variable read when nothing was set with "cdDevice".
constexpr const char* kCdSourceEnvVar = "UZOVAR_CD_DEVICE";
// Longest source path kept. A longer one is refused with a message: the
// command keeps the earlier setting, a longer environment value counts as
// unset (the default drive).
constexpr size_t kMaxCdSourceLength = 1023;

// The source to open now: the one set with "cdDevice", else the
// environment variable's value, else "" (the default drive). An environment
// value longer than kMaxCdSourceLength is reported on the console and
// counts as unset.
std::string CdConfiguredSource();

// Registers the "cdDevice" command (at run time, once the CD audio object is
// created). Later calls register it again only when the registry no longer
// holds it (after cvarRemoveAll).
void RegisterCdSourceCommand();

// What "cdDevice" does with the words of its command line: with a word,
// that word becomes the source ("default" returns to the default drive);
// in every case prints "cdDevice := <source>".
void RunCdDevice(int argc, const char* const* argv);

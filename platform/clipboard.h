#pragma once
// The system clipboard's text, for pasting into the console.

#include <string>

// Bytes of clipboard text handed on; a longer text is cut there (a paste
// that long is a mistake, not a command line).
constexpr size_t kClipboardMaxBytes = 64 * 1024;

// The clipboard's text as UTF-8, cut to kClipboardMaxBytes; empty when the
// clipboard holds no text or the video system is not running.
std::string ClipboardText();

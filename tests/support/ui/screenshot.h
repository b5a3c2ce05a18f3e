// Screenshots for a person to look at: a window's (or the screen's) pixels as a PNG file in
// the build folder's screenshots/ folder. Windows tests only.
#pragma once

#include <windows.h>

#include <string>

// Writes the window's pixels (client and frame) to <build>/screenshots/<name>.png and
// returns the file's path, or "" on failure.
std::string GemWindowPng(HWND hwnd, const std::string& name);
// A rectangle of the screen as it shows (every window over it included).
std::string GemScreenAreaPng(const RECT& area, const std::string& name);
// The whole virtual screen.
std::string GemScreenPng(const std::string& name);
// Encodes 32-bit BGRA top-down pixels as PNG bytes.
std::string EncodePng(const unsigned char* bgra, int width, int height);

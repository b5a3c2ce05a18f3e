// Packing and unpacking of the exchange files with gzip, in blocks of 8192 bytes.
#pragma once

#include <string>

// Packs source into target; the source is deleted when every byte was packed. 0 on success,
// -1 when the source cannot be read, another non-zero value when packing failed (the source
// stays then, and no target is left behind).
int GzipFile(const char* source, const char* target);

// Unpacks the packed source into target; the packed source is deleted when it was read to its
// end and the target was written whole. 0 on success, non-zero otherwise (the packed file
// stays then, and no half-written target is left behind). An unpacked file above maxBytes is
// refused (5): a few packed bytes can stand for gigabytes. The default holds many times the
// largest school's import and export files.
constexpr unsigned long long kGunzipMaxBytes = 1ull << 30;
int GunzipFile(const char* target, const char* source, unsigned long long maxBytes = kGunzipMaxBytes);

// The first line of a packed file, without its line end, at most max bytes of it; false when
// the file cannot be opened or unpacked that far.
bool LaesGzipFirstLine(const std::string& path, std::string* line, size_t max = 2559);

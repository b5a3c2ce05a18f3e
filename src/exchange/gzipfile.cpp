/*
 * Packs a file to gzip and back through zlib in fixed-size blocks, and peeks at the start of a
 * packed file. Packing writes straight to the target and removes it on failure, while unpacking
 * goes through a SafeWriter that ends in Commit or Abandon. In both directions the input is
 * deleted last, after the output has been closed or committed without error.
 */
#include "exchange/gzipfile.h"

#include <cstdio>
#include <vector>

#include <zlib.h>

#include "platform/files.h"

namespace {

constexpr unsigned kBlok = 8192;

}  // namespace

int GzipFile(const char* source, const char* target)
{
    FILE* ind = OpenFile(source, "rb");
    if (!ind) return -1;
    const std::string maal = NativePath(target);
    gzFile ud = gzopen(maal.c_str(), "wb");
    if (!ud) {
        std::fclose(ind);
        return 1;
    }
    std::vector<char> blok(kBlok);
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(blok.data(), 1, kBlok, ind);
        if (n > 0 && gzwrite(ud, blok.data(), unsigned(n)) != int(n)) ok = false;
        // A short read is the end or a read error, told apart by ferror below. A source of exactly
        // 8192 bytes takes a second read of 0 bytes to end.
        if (n < kBlok || !ok) break;
    }
    if (std::ferror(ind)) ok = false;
    int fejl = 0;
    gzerror(ud, &fejl);
    if (fejl != Z_OK) ok = false;
    // zlib still holds packed bytes here, so a full disk may show first at the close.
    if (gzclose(ud) != Z_OK) ok = false;
    std::fclose(ind);
    if (!ok) {
        RemoveFile(target);
        return 2;
    }
    RemoveFile(source);
    return 0;
}

int GunzipFile(const char* target, const char* source, unsigned long long maxBytes)
{
    if (!FileExists(source)) return -1;
    const std::string kilde = NativePath(source);
    gzFile ind = gzopen(kilde.c_str(), "rb");
    if (!ind) return 1;
    SafeWriter ud;
    if (!ud.Open(target)) {
        gzclose(ind);
        return 2;
    }
    std::vector<char> blok(kBlok);
    bool ok = true, forStor = false;
    unsigned long long udpakket = 0;
    for (;;) {
        const int n = gzread(ind, blok.data(), kBlok);
        if (n < 0) {
            ok = false;
            break;
        }
        udpakket += unsigned(n);
        // Tested before the write, so a block that passes the limit never reaches the target.
        if (udpakket > maxBytes) {
            ok = false;
            forStor = true;
            break;
        }
        if (n > 0 && !ud.Write(blok.data(), size_t(n))) {
            ok = false;
            break;
        }
        if (n < int(kBlok)) break;
    }
    // A stream cut short can end without a gzread error; gzclose then reports it.
    if (gzclose(ind) != Z_OK) ok = false;
    if (!ok) {
        ud.Abandon();
        return forStor ? 5 : 3;
    }
    if (!ud.Commit()) return 4;
    RemoveFile(source);
    return 0;
}

bool LaesGzipFirstLine(const std::string& path, std::string* line, size_t max)
{
    line->clear();
    if (!FileExists(path)) return false;
    gzFile ind = gzopen(NativePath(path).c_str(), "rb");
    if (!ind) return false;
    bool ok = true;
    for (;;) {
        const int c = gzgetc(ind);
        if (c < 0) {
            // The end of the data, or a damaged or cut stream.
            int fejl = 0;
            gzerror(ind, &fejl);
            ok = fejl == Z_OK;
            break;
        }
        if (c == '\n' || line->size() >= max) break;
        line->push_back(char(c));
    }
    gzclose(ind);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return ok;
}

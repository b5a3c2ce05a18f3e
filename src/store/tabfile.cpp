#include "store/tabfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "store/dataerror.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/services.h"
#include "store/tabchanges.h"

const char* const kDataErrorCaption = "OBS! Data fejl";
const char* const kDataErrorText =
    "Fejl i data filerne. Datastrukturen har en forkert størrelse.\nKontakt KARV-support!";

namespace {

const char kMarker[8] = {'R', 'e', 'c', 'S', 'i', 'z', 'e', '\0'};

// True when a converter of an older data version rewrote the table's file.
bool Konverteret(TabDef* def)
{
    const auto konverter = Services<StoreServices>().RunVersionConverters;
    return konverter && konverter(def);
}

int ErrnoOr(int fallback)
{
    const int e = errno;
    return e != 0 ? e : fallback;
}

// Reads up to 22 bytes from the start of an open file.
void LaesHead(FILE* fp, RecSizeHeader& hdr, bool& hasHeader, uint8_t* buf, size_t& n)
{
    std::memset(buf, 0, kRecSizeHeaderLgd);
    n = std::fread(buf, 1, kRecSizeHeaderLgd, fp);
    hasHeader = DecodeRecSizeHeader(buf, n, hdr);
}

// The same from a file by its path; false when it cannot be opened.
bool LaesHead(const std::string& path, RecSizeHeader& hdr, bool& hasHeader, uint8_t* buf, size_t& n)
{
    FILE* fp = OpenFile(path, "rb");
    if (!fp) return false;
    LaesHead(fp, hdr, hasHeader, buf, n);
    std::fclose(fp);
    return true;
}

// The old header-less form is taken only when a file's first bytes fit it; true (with the
// cause noted) when they do not:
//  - bytes 8-15 are no damaged "RecSize" marker: fewer than 4 of the 8 bytes equal the
//    marker's byte at their place (one flipped bit leaves 7);
//  - the version word (bytes 0-3) is not newer than the running data version: a header-less
//    file is older than the header;
//  - wholeRecords: the bytes after byte 8 are whole records, or hold no whole record at all
//    (such a file is taken as empty). Checked after the converters had their chance.
bool HeaderlessMisfit(const std::string& path, const uint8_t* head, size_t n, const TabDef* def, bool wholeRecords)
{
    if (!wholeRecords) {
        if (n >= 16) {
            int ens = 0;
            for (int i = 0; i < 8; ++i) ens += head[8 + i] == uint8_t(kMarker[i]);
            if (ens >= 4) {
                NoteDataFileError(path, DataFileErrorKind::Structure,
                                  "filhovedet er beskadiget (mærket \"RecSize\" er ødelagt)");
                return true;
            }
        }
        if (n >= 4 && RdU32(head) > gVersion) {
            NoteDataFileError(path, DataFileErrorKind::Structure,
                              "filhovedet er beskadiget (version %u er nyere end %u)", unsigned(RdU32(head)),
                              unsigned(gVersion));
            return true;
        }
        return false;
    }
    const int64_t size = FileSize(path);
    const int64_t recSize = def->RecSize > 0 ? def->RecSize : 1;
    if (size - kOldHeaderLgd >= recSize && (size - kOldHeaderLgd) % recSize != 0) {
        NoteDataFileError(path, DataFileErrorKind::Structure,
                          "filhovedet mangler, og filen rummer ikke hele records af %d bytes", int(recSize));
        return true;
    }
    return false;
}

void NoteWrongRecordSize(const std::string& path, uint32_t found, int32_t wanted)
{
    NoteDataFileError(path, DataFileErrorKind::Structure, "forkert recordstørrelse %u, skal være %d", unsigned(found),
                      int(wanted));
}

void FreeArrays(TabData* data)
{
    TabFree(data->pfSave);
    TabFree(data->pwSort);
    TabFree(data->pbTab);
    std::memset(data, 0, sizeof *data);
}

void StartEmpty(TabDef* def, TabData* data)
{
    if (def->Type != 'B' && def->Type != 'S') InitTabRecord0(data, def);
}

void ReportLoadError(const std::string& path, int e)
{
    NoteDataFileSystemError(path, DataFileErrorKind::Unreadable, e);
    StoreStdErr("LoadTab: \"%s\": %s (%d)\n", path.c_str(), std::strerror(e), e);
    LogPrintf("** Fejl: LoadTab(%s): %s (%d)\n", path.c_str(), std::strerror(e), e);
}

}  // namespace

void EncodeRecSizeHeader(uint8_t out[kRecSizeHeaderLgd], uint32_t version, uint32_t stamp,
                         uint32_t recSize)
{
    WrU32(out, version);
    WrU32(out + 4, stamp);
    std::memcpy(out + 8, kMarker, 8);
    WrU16(out + 16, 0);
    WrU32(out + 18, recSize);
}

bool DecodeRecSizeHeader(const uint8_t* bytes, size_t len, RecSizeHeader& hdr)
{
    uint8_t buf[kRecSizeHeaderLgd] = {};
    std::memcpy(buf, bytes, std::min<size_t>(len, sizeof buf));
    hdr.Version = RdU32(buf);
    hdr.Stempel = RdU32(buf + 4);
    std::memcpy(hdr.Tekst, buf + 8, 8);
    hdr.Nul = RdU16(buf + 16);
    hdr.RecSize = RdU32(buf + 18);
    const bool has = len >= size_t(kRecSizeHeaderLgd) && std::memcmp(buf + 8, kMarker, 8) == 0;
    if (!has) {
        std::memset(hdr.Tekst, 0, sizeof hdr.Tekst);
        hdr.Nul = 0;
        hdr.RecSize = 0;
    }
    return has;
}

std::string TabFilePath(const TabDef* def)
{
    return gDataSti + "data/" + def->Navn + ".DAT";
}

int WriteDatHeader(FILE* fp, const TabDef* def)
{
    uint8_t h[kRecSizeHeaderLgd];
    EncodeRecSizeHeader(h, gVersion, 0, uint32_t(def->RecSize));
    return std::fwrite(h, 1, sizeof h, fp) == sizeof h ? kRecSizeHeaderLgd : 0;
}

int WriteDatHeader(SafeWriter& w, const TabDef* def)
{
    uint8_t h[kRecSizeHeaderLgd];
    EncodeRecSizeHeader(h, gVersion, 0, uint32_t(def->RecSize));
    return w.Write(h, sizeof h) ? kRecSizeHeaderLgd : 0;
}

int WriteTabHeader(FILE* fp, const TabData* data, const TabDef* def)
{
    uint8_t h[kRecSizeHeaderLgd];
    EncodeRecSizeHeader(h, gVersion, data->FilStempel, uint32_t(def->RecSize));
    return std::fwrite(h, 1, sizeof h, fp) == sizeof h ? kRecSizeHeaderLgd : 0;
}

int WriteTabHeader(SafeWriter& w, const TabData* data, const TabDef* def)
{
    uint8_t h[kRecSizeHeaderLgd];
    EncodeRecSizeHeader(h, gVersion, data->FilStempel, uint32_t(def->RecSize));
    return w.Write(h, sizeof h) ? kRecSizeHeaderLgd : 0;
}

int ReadDatHeader(TabDef* def, const std::string& path)
{
    RecSizeHeader hdr;
    bool has = false;
    uint8_t head[kRecSizeHeaderLgd];
    size_t n = 0;
    if (!LaesHead(path, hdr, has, head, n)) return 0;
    if (has) {
        def->FilVersion = hdr.Version;
        if (hdr.RecSize != uint32_t(def->RecSize)) {
            if (Konverteret(def)) return kRecSizeHeaderLgd;
            NoteWrongRecordSize(path, hdr.RecSize, def->RecSize);
            return -1;
        }
        return kRecSizeHeaderLgd;
    }
    if (HeaderlessMisfit(path, head, n, def, false)) return -1;
    if (Konverteret(def)) return kRecSizeHeaderLgd;
    return kOldHeaderLgd;
}

namespace {

// ReadTabHeader, reading the file open in *fp (at its start) when *fp is set. The file is
// closed (and *fp cleared) before a converter may rewrite it: a file open here could not be
// replaced on every system.
int LaesTabHoved(TabDef* def, TabData* data, bool konverter, FILE** fp)
{
    const std::string path = TabFilePath(def);
    RecSizeHeader hdr;
    bool has = false;
    uint8_t head[kRecSizeHeaderLgd];
    size_t n = 0;
    if (*fp)
        LaesHead(*fp, hdr, has, head, n);
    else if (!LaesHead(path, hdr, has, head, n))
        return 0;
    const auto konverteret = [&] {
        if (*fp) std::fclose(*fp);
        *fp = nullptr;
        return Konverteret(def);
    };
    data->FilVersion = hdr.Version;
    data->FilStempel = hdr.Stempel;
    if (has) {
        if (konverter && hdr.RecSize != uint32_t(def->RecSize)) {
            if (konverteret())
                return LaesTabHoved(def, data, false, fp);
            NoteWrongRecordSize(path, hdr.RecSize, def->RecSize);
            return -1;
        }
        return kRecSizeHeaderLgd;
    }
    if (n < size_t(kOldHeaderLgd)) return kOldHeaderLgd;   // shorter than 8 bytes: empty
    if (HeaderlessMisfit(path, head, n, def, false)) return -1;
    if (konverter && konverteret())
        return LaesTabHoved(def, data, false, fp);
    if (HeaderlessMisfit(path, head, n, def, true)) return -1;
    return kOldHeaderLgd;
}

}  // namespace

int ReadTabHeader(TabDef* def, TabData* data, bool konverter)
{
    FILE* fp = nullptr;
    return LaesTabHoved(def, data, konverter, &fp);
}

int LoadTab(TabDef* def, TabData* data, TabLoadBlock* blok)
{
    // The rows are replaced (or freed) on every way out.
    struct NyeRaekker {
        const TabDef* def;
        ~NyeRaekker() { MarkTabRowsChanged(def); }
    } const nye{def};
    const std::string path = TabFilePath(def);
    FreeArrays(data);
    MarkTabRowsChanged(def);

    // Nothing but a regular file of a size the format allows is read.
    int64_t fundet = -1;
    if (NoteUnusableDataPath(path, &fundet)) {
        const int e = fundet >= 0 ? EFBIG : ENODEV;
        LogPrintf("** Fejl: LoadTab(%s): %s\n", path.c_str(), LastDataFileError().cause.c_str());
        StoreStdErr("LoadTab: \"%s\": %s\n", path.c_str(), LastDataFileError().cause.c_str());
        data->fIkkeIndlaest = 1;
        return e;
    }

    // The file is opened once: its head, its size and its records are read from it.
    errno = 0;
    FILE* fp = fundet >= 0 ? OpenFile(path, "rb") : nullptr;
    const int o = LaesTabHoved(def, data, true, &fp);
    if (o == -1) {
        if (fp) std::fclose(fp);
        const std::string aarsag = LastDataFileError().cause;
        LogPrintf("** Fejl: LoadTab(%s): Datastrukturen har en forkert størrelse (type %c, RecSize %d): %s\n",
                  path.c_str(), char(def->Type), int(def->RecSize), aarsag.c_str());
        StoreStdErr("LoadTab: \"%s\": %s\n", path.c_str(), aarsag.c_str());
        ShowMessage(kDataErrorCaption, (std::string(kDataErrorText) + "\n" + DataFileErrorLine()).c_str(),
                    UiIcon::Error);
        data->fIkkeIndlaest = 1;
        return -1;
    }

    if (!fp) {
        errno = 0;
        fp = OpenFile(path, "rb");
    }
    if (!fp) {
        const int e = ErrnoOr(ENOENT);
        if (KindOfPath(path) == PathKind::None) {
            StartEmpty(def, data);
            return 0;
        }
        ReportLoadError(path, e);
        data->fIkkeIndlaest = 1;
        return e;
    }

    const int64_t size = OpenFileSize(fp);
    if (size < 0) {
        // An open file whose size the system does not tell is not taken as empty (and removed).
        const int e = ErrnoOr(EIO);
        std::fclose(fp);
        ReportLoadError(path, e);
        data->fIkkeIndlaest = 1;
        return e;
    }
    const int64_t recSize = def->RecSize > 0 ? def->RecSize : 1;
    const int64_t n64 = size > o ? (size - o) / recSize : 0;
    if (n64 <= 0) {
        std::fclose(fp);
        RemoveFile(path);
        StartEmpty(def, data);
        return 0;
    }
    // The records are read straight into the new block (a short read frees it again).
    const auto plads = [&](uint32_t n) {
        return blok ? blok->AddTabBlock(data, def, n, kLoadLedige) : AddTabBlock(data, def, n, n);
    };
    if (n64 > 0xFFFFFFFEll || plads(uint32_t(n64)) != 0) {
        std::fclose(fp);
        FreeArrays(data);
        ReportLoadError(path, ENOMEM);
        data->fIkkeIndlaest = 1;
        return ENOMEM;
    }
    const uint32_t n = uint32_t(n64);
    data->wRecCnt = n;
    if (o != kRecSizeHeaderLgd) MarkAllDirty(def, data);

    LogPrintf("   LoadTab(%s): Data hentes (type %c): %5u records %6u bytes\n", path.c_str(),
              char(def->Type), n, unsigned(uint64_t(n) * uint64_t(recSize)));
    int err = 0;
    errno = 0;
    const size_t want = size_t(n) * size_t(recSize);
    if (std::fseek(fp, long(o), SEEK_SET) != 0) err = ErrnoOr(EIO);
    if (!err && std::fread(data->pbTab, 1, want, fp) != want) err = ErrnoOr(EIO);
    if (std::fclose(fp) != 0 && !err) err = ErrnoOr(EIO);
    if (err) {
        FreeArrays(data);
        ReportLoadError(path, err);
        data->fIkkeIndlaest = 1;
        return err;
    }
    return 0;
}

int SaveTab(const TabDef* def, TabData* data, const char* path)
{
    DataLock laas;
    const std::string p = path ? std::string(path) : TabFilePath(def);
    if (!path && data->fIkkeIndlaest) {
        // The file exists but was never loaded: writing would replace it with what we hold.
        LogPrintf("** Fejl: SaveTab(%s): tabellen blev ikke indlæst; filen gemmes ikke\n", p.c_str());
        NoteDataFileError(p, DataFileErrorKind::Write, "blev ikke indlæst og gemmes ikke");
        return EACCES;
    }
    TrimFreeTail(def, data);
    if (data->wRecCnt == 0) return 0;

    const uint32_t blok = def->BlokRecs > 0 ? uint32_t(def->BlokRecs) : 1u;
    const size_t recSize = size_t(def->RecSize);
    const uint32_t lastBlock = data->wRecCnt / blok;

    // The old file supplies the blocks whose dirty flag is clear, as an in-place block write
    // would have left them; it is only used when it is a file of this record size.
    errno = 0;
    FILE* old = OpenFile(p, "rb");
    int64_t oldSize = 0;
    if (old) {
        uint8_t buf[kRecSizeHeaderLgd] = {};
        RecSizeHeader hdr;
        const size_t got = std::fread(buf, 1, sizeof buf, old);
        if (!DecodeRecSizeHeader(buf, got, hdr) || hdr.RecSize != uint32_t(def->RecSize)) {
            std::fclose(old);
            old = nullptr;
        } else {
            oldSize = FileSize(p);
        }
    } else if (KindOfPath(p) != PathKind::None) {
        // What is there cannot be read (or is no file): it is not replaced blindly.
        const int e = ErrnoOr(EACCES);
        StoreStdErr("SaveTab: \"%s\": %s (%d)\n", p.c_str(), std::strerror(e), e);
        LogPrintf("** Fejl: SaveTab(%s): %s (%d)\n", p.c_str(), std::strerror(e), e);
        NoteDataFileSystemError(p, DataFileErrorKind::Unreadable, e);
        return e;
    }

    int err = 0;
    SafeWriter w;
    errno = 0;
    if (!w.Open(p)) err = ErrnoOr(EIO);
    if (!err && WriteTabHeader(w, data, def) != kRecSizeHeaderLgd) err = ErrnoOr(EIO);
    if (!err)
        LogPrintf("   SaveTab(%s): Data gemmes (type %c): %5u records %6u bytes\n", p.c_str(),
                  char(def->Type), data->wRecCnt, unsigned(uint64_t(data->wRecCnt) * recSize));

    std::vector<uint8_t> copyBuf;
    for (uint32_t i = 0; i <= lastBlock && !err; ++i) {
        const uint32_t count = i < lastBlock ? blok : data->wRecCnt % blok;
        const size_t bytes = size_t(count) * recSize;
        const uint8_t* mem = data->pbTab + size_t(i) * blok * recSize;
        if (!old || IsBlockDirty(data, def, i)) {
            if (i < lastBlock)
                LogPrintf("   SaveBlock(%s): AllocAntal=%u, AllocBytes=%u BlockNr: %u, %6u BlockBytes\n",
                          p.c_str(), data->AllocAntal, unsigned(uint64_t(data->AllocAntal) * recSize), i,
                          unsigned(uint64_t(i + 1) * blok * recSize));
            else
                LogPrintf("   SaveBlock(%s): AllocAntal=%u, AllocBytes=%u BlockNr: %u, %6u BlockBytes\n",
                          p.c_str(), data->AllocAntal, unsigned(bytes), i,
                          unsigned(uint64_t(i + 1) * bytes));
            const bool ok = bytes == 0 || w.Write(mem, bytes);
            LogPrintf("   WriteBlock(%s): Data skrives: %u, Data skrevet: %u\n", p.c_str(),
                      unsigned(bytes), unsigned(ok ? bytes : 0));
            if (!ok) err = ErrnoOr(EIO);
            continue;
        }
        // A clean block: the old file's bytes at the block's place, zeros past its end.
        const int64_t at = kRecSizeHeaderLgd + int64_t(i) * blok * int64_t(recSize);
        copyBuf.assign(bytes, 0);
        if (oldSize > at) {
            const size_t avail = size_t(std::min<int64_t>(int64_t(bytes), oldSize - at));
            if (std::fseek(old, long(at), SEEK_SET) != 0 || std::fread(copyBuf.data(), 1, avail, old) != avail)
                err = ErrnoOr(EIO);
        }
        if (!err && bytes && !w.Write(copyBuf.data(), bytes)) err = ErrnoOr(EIO);
    }
    if (old) std::fclose(old);
    if (!err && w.Failed()) err = ErrnoOr(EIO);
    if (!err) {
        errno = 0;
        if (!w.Commit()) err = ErrnoOr(EIO);
    } else {
        w.Abandon();
    }

    LogPrintf("   Færdig: SaveTab(%s): %s (%d)\n", p.c_str(), std::strerror(err), err);
    if (err) {
        StoreStdErr("SaveTab: \"%s\": %s (%d)\n", p.c_str(), std::strerror(err), err);
        LogPrintf("** Fejl: SaveTab(%s): %s (%d)\n", p.c_str(), std::strerror(err), err);
        NoteDataFileSystemError(p, DataFileErrorKind::Write, err);
    }
    return err;
}

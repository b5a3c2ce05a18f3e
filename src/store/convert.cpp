/*
 * Rewrites a table file on disk from an earlier record layout into the one its TabDef describes.
 * RunVersionConverters picks the routine by table name from a list ended by a null routine; the
 * routine reads the whole file, builds the new records in a table of its own, sets the old bytes
 * aside in a copy and then saves over the original. The registered table in memory is not filled
 * here, so a caller told true still has to read the file.
 */
#include "store/convert.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/log.h"
#include "store/settingvalues.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/tabdata.h"
#include "store/tabfile.h"

const KonverterPost gKonverterTab[] = {
    {"skfa", ConvertSkfaOldLayout},
    {"", nullptr},
};

bool RunVersionConverters(TabDef* def)
{
    const int skift = gIniFil.empty() ? int(gVersion) : IniGetInt("global", "versionskift", int(gVersion), gIniFil);
    // With gVersion 100 a versionskift of 98 still converts and 97 does not; the 64-bit arithmetic
    // keeps a gVersion below 2 from wrapping.
    if (int64_t(skift) < int64_t(gVersion) - 2) return false;
    for (const KonverterPost* k = gKonverterTab; k->Rutine; ++k) {
        if (std::strcmp(k->Navn, def->Navn) != 0) continue;
        const int res = k->Rutine();
        if (res != 0 && res != kIngenKonvertering)
            LogPrintf("** Fejl: Konvertering af %s fejlede (%d)\n", def->Navn, res);
        // kIngenKonvertering goes unlogged as a normal answer, but still gives false because the
        // file was not rewritten.
        return res == 0;
    }
    return false;
}

int ConvertSkfaOldLayout()
{
    TabDef* def;
    TabData* global;
    if (FindTabByName("skfa", &def, &global) != 0) return ENOENT;
    DataLock laas;
    const std::string path = TabFilePath(def);
    std::string gammel;
    if (!LaesWholeFile(path, gammel)) return errno ? errno : EIO;

    // Where the old records begin, and whether the file holds the old layout at all.
    RecSizeHeader hdr;
    const bool harHeader = DecodeRecSizeHeader(reinterpret_cast<const uint8_t*>(gammel.data()), gammel.size(), hdr);
    size_t o;
    if (harHeader) {
        if (hdr.RecSize != uint32_t(kSkfaGammelRecSize)) return kIngenKonvertering;
        o = kRecSizeHeaderLgd;
    } else {
        o = kOldHeaderLgd;
        // 222 bytes behind the header are two 111-byte records and no multiple of 61, so the file
        // is left alone; 6771 bytes fit both sizes and are converted as old.
        const size_t data = gammel.size() > o ? gammel.size() - o : 0;
        // A header-less file of whole current records is no old file.
        if (data % size_t(def->RecSize) == 0 && data % size_t(kSkfaGammelRecSize) != 0) return kIngenKonvertering;
    }
    const size_t antal = gammel.size() > o ? (gammel.size() - o) / size_t(kSkfaGammelRecSize) : 0;

    TabData ny = {};
    if (antal > 0 && AddTabBlock(&ny, def, uint32_t(antal)) != 0) return ENOMEM;
    ny.wRecCnt = uint32_t(antal);
    ny.FilStempel = gammel.size() >= 8 ? RdU32(reinterpret_cast<const uint8_t*>(gammel.data()) + 4) : 0;
    for (size_t i = 0; i < antal; ++i) {
        const uint8_t* g = reinterpret_cast<const uint8_t*>(gammel.data()) + o + i * size_t(kSkfaGammelRecSize);
        uint8_t* n = ny.pbTab + i * size_t(def->RecSize);
        WrU32(n, RdU32(g));                                       // id
        std::memcpy(n + 4, g + 4, strnlen(reinterpret_cast<const char*>(g + 4), 5));   // Skolefag
        n[10] = g[10];                                            // Status
        n[11] = g[11];                                            // Niveau
        std::memcpy(n + 12, g + 12, strnlen(reinterpret_cast<const char*>(g + 12), 15)); // Betegnelse
        n[28] = g[28];                                            // Læs_varighed
        std::memcpy(n + 29, g + 29, 24);                          // Varighed_dage ... Længde_af_skr_eksamen
        // The old record ends at 53 + 8 = 61 and the new one at 103 + 8 = 111; bytes 53 to 102 are
        // not written here.
        std::memcpy(n + 103, g + 53, 8);                          // forste_minutfau, forste_fagfordl
    }
    MarkAllDirty(def, &ny);

    // The old file stays beside the new one.
    const std::string bak = gDataSti + "data/skfa.61.bak";
    // A failed copy leaves res nonzero, which skips the save, so the original is replaced only
    // once its bytes stand in the .bak file.
    int res = SkrivWholeFile(bak, gammel.data(), gammel.size()) ? 0 : (errno ? errno : EIO);
    if (res == 0) {
        // The old file is no file of this record size: SaveTab writes every block.
        res = antal > 0 ? SaveTab(def, &ny, path.c_str()) : 0;
        if (antal == 0) {
            uint8_t h[kRecSizeHeaderLgd];
            EncodeRecSizeHeader(h, gVersion, ny.FilStempel, uint32_t(def->RecSize));
            res = SkrivWholeFile(path, h, sizeof h) ? 0 : EIO;
        }
    }
    TabFree(ny.pfSave);
    TabFree(ny.pwSort);
    TabFree(ny.pbTab);
    if (res == 0)
        LogPrintf("** Info: %s konverteret fra %d til %d bytes pr. record (%u records)\n", path.c_str(),
                  kSkfaGammelRecSize, int(def->RecSize), unsigned(antal));
    return res;
}

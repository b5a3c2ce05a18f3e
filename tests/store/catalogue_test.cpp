/*
 * Checks the catalogue of tables: the definitions, the registry that lists them, the lookups into
 * it and the files on disk. A layout list typed in by hand gives the expected record size and
 * status offset, so a changed definition cannot confirm itself. The registry is walked next to
 * that list by position, and each definition goes through one shared check of its fields, import
 * columns and references. The last test builds table files from the layout alone, loads them
 * through the registry, saves them twice and compares the bytes, which ties the definitions to the
 * file format.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/catalogue.h"
#include "store/globals.h"
#include "store/tabfile.h"
#include "support/temp_dir.h"

namespace {

// The registered tables as the file layout lists them: name, record size, status offset.
struct Layout {
    const char* name;
    int recSize;
    int statusAt;
};
// The order must be that of gTabRegister, as the tests use one index for both. A table added to
// the registry needs its row at the same place here, and new totals below.
const Layout kLayouts[] = {
    {"anom", 40, 15}, {"hontity", 26, 7}, {"lektregl", 33, 8}, {"nojt", 25, 7},
    {"eakt", 27, 9}, {"loty", 30, 9}, {"aldtil", 37, 7}, {"afsp", 44, 7},
    {"beltil", 36, 7}, {"omsdag", 34, 9}, {"opgkal", 30, 9}, {"opgper", 42, 4},
    {"araf", 40, 7}, {"aftalop", 95, 4}, {"afme", 35, 10}, {"meda", 176, 9},
    {"anfo", 138, 12}, {"ansc", 41, 8}, {"ansk", 63, 8}, {"acsa", 36, 7}, {"udgr", 45, 8},
    {"loka", 103, 15}, {"risy", 608, 9}, {"skka", 50, 13}, {"akgr", 51, 9},
    {"kdagrel", 10, 0}, {"kaldag", 54, 0}, {"akti", 402, 17}, {"skfa", 111, 10},
    {"skph", 46, 8}, {"sphp", 33, 12}, {"lokrotyp", 27, 10}, {"lokrolle", 27, 5},
    {"skemrtyp", 27, 10}, {"skemarol", 74, 10}, {"bem", 64, 4}, {"aakrel", 9, 0},
    {"miak", 25, 4}, {"minutfau", 29, 4}, {"minutud", 25, 4}, {"planakt", 43, 21},
    {"mipl", 25, 4}, {"fagfordl", 55, 4}, {"udlplan", 73, 4}, {"budt", 49, 4},
    {"primotal", 17, 16}, {"buftim", 37, 4}, {"normjust", 25, 4}, {"elvrel", 9, 8},
    {"elvrel2", 17, 16}, {"fagelv", 17, 8}, {"ret", 12, 11}, {"pom", 32, 15},
    {"bygn", 185, 15}, {"amm", 25, 8}, {"ins", 36, 35}, {"pers", 119, 118},
    {"mvsh", 21, 12}, {"akpl", 17, 8}, {"frit", 9, 8}, {"uvfo", 152, 151}, {"unko", 28, 27},
    {"alrel", 9, 8}, {"skfalokarel", 9, 8}, {"tif", 41, 40}, {"hjpakt", 33, 32},
    {"frty", 44, 43}, {"ferieopg", 25, 24}, {"normsystem", 39, 38},
    {"opgperiode", 47, 46}, {"regperiode", 25, 24}, {"arbejdstid", 25, 24}, {"ffpg", 67, 66},
    {"ffpp", 20, 19}, {"ffgrund", 62, 61}, {"ffpertab", 51, 50}, {"fftaltab", 67, 66},
    {"fffagfordl", 30, 29}, {"ffpgrel", 19, 18}, {"medaskeprior", 28, 27}, {"tg", 164, 4},
    {"pp", 18, 8}, {"la", 198, 8}, {"lap", 22, 16}, {"elev", 265, 8}, {"elti", 9, 8},
    {"ev", 88, 4}, {"eb", 21, 16},
};

// Walks the fields while adding up their sizes, then checks what the rest of the definition says
// about them. Pass 0 as expectFields when the caller has no count for the table.
void CheckLayout(const TabDef* def, int expectFields)
{
    SCOPED_TRACE(def->Navn);
    ASSERT_GT(def->AntalFelter, 0);
    // Stops here on a bad count, since the loops below use it to index Felt.
    ASSERT_LE(def->AntalFelter, kMaxFelter);
    if (expectFields) {
        EXPECT_EQ(def->AntalFelter, expectFields);
    }
    int32_t at = 0;
    for (int i = 0; i < def->AntalFelter; ++i) {
        const FieldDef& f = def->Felt[i];
        SCOPED_TRACE(f.Navn);
        // Fields lie packed with no gap between them: each starts where the one before ends, and
        // the sum must end at RecSize.
        EXPECT_EQ(f.Offset, at);
        EXPECT_GE(f.Type, kTypeChar);
        EXPECT_LE(f.Type, kTypeText);
        EXPECT_GE(f.Antal, 1);
        EXPECT_NE(f.Navn[0], 0);
        // The first field carries the table's name; on the later ones the pointer is null.
        if (i == 0) {
            EXPECT_STREQ(f.pTabNavn, def->Navn);
        } else {
            EXPECT_EQ(f.pTabNavn, nullptr);
        }
        at += FieldSize(f);
    }
    EXPECT_EQ(at, def->RecSize);
    // The unused places after the last field must have type 0.
    for (int i = def->AntalFelter; i < kMaxFelter; ++i) EXPECT_EQ(def->Felt[i].Type, 0);
    // iStatus is an index into Felt and not a byte offset, and must point at the field marked as
    // status.
    EXPECT_EQ(def->Felt[def->iStatus].Ref, kRefStatus);
    EXPECT_LE(int(def->NoegleLgd), def->RecSize);
    EXPECT_GE(def->BlokRecs, 10);
    EXPECT_LE(def->BlokRecs, 30000);
    // Every import column names a field, none twice.
    std::set<int> cols;
    // The list ends at the first 0 or when it is full. The column numbers therefore count from 1,
    // and AntalFelter itself is still a valid one.
    for (int i = 0; i < kMaxFelter && def->ImportKol[i]; ++i) {
        EXPECT_LE(int(def->ImportKol[i]), int(def->AntalFelter));
        // The insert reports false for a number already in the set, which is how a repeated column
        // is found.
        EXPECT_TRUE(cols.insert(def->ImportKol[i]).second);
    }
    // Every reference names a registered table.
    for (int i = 0; i < def->AntalFelter; ++i) {
        // Ref also holds codes that point to no table, such as the status mark, and these are
        // skipped.
        if (!IsReferenceCode(def->Felt[i].Ref)) continue;
        TabDef* to = nullptr;
        TabData* data = nullptr;
        EXPECT_EQ(FindTabByRefCode(def->Felt[i].Ref, &to, &data), 0) << def->Felt[i].Navn;
        EXPECT_NE(to, nullptr);
    }
}

TEST(Catalogue, EightyEightTablesWith837Fields)
{
    int tables = 0;
    int fields = 0;
    int bytes = 0;
    std::set<uint8_t> letters;
    std::set<uint8_t> refs;
    std::set<std::string> names;
    // The registry ends with a row whose name is null, and not by a count.
    for (const TabReg* r = gTabRegister; r->Navn; ++r) {
        // Must come before the lookups in kLayouts: a registry without its end row would otherwise
        // run past the list.
        ASSERT_LT(tables, kAntalTabeller);
        const TabDef* def = r->pTabDef;
        ASSERT_NE(def, nullptr);
        ASSERT_NE(r->pTabData, nullptr);
        EXPECT_STREQ(def->Navn, r->Navn);
        EXPECT_EQ(def->Type, r->Type);
        EXPECT_STREQ(r->Navn, kLayouts[tables].name);
        EXPECT_EQ(def->RecSize, kLayouts[tables].recSize) << r->Navn;
        EXPECT_EQ(def->Felt[def->iStatus].Offset, kLayouts[tables].statusAt) << r->Navn;
        EXPECT_TRUE(def->Art == 'E' || def->Art == 'R');
        // Letter, reference code and name are each a key for a lookup, so a repeated one would
        // make one of the two tables impossible to find by it.
        EXPECT_TRUE(letters.insert(r->Type).second) << r->Navn;
        EXPECT_TRUE(refs.insert(r->RefKode).second) << r->Navn;
        EXPECT_TRUE(names.insert(r->Navn).second);
        CheckLayout(def, 0);
        fields += def->AntalFelter;
        bytes += def->RecSize;
        ++tables;
    }
    // kLayouts holds no field counts, so the total of 837 is what reveals a field split in two or
    // merged with its neighbour while the record size stays the same.
    EXPECT_EQ(tables, 88);
    EXPECT_EQ(fields, 837);
    EXPECT_EQ(bytes, 5277);
    // The end row sits right after the last table and is empty in its other members too.
    const TabReg& end = gTabRegister[kAntalTabeller];
    EXPECT_EQ(end.Navn, nullptr);
    EXPECT_EQ(end.Type, 0);
    EXPECT_EQ(end.pTabDef, nullptr);
    EXPECT_EQ(end.pTabData, nullptr);
    EXPECT_EQ(end.RefKode, 0);
}

TEST(Catalogue, EventAndPostingDefinitions)
{
    // These definitions are reached through their own globals and not by the walk over the
    // registry, so their field counts, sizes and letters are given here one by one.
    CheckLayout(&gSkeTabDef, 26);
    CheckLayout(&gTimoakTabDef, 13);
    CheckLayout(&gUdplatimTabDef, 10);
    CheckLayout(&gHontimTabDef, 7);
    EXPECT_EQ(gSkeTabDef.RecSize, 99);
    EXPECT_EQ(gTimoakTabDef.RecSize, 31);
    EXPECT_EQ(gUdplatimTabDef.RecSize, 31);
    EXPECT_EQ(gHontimTabDef.RecSize, 22);
    EXPECT_EQ(gSkeTabDef.Type, 'S');
    EXPECT_EQ(gTimoakTabDef.Type, 'B');
    EXPECT_EQ(gUdplatimTabDef.Type, 'H');
    EXPECT_EQ(gHontimTabDef.Type, 'I');
    EXPECT_EQ(gSkeTabDef.BlokRecs, 5000);
    EXPECT_EQ(gTimoakTabDef.BlokRecs, 10000);
    EXPECT_EQ(gHontimTabDef.BlokRecs, 1000);
    EXPECT_EQ(gSkeTabDef.iTid, 2);
    EXPECT_EQ(gTimoakTabDef.iTid, 3);
    EXPECT_EQ(gTimoakTabDef.iStatus, 1);
    // The comparison is byte by byte, so the literal must be compiled to the same encoding as the
    // field name.
    EXPECT_EQ(std::string(gSkeTabDef.Felt[24].Navn), "Ændret_af");
    EXPECT_EQ(gSkeTabDef.Felt[24].Offset, 82);
    // The letters B, H and I are the registered sphp, uvfo and akpl: the registry finds those.
    TabDef* def = nullptr;
    TabData* data = nullptr;
    ASSERT_EQ(FindTabByType('B', &def, &data), 0);
    EXPECT_STREQ(def->Navn, "sphp");
}

TEST(Catalogue, NonAsciiTypeLettersAreSingleWindows1252Bytes)
{
    const struct {
        uint8_t letter;
        const char* name;
    } kCases[] = {{0xA7, "mvsh"},  {0xA4, "frit"},     {0xA3, "unko"},       {0xD8, "skfalokarel"},
                  {0xE6, "tif"},   {0xC5, "ferieopg"}, {0xBD, "ffgrund"},    {0xC6, "fffagfordl"},
                  {0xF8, "ffpgrel"}, {0xE5, "medaskeprior"}};
    for (const auto& c : kCases) {
        TabDef* def = nullptr;
        TabData* data = nullptr;
        // Where char is signed, a letter such as 0xA7 turns negative here. The lookup must still
        // match it with the unsigned letter in the registry.
        ASSERT_EQ(FindTabByType(char(c.letter), &def, &data), 0) << c.name;
        EXPECT_STREQ(def->Navn, c.name);
        EXPECT_EQ(def->Type, c.letter);
        EXPECT_NE(data, nullptr);
    }
    int nonAscii = 0;
    // Each comparison adds 0 or 1. The total equals the number of cases above, so no such letter
    // goes untested.
    for (const TabReg* r = gTabRegister; r->Navn; ++r) nonAscii += r->Type >= 0x80;
    EXPECT_EQ(nonAscii, 10);
    // Field names are Windows-1252 too.
    EXPECT_EQ(static_cast<uint8_t>(gTabDef_anom.Felt[1].Navn[10]), 0xE5);   // Ansvarsområde
}

TEST(Catalogue, LookupsByTypeNameAndRefCode)
{
    // Pointers that are neither null nor usable: a failed lookup has to clear both, so that a
    // caller cannot go on with a stale table.
    TabDef* def = reinterpret_cast<TabDef*>(1);
    TabData* data = reinterpret_cast<TabData*>(1);
    EXPECT_EQ(FindTabByType('S', &def, &data), -1);
    EXPECT_EQ(def, nullptr);
    EXPECT_EQ(data, nullptr);
    // Table names are matched with regard to case, unlike the file names in the folder test below.
    EXPECT_EQ(FindTabByName("AKTI", &def, &data), -1);
    EXPECT_EQ(def, nullptr);
    ASSERT_EQ(FindTabByName("akti", &def, &data), 0);
    EXPECT_EQ(def, &gTabDef_akti);
    EXPECT_EQ(data, &gTabData_akti);
    EXPECT_EQ(def->RecSize, 402);
    EXPECT_EQ(def->AntalFelter, 53);
    EXPECT_EQ(def->SkeOffset, 12);
    EXPECT_EQ(def->iGruppe, 4);
    EXPECT_EQ(def->iMinStartUge, 11);
    EXPECT_EQ(def->iSlutDag, 17);
    ASSERT_EQ(FindTabByRefCode(0x42, &def, &data), 0);
    EXPECT_STREQ(def->Navn, "kaldag");
    // A caller that needs just the definition may pass null for the data.
    ASSERT_EQ(FindTabByRefCode(0x82, &def, nullptr), 0);
    EXPECT_STREQ(def->Navn, "akti");
    EXPECT_EQ(FindTabByRefCode(0x01, &def, &data), -1);
    EXPECT_EQ(FindTabRegOf(&gTabDef_loka)->RefKode, 0x8E);
}

TEST(Catalogue, RepeatedFieldNamesAreAmbiguous)
{
    // -2 tells that several fields share the name, -1 that none has it; a name found once gives
    // its index.
    EXPECT_EQ(FindFieldByName(&gTabDef_tg, "Navn"), -2);
    EXPECT_EQ(FindFieldByName(&gTabDef_elev, "Navn"), -2);
    EXPECT_EQ(FindFieldByName(&gTabDef_elev, "Elevnavn"), 3);
    EXPECT_EQ(FindFieldByName(&gTabDef_akti, "Fradato"), 10);
    EXPECT_EQ(FindFieldByName(&gTabDef_akti, "nix"), -1);
    // The import columns reach the repeated fields by number, in order.
    EXPECT_EQ(gTabDef_tg.ImportKol[1], 3);
    EXPECT_EQ(gTabDef_tg.ImportKol[9], 11);
    // Column 3 is left out of the import. The closing 0 is compared as well, so a list that goes
    // on too long fails.
    const uint8_t elevCols[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 0};
    EXPECT_EQ(std::memcmp(gTabDef_elev.ImportKol, elevCols, sizeof elevCols), 0);
}

// Writes a table file byte by byte from the layout alone.
std::string IndependentTableFile(uint32_t version, uint32_t stamp, const Layout& l,
                                 const std::vector<std::string>& recs)
{
    std::string out;
    // Writes the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    u32(version);
    u32(stamp);
    // The word and three zero bytes fill ten bytes. With the three numbers of four bytes the
    // header is 22 bytes long, and the records follow at once.
    out.append("RecSize", 7);
    out.push_back('\0');
    out.push_back('\0');
    out.push_back('\0');
    u32(uint32_t(l.recSize));
    for (const std::string& r : recs) out += r;
    return out;
}

// FNV-1a of every saved table file of the test below, in registry order.
constexpr uint64_t kSavedFolderFingerprint = 4557852894150373495ull;

TEST(Catalogue, EveryTableOfADataFolderLoadsIntactAndSavesBack)
{
    TempDir dir;
    const StierScope savedSti;
    gDataSti = dir.Path();
    // The same number as in the headers written below.
    gVersion = 10000;
    CreateFolder(dir.File("data"));
    // The standard fixes the sequence of this generator for a given seed, but not the results of
    // its distributions, so the numbers are cut down with % instead. The fingerprint below depends
    // on that.
    std::mt19937 rng(1234);
    std::vector<std::vector<std::string>> all;
    std::vector<std::string> files;
    for (const Layout& l : kLayouts) {
        const int n = 1 + int(rng() % 25);
        std::vector<std::string> recs;
        for (int i = 0; i < n; ++i) {
            std::string r(size_t(l.recSize), '\0');
            for (char& c : r) c = char(rng() & 0xFF);
            // The status byte must not be random like the rest of the record: the first record
            // gets 1, the others 10 to 29. The order and number of draws are part of the
            // fingerprint.
            r[size_t(l.statusAt)] = char(i == 0 ? 1 : 10 + int(rng() % 20));
            recs.push_back(r);
        }
        const std::string bytes = IndependentTableFile(10000, uint32_t(rng()), l, recs);
        // Upper-case file names on half the tables: names compare without regard to case.
        std::string fname = l.name;
        // Every second table, those with an odd index.
        if (all.size() % 2)
            for (char& c : fname) c = char(std::toupper(static_cast<unsigned char>(c)));
        SkrivFileBytes(dir.File("data") + "/" + fname + ".DAT", bytes);
        files.push_back(dir.File("data") + "/" + fname + ".DAT");
        all.push_back(recs);
    }
    for (size_t t = 0; t < all.size(); ++t) {
        TabReg& r = gTabRegister[t];
        SCOPED_TRACE(r.Navn);
        ASSERT_EQ(LoadTab(r.pTabDef, r.pTabData), 0);
        // Must hold before the loop, which asks for each record by its number.
        ASSERT_EQ(r.pTabData->wRecCnt, all[t].size());
        for (size_t i = 0; i < all[t].size(); ++i)
            ASSERT_EQ(std::memcmp(GetRec(r.pTabData, uint32_t(i), r.pTabDef), all[t][i].data(),
                                  all[t][i].size()),
                      0);
    }
    // Saving back, unchanged and then with every block flagged, gives the same bytes.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t t = 0; t < all.size(); ++t) {
            TabReg& r = gTabRegister[t];
            // Read again before each save, so each pass is compared with the file as it stood just
            // before.
            const std::string before = LaesFileBytes(files[t]);
            // Without this the second pass would have no changed blocks to write, and the writing
            // of whole tables would go untested.
            if (pass == 1) MarkAllDirty(r.pTabDef, r.pTabData);
            ASSERT_EQ(SaveTab(r.pTabDef, r.pTabData, nullptr), 0) << r.Navn;
            EXPECT_EQ(LaesFileBytes(files[t]), before) << r.Navn;
        }
    }
    // As many files as were written: a save under a name in other letters would leave a second
    // file on a file system that tells them apart.
    EXPECT_EQ(ListFolder(dir.File("data")).size(), all.size());

    // The saved folder has one fingerprint in every build (native, win64, win32 share the
    // code and the generator): the files are the same bytes wherever they are written.
    uint64_t fnv = 1469598103934665603ull;
    // One running value over the files, with no mark between them, so their order counts as well
    // as their bytes.
    for (const std::string& f : files)
        for (unsigned char c : LaesFileBytes(f)) fnv = (fnv ^ c) * 1099511628211ull;
    // A change to the layouts, the seed, the version number or the order of the draws gives
    // another value, and the constant must then be worked out again.
    EXPECT_EQ(fnv, kSavedFolderFingerprint);
    // The tables are globals and would otherwise stay filled for the tests that follow.
    FreeAllTabs();
}

}  // namespace

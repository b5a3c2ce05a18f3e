#include "store/loadsave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/threads.h"
#include "store/changes.h"
#include "store/dataerror.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/reorg.h"
#include "store/saveset.h"
#include "store/services.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/services_windows.h"
#include "store/settingvalues.h"
#include "store/tabfile.h"
#include "store/tally/families.h"

LoadSaveRec gLoadSave;

const char* const kGemFejlTekst = "Data kunne ikke gemmes.";
const char* const kDataFilUlaeseligTekst =
    "Datafilen %s findes, men kan ikke læses.\nData indlæses ikke, og intet bliver gemt.\nKontakt KARV-support!";

namespace {

std::atomic<bool>& gLoadFejlet = gLoadSave.LoadFejlet;
std::atomic<std::thread::id>& gLaeseTraad = gLoadSave.LaeseTraad;

const char* const kAktiPrioFil = "data/aktiprioriteter.dat";
const char* const kEventFiler[] = {"data/skemabeg.dat", "data/timoak.dat", "data/udplatim.dat", "data/hontim.dat"};
const char* const kKopiMappe = "data/arbejdskopi/";
const char* const kKopiListe = "data/arbejdskopi/indhold.lst";

void DialogTekst(bool dialog, const char* tekst)
{
    if (dialog) WaitDialogShow(tekst);
}

// The data-error stop: the message with the file and its cause on a line of its own, the log
// line, the dialog closed.
int LoadStop(bool dialog, bool vist)
{
    gLoadFejlet = true;
    const DataFileError fejl = LastDataFileError();
    const std::string linje = DataFileErrorLine();
    if (!vist) {
        if (fejl.kind == DataFileErrorKind::Unreadable) {
            char tekst[1024];
            std::snprintf(tekst, sizeof tekst, kDataFilUlaeseligTekst, fejl.path.c_str());
            ShowMessage(kDataErrorCaption, (std::string(tekst) + "\n" + linje).c_str(), UiIcon::Error);
        } else {
            ShowMessage(kDataErrorCaption, (std::string(kDataErrorText) + "\n" + linje).c_str(), UiIcon::Error);
        }
    }
    LogPrintf("** Fejl: LoadAllData(): %s; data gemmes ikke\n", linje.c_str());
    if (dialog) CloseProgress();
    return kLoadDataFejl;
}

// A data file that the load will read: nothing there, or a regular file of a size the formats
// allow that can be opened; its size goes to *stoerrelse (-1 when nothing is there). False with
// the cause noted otherwise.
bool KanLaeses(const std::string& sti, int64_t* stoerrelse)
{
    if (NoteUnusableDataPath(sti, stoerrelse)) return false;
    if (*stoerrelse < 0) return true;
    errno = 0;
    FILE* f = OpenFile(sti, "rb");
    if (!f) {
        NoteDataFileSystemError(sti, DataFileErrorKind::Unreadable, errno != 0 ? errno : EIO);
        return false;
    }
    std::fclose(f);
    return true;
}

std::string Rel(const std::string& navn) { return gDataSti + navn; }

// Removes the half-written files a save left behind when the program was stopped during it
// ("<file>.tmp<process>_<n>" beside the file). A writing copy only: a read-only copy may run
// beside a writing one that is saving.
void FjernEfterladteSkrivefiler()
{
    if (gSkemaLaast) return;
    for (const std::string& navn : ListFolder(Rel("data"))) {
        const size_t t = navn.rfind(".tmp");
        if (t == std::string::npos || t == 0) continue;
        const std::string hale = navn.substr(t + 4);
        const size_t u = hale.find('_');
        auto cifre = [](const std::string& x) {
            return !x.empty() && x.find_first_not_of("0123456789") == std::string::npos;
        };
        if (u == std::string::npos || !cifre(hale.substr(0, u)) || !cifre(hale.substr(u + 1))) continue;
        if (RemoveFile(Rel("data/" + navn))) LogPrintf("** Info: Halvt skrevet fil fjernet: data/%s\n", navn.c_str());
    }
}

// True when the table's file already holds exactly what a save would write: no block is
// dirty (so every block would be copied from the file), and the file has the header and the
// size of the table as it stands. Such a file is left as it is.
bool FilUaendret(const TabDef* def, TabData* data)
{
    TrimFreeTail(def, data);
    if (data->wRecCnt == 0 || data->fIkkeIndlaest) return data->wRecCnt == 0;
    const uint32_t blok = def->BlokRecs > 0 ? uint32_t(def->BlokRecs) : 1u;
    for (uint32_t b = 0; b <= data->wRecCnt / blok; ++b)
        if (IsBlockDirty(data, def, b)) return false;
    const std::string sti = TabFilePath(def);
    if (FileSize(sti) != int64_t(kRecSizeHeaderLgd) + int64_t(data->wRecCnt) * def->RecSize) return false;
    FILE* f = OpenFile(sti, "rb");
    if (!f) return false;
    uint8_t paa[kRecSizeHeaderLgd] = {}, ny[kRecSizeHeaderLgd];
    const size_t n = std::fread(paa, 1, sizeof paa, f);
    std::fclose(f);
    EncodeRecSizeHeader(ny, gVersion, data->FilStempel, uint32_t(def->RecSize));
    return n == sizeof paa && std::memcmp(paa, ny, sizeof ny) == 0;
}

// The working copy of a file (relative to the data folder).
std::string KopiNavn(const std::string& rel)
{
    if (rel == "data/skemabeg.dat") return "data/skemabegkopi.dat";
    if (rel == "data/timoak.dat") return "data/timoakkopi.dat";
    return kKopiMappe + BaseName(rel);
}

}  // namespace

bool DataIndlaesningFejlet() { return gLoadFejlet; }

void SpaerGemning() { gLoadFejlet = true; }

int LoadAllData(bool dialog)
{
    RegisterTallyFamilies();
    DataLock laas;
    gLaeseTraad = std::this_thread::get_id();
    gLoadFejlet = true;
    DialogTekst(dialog, "HENTER DATA  - ET ØJEBLIK");

    ClearDataFileError();
    // A save that was stopped is finished or undone first, so that every file is old or
    // every file is new.
    if (RecoverSaveJournal() != 0) return LoadStop(dialog, false);
    // The undo record of an external import is the saved one again, as the data are.
    if (const auto glem = Services<ExchangeServices>().GlemImportFortryd) glem();

    // A file that is there but cannot be read stops the load before anything is read.
    std::vector<std::string> filer;
    for (TabReg* r = gTabRegister; r->Navn; ++r) filer.push_back(TabFilePath(r->pTabDef));
    for (const char* f : kEventFiler) filer.push_back(Rel(f));
    filer.push_back(Rel(kAktiPrioFil));
    std::vector<int64_t> stoerrelser(filer.size());
    for (size_t i = 0; i < filer.size(); ++i)
        if (!KanLaeses(filer[i], &stoerrelser[i])) return LoadStop(dialog, false);

    FjernEfterladteSkrivefiler();
    // Every table's arrays from one block: the records of every file and each table's spare
    // ones, their sort arrays, their flags (at most one a record) and the alignment of each
    // table's three pieces.
    size_t bytes = 0;
    size_t fil = 0;
    for (TabReg* r = gTabRegister; r->Navn; ++r) {
        const int64_t stoerrelse = stoerrelser[fil++];
        const size_t rs = size_t(r->pTabDef->RecSize > 0 ? r->pTabDef->RecSize : 1);
        if (stoerrelse > 0)
            bytes += size_t(stoerrelse) + size_t(stoerrelse) / rs * (sizeof(uint32_t) + 1) +
                     kLoadLedige * (rs + sizeof(uint32_t) + 1) + 256;
    }
    const TabDef* const afsnitDefs[] = {&gSkeTabDef, &gTimoakTabDef, &gUdplatimTabDef, &gHontimTabDef};
    for (size_t i = 0; i < 4; ++i) {
        const int64_t stoerrelse = stoerrelser[fil++];
        if (stoerrelse > 0) bytes += SectionFileBlockBytes(size_t(stoerrelse), size_t(afsnitDefs[i]->RecSize));
    }
    TabLoadBlock blok(bytes);
    for (TabReg* r = gTabRegister; r->Navn; ++r) {
        const int res = LoadTab(r->pTabDef, r->pTabData, &blok);
        if (res != 0) return LoadStop(dialog, res == -1);
        r->pTabData->fReorg = 1;
        r->pTabData->GruppeValg = 0x7FFFFFFF;
    }
    int (*const loaders[])(TabLoadBlock*) = {LoadSkemabeg, LoadTimoak, LoadUdplatim, LoadHontim};
    for (size_t i = 0; i < 4; ++i)
        if (loaders[i](&blok) != 0) return LoadStop(dialog, false);

    if (!gIniFil.empty()) {
        const int skift = IniGetInt("global", "versionskift", int(gVersion), gIniFil);
        if (skift < int(gVersion)) IniWriteString("global", "versionskift", std::to_string(int(gVersion)).c_str(), gIniFil);
    }
    DialogTekst(dialog, "REORGANISERER DATA - ET ØJEBLIK");
    CreateAllPlaceholders();
    const TallyServices& tal = Services<TallyServices>();
    if (tal.AllocPlanTalTabs) tal.AllocPlanTalTabs();
    if (tal.AllocMedTal) tal.AllocMedTal();
    const ObjectWindowServices& vinduer = Services<ObjectWindowServices>();
    if (vinduer.LoadLocalElvRel) vinduer.LoadLocalElvRel();
    if (vinduer.HentGrupper) vinduer.HentGrupper();
    if (vinduer.AgeSkphIni) vinduer.AgeSkphIni();
    gLoadFejlet = false;
    if (const auto indlaes = Services<ExchangeServices>().IndlaesImport) indlaes(dialog);
    if (const auto sls = Services<StoreServices>().InitSlsKoder) sls();
    if (LoadAktiPrioriteter() != 0) return LoadStop(dialog, false);
    return 0;
}

int SaveAllData(bool dialog, bool gemGrupper)
{
    DialogTekst(dialog, "GEMMER DATA  - ET ØJEBLIK");
    if (gLoadFejlet) {
        LogPrintf("** Fejl: SaveAllData(): data blev ikke indlæst; intet gemmes\n");
        return kSaveIkkeIndlaest;
    }
    // Windows are told before the lock is taken: they may need the tables to answer. Only the
    // user interface thread walks the window list; the automatic save leaves them alone.
    if (std::this_thread::get_id() == gLaeseTraad.load())
        if (const auto tell = Services<StoreServices>().BroadcastWndMsg) tell(UM_PLAN_REFRESH, 0, 0, nullptr);

    DataLock laas;
    ClearDataFileError();
    const int aendret = gDataAendret.exchange(0);
    // Every file is written beside its old one; only the commit puts them in place, so a
    // failure anywhere (or a stop) leaves every file as it was.
    DataSaveSet saet;
    int resultat = 0;
    const ObjectWindowServices& vinduer = Services<ObjectWindowServices>();
    if (vinduer.SaveLocalElvRel) vinduer.SaveLocalElvRel();
    if (vinduer.SaveSkphIni) vinduer.SaveSkphIni();
    for (TabReg* r = gTabRegister; r->Navn && resultat == 0; ++r) {
        if (FilUaendret(r->pTabDef, r->pTabData)) continue;
        resultat = SaveTab(r->pTabDef, r->pTabData, nullptr);
    }
    if (resultat == 0) {
        int (*const savers[])() = {SaveSkemabeg, SaveTimoak, SaveUdplatim, SaveHontim};
        for (auto save : savers)
            if (resultat == 0) resultat = save();
    } else {
        LogPrintf("** Fejl: SaveAllData(): en tabel kunne ikke gemmes; begivenheder og posteringer gemmes ikke\n");
    }
    if (resultat == 0 && gemGrupper && vinduer.GemGrupper) vinduer.GemGrupper(dialog);
    if (resultat == 0) resultat = SaveCntLokaleBeg();
    // Before the former priorities are read (a save during the load) there is nothing to
    // write: the file stays as it is.
    if (resultat == 0 && AktiPrioOrigTab) resultat = SaveAktiPrioriteter();
    const ExchangeServices& udveksling = Services<ExchangeServices>();
    if (resultat == 0 && udveksling.SkrivImportFortryd) resultat = udveksling.SkrivImportFortryd();
    if (resultat == 0)
        resultat = saet.Commit();
    else
        saet.Abandon();
    if (resultat == 0 && udveksling.ImportFortrydGemt) udveksling.ImportFortrydGemt();
    if (resultat != 0) {
        if (aendret) gDataAendret = 1;
        LogPrintf("** Fejl: SaveAllData(): gemning fejlede (%d); ingen fil er ændret\n", resultat);
        LogPrintf("** Fejl: SaveAllData(): %s\n", DataFileErrorLine().c_str());
    }
    return resultat;
}

void CloseProgress()
{
    if (gCloseProgressPauseMs) SleepMs(gCloseProgressPauseMs);
    WaitDialogClose();
}

int LoadDataWithProgress()
{
    WaitDialogShow("HENTER DATA  - ET ØJEBLIK");
    const int res = LoadAllData(true);
    if (res == kLoadDataFejl) return res;   // the dialog is closed already
    if (const auto mvImport = Services<StudentPlanServices>().MvImport) mvImport();
    CloseProgress();
    return res;
}

int SaveDataWithProgress(bool dialogVises, bool gemGrupper)
{
    if (!dialogVises) WaitDialogShow("GEMMER DATA  - ET ØJEBLIK");
    const int res = SaveAllData(true, gemGrupper);
    if (!dialogVises) CloseProgress();
    // The user is told when the data were not saved, with the file and the cause.
    if (res != 0 && res != kSaveIkkeIndlaest)
        ShowMessage(kDataErrorCaption, (std::string(kGemFejlTekst) + "\n" + DataFileErrorLine()).c_str(),
                    UiIcon::Error);
    return res;
}

int AutoSaveThread(AutoGemRec* rec)
{
    // What the save keeps between calls goes with this scope, before the thread ends.
    const ThreadKeptScope kept;
    bool gem = false;
    {
        DataLock laas;
        const AendringTalRec& a = gAendringTal;
        const int64_t sum = int64_t(a.NyBeg) + a.SendtBeg + a.SletBeg + a.SletSendtBeg + a.NyPost + a.SendtPost +
                            a.SletPost + a.SletSendtPost;
        gem = gDataAendret != 0 && sum != 0;
    }
    if (gem) SaveAllData(false, rec->GemGrupper != 0);
    rec->Koerer = false;
    return 0;
}

void StartAutoSave()
{
    AutoGemRec& rec = gAutoGemRec;
    if (rec.Koerer) return;
    rec.GemGrupper = 0;
    if (rec.Traad.joinable()) rec.Traad.join();
    rec.Koerer = true;
    try {
        rec.Traad = std::thread(AutoSaveThread, &rec);
    } catch (...) {
        rec.Koerer = false;
        LogPrintf("** Fejl: StartAutoSave(): tråden kunne ikke startes\n");
    }
}

void WaitForAutoSave()
{
    if (gAutoGemRec.Traad.joinable()) gAutoGemRec.Traad.join();
}

std::vector<std::string> SavedFiles()
{
    std::vector<std::string> filer;
    for (TabReg* r = gTabRegister; r->Navn; ++r) filer.push_back(std::string("data/") + r->Navn + ".DAT");
    for (const char* f : kEventFiler) filer.emplace_back(f);
    filer.emplace_back("data/CntLokaleBeg.dat");
    filer.emplace_back("data/aktiprioriteter.dat");
    filer.emplace_back("data/skemaimport.fortryd");
    filer.emplace_back("ini/ElvRelLokal.dat");
    return filer;
}

int MakeWorkCopies()
{
    DataLock laas;
    const std::string liste = Rel(kKopiListe);
    if (!CreateFolder(Rel(kKopiMappe))) {
        LogPrintf("** Fejl: MakeWorkCopies(): mappen %s kunne ikke oprettes\n", Rel(kKopiMappe).c_str());
        return -1;
    }
    RemoveFile(liste);
    std::string indhold;
    int resultat = 0;
    for (const std::string& rel : SavedFiles()) {
        const std::string kopi = KopiNavn(rel);
        if (FileExists(Rel(rel))) {
            if (!CopyFileTo(Rel(rel), Rel(kopi))) {
                LogPrintf("** Fejl: MakeWorkCopies(): %s kunne ikke kopieres\n", rel.c_str());
                resultat = -1;
            }
            indhold += rel + ";" + kopi + "\n";
        } else {
            RemoveFile(Rel(kopi));
            indhold += rel + ";\n";
        }
    }
    if (SaveStartTid() != 0) resultat = -1;
    // Without the list the copies are not used: it is written only when every copy is there.
    if (resultat == 0 && !SkrivWholeFile(liste, indhold.data(), indhold.size())) resultat = -1;
    return resultat;
}

int RestoreWorkCopies()
{
    WaitForAutoSave();
    DataLock laas;
    std::string indhold;
    if (!LaesWholeFile(Rel(kKopiListe), indhold)) {
        if (FolderExists(Rel(kKopiMappe))) {
            LogPrintf("** Fejl: RestoreWorkCopies(): arbejdskopierne er ufuldstændige og bruges ikke\n");
            return -1;
        }
        // Copies of an earlier program: the event and hour-posting files only.
        int res = 0;
        for (const char* rel : {"data/skemabeg.dat", "data/timoak.dat"}) {
            const std::string kopi = Rel(KopiNavn(rel));
            if (FileExists(kopi) && !CopyFileTo(kopi, Rel(rel))) res = -1;
        }
        return res;
    }
    int resultat = 0;
    size_t pos = 0;
    while (pos < indhold.size()) {
        size_t slut = indhold.find('\n', pos);
        if (slut == std::string::npos) slut = indhold.size();
        const std::string linje = indhold.substr(pos, slut - pos);
        pos = slut + 1;
        const size_t semi = linje.find(';');
        if (semi == std::string::npos) continue;
        const std::string rel = linje.substr(0, semi);
        const std::string kopi = linje.substr(semi + 1);
        bool ok;
        if (kopi.empty())
            ok = RemoveFile(Rel(rel));
        else
            ok = CopyFileTo(Rel(kopi), Rel(rel));
        if (!ok) {
            LogPrintf("** Fejl: RestoreWorkCopies(): %s kunne ikke genskabes\n", rel.c_str());
            resultat = -1;
        }
    }
    return resultat;
}

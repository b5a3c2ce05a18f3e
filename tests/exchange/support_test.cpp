/*
 * Runs the support package from the files on disk to the upload and the closing box, with
 * temporary folders and a fake web transport in place of the real ones. The fixture lays out a
 * small program folder and data folder, SendSupportPakke packs and sends them, and the test cuts
 * the zip out of the recorded request and unpacks it to see what the service would get. A log of
 * the dialog's callbacks and the recorded boxes show what the user saw. The remaining tests take
 * the steps one at a time: the package's name, the folder listing and the codes of the packing.
 */
#include "exchange/support.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/statescope.h"
#include "store/globals.h"
#include "support/zipread.h"
#include "web_fixture.h"

namespace {

const char kUpload[] = "/cgi-bin/adm/karvdata.pl";
// The bytes that follow the zip in the upload. Received() cuts exactly this many from the end, so
// the text must match what the sender writes.
const char kTail[] = "\r\n------4a78z359399------\r\n";

// The dialog's side of the work: every text line and every hide and show.
struct DialogLog {
    std::vector<std::string> texts;
    std::vector<bool> shown;
    // Both callbacks hold this object's address, so a copied DialogLog would go on writing to the
    // vectors of the first one.
    SupportDialog dlg{[this](const std::string& t) { texts.push_back(t); }, [this](bool v) { shown.push_back(v); }};
};

struct SupportPackage : WebFixture {
    void SetUp() override
    {
        WebFixture::SetUp();
        // The number ends the package's stem: database "skoledb", server up to its first dot
        // "srv1", then 3, gives "skoledbsrv13".
        gInsNr = 3;
        Ini("[global]\r\nskolenr=7\r\n[kontakt]\r\ndatabase=skoledb\r\nserver=srv1.skole.dk\r\n");
        SkrivFileBytes(prog.File("karv.exe"), "MZ program");
        SkrivFileBytes(prog.File("opdat.lck"), "opdaterer");
        // Long and repetitive, with a different ending, so that a lost or repeated tail shows when
        // the bytes are compared.
        SkrivFileBytes(data.File("data/akti.dat"), std::string(40000, 'a') + "slut");
        // This lock file must stay out of the package, whereas opdat.lck in the program folder is
        // packed.
        SkrivFileBytes(data.File("ini/KARV.LCK"), "start");
        // An empty subfolder, which must give no entry in the package.
        CreateFolder(data.File("data/under"));
        web.Answer(kUpload, 200, "ok");
    }
    void TearDown() override
    {
        WebFixture::TearDown();
    }
    // The package as the web service received it, unpacked.
    std::map<std::string, ZipEntry> Received(std::string* fileName)
    {
        std::map<std::string, ZipEntry> entries;
        const std::vector<FakeWebRequest> posts = web.RequestsOf(kUpload);
        // ASSERT macros work only in functions returning void, so a wrong number of uploads is
        // added as a failure and the map comes back empty, with fileName untouched.
        if (posts.size() != 1) {
            ADD_FAILURE() << posts.size() << " uploads";
            return entries;
        }
        const std::string& body = posts[0].Body;
        // 10 is the length of filename=" with its quote; the name runs to the next quote.
        const size_t name = body.find("filename=\"") + 10;
        *fileName = body.substr(name, body.find('"', name) - name);
        // The first blank line ends the headers of the part. Searching from the front matters,
        // since the zip's own bytes may hold the same four characters.
        const size_t start = body.find("\r\n\r\n") + 4;
        // sizeof counts the closing null too, which is not sent.
        const size_t tail = sizeof kTail - 1;
        const std::string zip = data.File("modtaget.zip");
        // Written to the data folder and not the temporary one, whose contents the test lists
        // afterwards.
        SkrivFileBytes(zip, body.substr(start, body.size() - start - tail));
        EXPECT_TRUE(LaesZip(zip, &entries));
        RemoveFile(zip);
        return entries;
    }

    TempDir temp;
    // Needs the path of temp, so it must be declared after it; members are built in the order they
    // are declared.
    TempFolderScope tempScope{temp.Path()};
    FakeWebTransport net{web};
    DialogLog d;

private:
    InsNrScope insNr_;
};

// The time a zip entry should carry for a file. Zip entries hold local time in the DOS format,
// which keeps seconds in steps of two, so the file's time is packed the same way before the two
// are compared. The folder listing uses UTC instead, see ListedLine.
uint32_t DosTimeOf(const std::string& path)
{
    FolderEntry e;
    EXPECT_TRUE(PathEntry(path, &e));
    const LocalTime t = LocalTimeOf(e.Skrevet);
    return DosTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

TEST_F(SupportPackage, EveryFileOfTheFoldersIsPackedSentAndCleanedUp)
{
    // An earlier package of this installation goes; one of another installation stays.
    SkrivFileBytes(temp.File("skoledbsrv13-2020.01.02-10.00.zip"), "gammel");
    // The stem "skoledbsrv13" is also the start of this name, so a clean-up that matched the stem
    // without the dash would delete it.
    SkrivFileBytes(temp.File("skoledbsrv134-2020.01.02-10.00.zip"), "anden");

    EXPECT_EQ(SendSupportPakke(d.dlg), SupportUdfald::Sendt);

    std::string name;
    const std::map<std::string, ZipEntry> got = Received(&name);
    std::vector<std::string> names;
    // The map is sorted by key, so the comparison does not depend on the order of packing.
    for (const auto& e : got) names.push_back(e.first);
    EXPECT_EQ(names, (std::vector<std::string>{"data/akti.dat", "ini/karv.ini", "karv.exe", "log/dirlst.txt",
                                               "log/karv.log", "opdat.lck"}))
        << Log();
    ASSERT_EQ(got.count("data/akti.dat"), 1u);
    const ZipEntry& akti = got.at("data/akti.dat");
    EXPECT_EQ(akti.Bytes, LaesFileBytes(data.File("data/akti.dat")));
    // Method 8 is deflate in the zip format, so the file was compressed and not just stored.
    EXPECT_EQ(akti.Method, 8);
    EXPECT_EQ(akti.DosDate, DosTimeOf(data.File("data/akti.dat")));
    EXPECT_EQ(got.at("opdat.lck").Bytes, "opdaterer");
    const std::string listing = got.at("log/dirlst.txt").Bytes;
    EXPECT_EQ(listing.find("[version]"), 0u) << listing;
    // Each search starts where the last heading was found, so the folders must also come in this
    // order.
    size_t at = 0;
    for (const std::string& p : {prog.Path() + "*.*", gDataSti + "data\\*.*", gDataSti + "ini\\*.*",
                                 gDataSti + "log\\*.*"}) {
        at = listing.find("\nIndhold af : " + p + "\n\n", at);
        EXPECT_NE(at, std::string::npos) << p;
    }

    // The package's own name, dated; nothing of it or the listing is left.
    ASSERT_EQ(name.size(), std::string("skoledbsrv13-2026.01.02-10.00.zip").size()) << name;
    EXPECT_EQ(name.substr(0, 13), "skoledbsrv13-");
    EXPECT_EQ(name.substr(name.size() - 4), ".zip");
    // The upload names the package without its folder, so the user's local path does not leave the
    // machine.
    EXPECT_EQ(web.RequestsOf(kUpload)[0].Body.find(temp.Path()), std::string::npos);
    std::vector<std::string> left;
    for (const FolderEntry& e : FindEntries(temp.Path() + "*.*")) left.push_back(e.Navn);
    EXPECT_EQ(left, std::vector<std::string>{"skoledbsrv134-2020.01.02-10.00.zip"});
    EXPECT_FALSE(FileExists(data.File("log/dirlst.txt")));
    EXPECT_TRUE(Logged("** User Temp mappe: " + temp.Path() + "skoledbsrv13.krv\n"));

    // The dialog showed each file, then the upload, and was hidden for the closing box.
    EXPECT_NE(std::find(d.texts.begin(), d.texts.end(), "Pakker filen: akti.dat"), d.texts.end());
    ASSERT_FALSE(d.texts.empty());
    EXPECT_EQ(d.texts.back(), "Sender data til support. Vent...");
    // Hidden once and not shown again after a success. A packing error hides it for the box and
    // then shows it again.
    EXPECT_EQ(d.shown, std::vector<bool>{false});
    const std::vector<RecordedBox> boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Information");
    EXPECT_EQ(boxes[0].text, "Data'ene er nu sendt til KARV-support!");
    EXPECT_EQ(boxes[0].icon, UiIcon::Info);
}

TEST_F(SupportPackage, AFailedUploadWarnsAndKeepsThePackage)
{
    struct Case {
        const char* name;
        int status;
        bool refuse;
        const char* reason;
    } cases[] = {
        {"the service refuses", 200, true, "Der er ingen forbindelse til KARV's web-server."},
        {"the service answers 500", 500, false, "KARV's web-server svarede 500."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        web.Clear();
        web.Answer(kUpload, c.status, "fejl");
        web.Refuse(c.refuse);
        EXPECT_EQ(SendSupportPakke(d.dlg), SupportUdfald::IkkeSendt);
        const std::vector<FolderEntry> left = FindEntries(temp.Path() + "*.*");
        // The folder is not emptied between the cases, so one file in the second round means that
        // the new run removed the package kept by the first.
        ASSERT_EQ(left.size(), 1u);
        const std::vector<RecordedBox> boxes = ui.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
        EXPECT_EQ(boxes[0].text, std::string("Data'ene kunne ikke sendes til KARV-support!\n") + c.reason +
                                     "\nPakken ligger i " + temp.Path() + left[0].Navn);
        // The listing is deleted even when the upload fails; only the package is kept.
        EXPECT_FALSE(FileExists(data.File("log/dirlst.txt")));
    }
}

TEST_F(SupportPackage, ThePackagesNameTakesSafePartsOfTheSettings)
{
    // The database gives at most nine characters ("abcdefghijkl" becomes "abcdefghi") and the
    // server its part before the first dot. Slashes, backslashes and colons become "_", so "a/b"
    // and "c:\x" give "a_bc__x3". The server "..\..\x" has nothing before its first dot, which
    // leaves only the number.
    struct Case {
        const char* database;
        const char* server;
        const char* stem;
    } cases[] = {
        {"skoledb", "srv1.skole.dk", "skoledbsrv13"},
        {"abcdefghijkl", "server", "abcdefghiserver3"},
        {"a/b", "c:\\x", "a_bc__x3"},
        {"", "..\\..\\x", "3"},
        {"db", "", "db3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        Ini(std::string("[kontakt]\r\ndatabase=") + c.database + "\r\nserver=" + c.server + "\r\n");
        const SupportNavne n = SupportPakkeNavne();
        EXPECT_EQ(n.Mappe, temp.Path());
        EXPECT_EQ(n.Stamme, temp.Path() + c.stem);
        EXPECT_EQ(n.Krv(), temp.Path() + c.stem + ".krv");
        EXPECT_EQ(n.Zip(2024, 3, 1, 9, 5), temp.Path() + c.stem + "-2024.03.01-09.05.zip");
    }
    // A temporary folder too long for a path leaves the package in the data folder.
    TempFolderScope tooLong(temp.Path() + std::string(260, 'x'));
    EXPECT_EQ(SupportPakkeNavne().Mappe, gDataSti);
}

// The listing's lines as the format gives them, from the entries' own facts.
std::string ListedLine(const std::string& path)
{
    FolderEntry e;
    EXPECT_TRUE(PathEntry(path, &e));
    // UTC, unlike the zip entries, so the listing does not change with the machine's time zone.
    const LocalTime t = UtcTimeOf(e.Skrevet);
    char line[300];
    if (e.Mappe)
        std::snprintf(line, sizeof line, "%02i-%02i-%2i   %02i:%02i     <DIR>          %s\n", t.day, t.month, t.year,
                      t.hour, t.minute, BaseName(path).c_str());
    else
        std::snprintf(line, sizeof line, "%02i-%02i-%2i   %02i:%02i       %10i   %s\n", t.day, t.month, t.year, t.hour,
                      t.minute, static_cast<int>(e.Stoerrelse), BaseName(path).c_str());
    return line;
}

TEST_F(SupportPackage, TheListingWritesEachFolderInItsFormat)
{
    // Kept outside the folders being listed, or the listing would count itself.
    const std::string listing = data.File("liste.txt");
    TempDir folder;
    CreateFolder(folder.File("tom"));
    CreateFolder(folder.File("mappe"));
    SkrivFileBytes(folder.File("mappe/b.dat"), "12345");
    CreateFolder(folder.File("mappe/sub"));
    SkrivFileBytes(folder.File("mappe/a.txt"), std::string(1234567, 'x'));

    // An empty folder gives 254 but still writes its heading. The next call appends to the same
    // file and returns its number of entries: two files and a subfolder make 3. The subfolder adds
    // no bytes to the total, 1234567 + 5 = 1234572.
    EXPECT_EQ(WriteDirListing(folder.File("tom\\*.*"), listing), 254);
    EXPECT_EQ(WriteDirListing(folder.File("mappe\\*.*"), listing), 3);
    EXPECT_EQ(LaesFileBytes(listing), "\nIndhold af : " + folder.File("tom\\*.*") + "\n\n" +
                                          "\nIndhold af : " + folder.File("mappe\\*.*") + "\n\n" +
                                          ListedLine(folder.File("mappe/a.txt")) +
                                          ListedLine(folder.File("mappe/b.dat")) +
                                          ListedLine(folder.File("mappe/sub")) +
                                          "             3 fil(er)        1234572 bytes\n");
    // ListedLine builds the expected text from format strings, so this one line is also checked
    // against a literal, to pin the column widths.
    EXPECT_NE(ListedLine(folder.File("mappe/b.dat")).find("            5   b.dat\n"), std::string::npos);
    // The folder for the listing is missing, so the file cannot be opened, and that gives 255.
    EXPECT_EQ(WriteDirListing(folder.File("mappe\\*.*"), folder.File("mangler/liste.txt")), 255);
}

TEST_F(SupportPackage, PackingFailuresGiveTheirCodesAndAreReported)
{
    const std::string file = data.File("data/akti.dat");
    EXPECT_EQ(ZipAddFile(data.File("ingen/mappe/p.zip"), file, "akti.dat"), kZipIkkeArkiv);
    EXPECT_EQ(ZipAddFile(data.File("p.zip"), data.File("mangler.dat"), "mangler.dat"), kZipIkkeFil);
    // A missing source file must not leave an empty archive behind.
    EXPECT_FALSE(FileExists(data.File("p.zip")));
    // An archive named without a '.' gets ".zip"; entries lose leading separators.
    EXPECT_EQ(ZipAddFile(data.File("pakke"), file, "\\data\\akti.dat"), 0);
    std::map<std::string, ZipEntry> got;
    ASSERT_TRUE(LaesZip(data.File("pakke.zip"), &got));
    EXPECT_EQ(got.count("data/akti.dat"), 1u);

    // The wrapper around ZipAddFile returns the same code, but also logs the failure and shows a
    // box, with the dialog hidden in the meantime.
    EXPECT_EQ(ZipOneFile(data.File("p.zip"), d.dlg, data.File("mangler.dat"), "mangler.dat"), kZipIkkeFil);
    EXPECT_EQ(d.shown, (std::vector<bool>{false, true}));
    const std::vector<RecordedBox> boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Fejl");
    EXPECT_EQ(boxes[0].icon, UiIcon::Error);
    // Only the start of the text is checked: find() giving 0 means that the box begins with these
    // words.
    EXPECT_EQ(boxes[0].text.find("Fejl ved pakning af filen '" + data.File("mangler.dat") + "'\n"), 0u);
    EXPECT_TRUE(Logged("** Fejl ved pakning af filen: " + data.File("mangler.dat") + ", ("));

    struct Text {
        int code;
        const char* text;
    } texts[] = {{kZipIkkeArkiv, "Error opening zip file"},
                 {kZipHukommelse, "Error allocating memory"},
                 {kZipIkkeIndgang, "Error in opening file in the zipfile"},
                 {kZipIkkeFil, "Error in opening file for reading"},
                 {kZipLaesefejl, "Error in reading file"},
                 {kZipSkrivefejl, "Error in writing file in the zipfile"},
                 {kZipIndgangIkkeLukket, "Error in closing file in the zipfile"},
                 {kZipArkivIkkeLukket, "Error in closing the zipfile"},
                 {0, ""}};
    // EXPECT_STREQ tells a null pointer from an empty string, so code 0 must give a real, empty
    // text.
    for (const Text& t : texts) EXPECT_STREQ(ZipFejlTekst(t.code), t.text) << t.code;
}

}  // namespace

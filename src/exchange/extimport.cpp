/*
 * Reads an import's folder and file name from its settings section, picks the field to focus and
 * judges the OK press. LaesExtImportSettings fills the record first; ExtImportOk then tests the
 * typed values and writes them to the section and the record once the file is found.
 */
#include "exchange/extimport.h"

#include "platform/files.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"
#include "store/settingkeys.h"
#include "store/globals.h"

std::string ExtImportValg::Fil() const
{
    // This test must come first, since back() needs a text that is not empty.
    if (Sti.empty()) return Filnavn;
    const char sidst = Sti.back();
    return sidst == '\\' || sidst == '/' ? Sti + Filnavn : Sti + "\\" + Filnavn;
}

void LaesExtImportSettings(ExtImportValg* v)
{
    v->Sti = SettingText(v->Sektion, "path");
    v->Filnavn = SettingText(v->Sektion, "filnavn");
    if (v->Sti.empty()) {
        v->Sti = gProgSti;
        while (!v->Sti.empty() && (v->Sti.back() == '\\' || v->Sti.back() == '/')) v->Sti.pop_back();
    }
}

int ExtImportFocus(const ExtImportValg& v)
{
    if (v.Sti.empty()) return IDC_EXPSKEMA_STI;
    if (v.Filnavn.empty()) return IDC_EXPSKEMA_FILNAVN;
    return kExtImportOk;
}

ExtImportSvar ExtImportOk(const std::string& sti, const std::string& filnavn, ExtImportValg* v)
{
    if (sti.empty() || filnavn.empty()) return ExtImportSvar::Ingenting;
    if (v->KonvFilesExist && !v->KonvFilesExist(sti)) {
        const std::string titel = std::string(v->Kilde) + " - Fejl";
        const std::string tekst =
            std::string(v->Kilde) + " konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?";
        if (AskUser(titel.c_str(), tekst.c_str(), UiButtons::OkCancel, UiIcon::Warning) != UiAnswer::Ok)
            return ExtImportSvar::Annuller;
    }
    // The typed values go into a copy, so a file that is not there leaves both the caller's record
    // and the saved settings as they were.
    ExtImportValg ny = *v;
    ny.Sti = sti;
    ny.Filnavn = filnavn;
    if (!FileExists(ny.Fil())) {
        ShowMessage(v->FejlTitel, v->FejlTekst, UiIcon::Warning);
        return ExtImportSvar::Annuller;
    }
    SkrivSettingText(v->Sektion, "path", sti.c_str());
    SkrivSettingText(v->Sektion, "filnavn", filnavn.c_str());
    *v = ny;
    return ExtImportSvar::Ok;
}

// The file dialog of the external imports ("Extern import"): a folder and a file name kept in
// a section of the main settings file. The postings import and the schedule imports share
// it, each with its own section, title and filter.
#pragma once

#include <string>

struct ExtImportValg {
    const char* Sektion = "";   // settings section holding path and filnavn
    const char* Titel = "";     // title of the open dialog behind "&Browse..."
    const char* Filter = "";    // its filter: a description and a pattern, '\0'-separated
    const char* FejlTitel = ""; // caption of the "not found" box
    const char* FejlTekst = ""; // text of the "not found" box
    // An import that reads conversion files: its source name and whether a folder holds
    // them (null: not asked).
    const char* Kilde = "";
    bool (*KonvFilesExist)(const std::string& sti) = nullptr;
    std::string Sti;            // folder
    std::string Filnavn;        // file name
    // folder + "\" + name
    std::string Fil() const;
};

// The values the dialog opens with: path and filnavn of the section; an empty path shows the
// program folder without its trailing separator.
void LaesExtImportSettings(ExtImportValg* v);
// The control that gets the focus: the folder when empty, else the file name when empty,
// else OK.
constexpr int kExtImportOk = 1;   // the OK button (IDOK)
int ExtImportFocus(const ExtImportValg& v);

enum class ExtImportSvar { Ingenting, Ok, Annuller };
// OK with the fields' texts: an empty field does nothing; a folder without the conversion files
// asks whether to go on without them (Cancel ends the dialog as cancelled); a file that is
// there is kept in the section and the values set (Ok); a file that is not there shows the box
// and the dialog ends as cancelled.
ExtImportSvar ExtImportOk(const std::string& sti, const std::string& filnavn, ExtImportValg* v);

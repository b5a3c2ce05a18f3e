/*
 * Forwards file dialogs and file opening to an installed table of functions, loading the shared
 * pointer once per call so that a concurrent swap cannot split a check from its use.
 */
#include "platform/fileui.h"

#include <atomic>

namespace {
// Only the pointer is kept, so an installed FileUi must outlive its use.
std::atomic<const FileUi*> gFileUi{nullptr};
}

const FileUi* SetFileUi(const FileUi* ui) { return gFileUi.exchange(ui); }

bool AskSaveFile(const SaveFileQuestion& q, std::string* path)
{
    const FileUi* ui = gFileUi.load();
    return ui && ui->askSaveFile && path && ui->askSaveFile(q, path);
}

void UiOpenFile(const char* path, const char* parameters)
{
    const FileUi* ui = gFileUi.load();
    if (ui && ui->openFile && path) ui->openFile(path, parameters ? parameters : "");
}

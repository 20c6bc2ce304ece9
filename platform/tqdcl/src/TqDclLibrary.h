#pragma once
// The state of the dialog-description library behind its C functions: the loaded
// files by id, the dialogs made from them, the list and the image being filled.
// One per process (instance()); the C functions are its only callers.

#include "TqDclDialog.h"
#include "TqDclParser.h"

#include <map>
#include <memory>
#include <vector>

class CTqDclLibrary
{
public:
    static CTqDclLibrary& instance();

    int load(const QString& path, int& id);
    int unload(int id);
    int newDialog(const QString& name, int id, dlg_callbackW defaultW, dlg_callbackA defaultA, bool positioned,
                  int x, int y, _dcl_hdlg* out);
    int start(_dcl_hdlg handle, int* status);
    int term();

    CTqDclDialog* dialog(_dcl_hdlg handle) const;
    // The tile of key in the dialog of handle; null for either unknown.
    CTqDclDialog::Tile* tile(_dcl_hdlg handle, const wchar_t* key) const;
    // The tile record behind a tile handle, with its dialog; null when none.
    CTqDclDialog::Tile* tileOfHandle(_dcl_htile handle, CTqDclDialog** owner = nullptr) const;

    struct ListFill
    {
        CTqDclDialog* dialog = nullptr;
        CTqDclDialog::Tile* tile = nullptr;
        short operation = 3;
        short index = 0;
        QStringList items;
    };
    ListFill& list() { return m_list; }

    struct ImageFill
    {
        CTqDclDialog* dialog = nullptr;
        CTqDclDialog::Tile* tile = nullptr;
    };
    ImageFill& image() { return m_image; }

    // Back to the start; dialogs that run stay until they end.
    void reset();

private:
    void forget(CTqDclDialog* dialog);
    // Tells a person why a file or dialog was refused: a box on a screen, standard error
    // where nobody could close one; the call log hears it under the function's name.
    static void report(const char* function, const QString& text);

    std::map<int, CTqDclParser::Definitions> m_files;
    std::map<int, QString> m_paths;
    int m_nextId = 1;
    std::vector<std::unique_ptr<CTqDclDialog>> m_dialogs;
    std::vector<std::unique_ptr<CTqDclDialog>> m_ended;
    ListFill m_list;
    ImageFill m_image;
};

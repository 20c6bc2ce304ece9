#pragma once
// The document's C-level API object as add-on applications and the LISP engine meet
// it: the interface object plus the undo step that changes made from outside a
// command share, and the filter test the selection sets run on every candidate. The
// document owns one; the editor reactor marks the start and end of each LISP
// evaluation on it.

#include "api/TqAPIImpl.h"

#include <TqImages/CTqImages.h>

#include <vector>

class CTqDialogEngine;
class OdDbObject;

class CKSXWrapper : public CTqAPIImpl
{
public:
    // Puts the filter test in front of the selection sets of the render base, which
    // find the API object of a candidate's drawing among the live ones.
    CKSXWrapper();
    ~CKSXWrapper() override;
    CKSXWrapper(const CKSXWrapper&) = delete;
    CKSXWrapper& operator=(const CKSXWrapper&) = delete;

    // Opens one undo record for changes made from outside a command: nothing while a
    // command runs (its own record covers them) and nothing when this evaluation
    // opened one already.
    void StartUndo() override;
    // A LISP evaluation starts or ends: the next change opens a record of its own.
    void BeginLISP() override { m_undoStarted = false; }
    void EndLISP() override { m_undoStarted = false; }
    bool IsUndoStarted() const override { return m_undoStarted; }
    // Drops the record StartUndo opened, which must hold nothing but the changes of a
    // refused call, already rolled back: U then stops at the change before it. Nothing
    // is dropped while recording is off or held up.
    void DropUndo() override;
    CTqImages* GetTQImages() override { return &m_images; }
    // Binds the dialog engine, when one is lent, along with the drawing.
    void SetDatabase(CTqDocumentImpl* document) override;

    // Dialogs of the dialog-description library; the LISP engine hears of dialogs
    // made, started and ended (VIREOQT/api/TqAPIDialogs.cpp).
    int dcl_new_dialogA(const char* name, int id, void (*callback)(void*), void** dialog) override;
    int dcl_new_dialogW(const wchar_t* name, int id, void (*callback)(void*), void** dialog) override;
    int dcl_load_dialogA(const char* file, int* id) override;
    int dcl_load_dialogW(const wchar_t* file, int* id) override;
    int dcl_unload_dialog(int id) override;
    int dcl_start_dialog(void* dialog, int* status) override;
    int dcl_done_dialog(void* dialog, int status) override;
    int dcl_new_positioned_dialogA(const char* name, int id, void (*callback)(void*), int x, int y,
                                   void** dialog) override;
    int dcl_new_positioned_dialogW(const wchar_t* name, int id, void (*callback)(void*), int x, int y,
                                   void** dialog) override;
    int dcl_done_positioned_dialog(void* dialog, int status, int* x, int* y) override;
    int dcl_term_dialog() override;
    int dcl_start_listA(void* dialog, const char* key, short operation, short index) override;
    int dcl_start_listW(void* dialog, const wchar_t* key, short operation, short index) override;
    int dcl_add_listA(const char* item) override;
    int dcl_add_listW(const wchar_t* item) override;
    int dcl_get_list_stringA(void* dialog, const char* key, char* buffer, int size, int index) override;
    int dcl_get_list_stringW(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index) override;
    int dcl_end_list() override;
    int dcl_get_attrA(void* dialog, const char* key, const char* attribute, char* buffer, int size) override;
    int dcl_get_attrW(void* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer,
                      int size) override;
    int dcl_get_attr_stringA(void* tile, const char* attribute, char* buffer, int size) override;
    int dcl_get_attr_stringW(void* tile, const wchar_t* attribute, wchar_t* buffer, int size) override;
    int dcl_get_tileA(void* dialog, const char* key, char* buffer, int size) override;
    int dcl_get_tileW(void* dialog, const wchar_t* key, wchar_t* buffer, int size) override;
    int dcl_set_tileA(void* dialog, const char* key, const char* value) override;
    int dcl_set_tileW(void* dialog, const wchar_t* key, const wchar_t* value) override;
    int dcl_action_tileA(void* dialog, const char* key, void (*callback)(void*)) override;
    int dcl_action_tileW(void* dialog, const wchar_t* key, void (*callback)(void*)) override;
    int dcl_mode_tileA(void* dialog, const char* key, short mode) override;
    int dcl_mode_tileW(void* dialog, const wchar_t* key, short mode) override;
    int dcl_dimensions_tileA(void* dialog, const char* key, short* width, short* height) override;
    int dcl_dimensions_tileW(void* dialog, const wchar_t* key, short* width, short* height) override;
    int dcl_start_imageA(void* dialog, const char* key) override;
    int dcl_start_imageW(void* dialog, const wchar_t* key) override;
    int dcl_fill_image(int x, int y, int width, int height, short colour) override;
    int dcl_slide_imageA(int x, int y, int width, int height, const char* slide) override;
    int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slide) override;
    int dcl_vector_image(int x1, int y1, int x2, int y2, short colour) override;
    int dcl_end_image() override;
    int dcl_client_data_tileA(void* dialog, const char* key, void* data) override;
    int dcl_client_data_tileW(void* dialog, const wchar_t* key, void* data) override;
    int dcl_get_tile_keyA(void* tile, char* buffer, int size) override;
    int dcl_get_tile_keyW(void* tile, wchar_t* buffer, int size) override;

    // The second family of dialog operations, forwarded to a lent dialog engine;
    // without one every operation gives -5001 (VIREOQT/api/TqAPIDialogEngine.cpp).
    // An add-on lends its engine with SetDialogEngine (null takes it back).
    void SetDialogEngine(CTqDialogEngine* engine);

    // Every API object alive, in the order they were made.
    static const std::vector<CKSXWrapper*>& GetLiveWrappers();
    // Lets go of every database and selection hook, extended selection hook and lent
    // dialog engine whose code inside says lies there (an add-on's library that is
    // about to go away); the caller clears the process-wide mouse hook.
    void RemoveAddOnHooks(bool (*inside)(const void* address, void* library), void* library);
    int dlg_DialogLoadW(const wchar_t* file, int* id) override;
    int dlg_DialogLoadA(const char* file, int* id) override;
    int dlg_DialogUnload(int id) override;
    int dlg_DialogNewW(const wchar_t* name, int id, void (*callback)(void*), void** dialog) override;
    int dlg_DialogNewA(const char* name, int id, void (*callback)(void*), void** dialog) override;
    int dlg_DialogNewPositionedW(const wchar_t* name, int id, void (*callback)(void*), int x, int y, void** dialog) override;
    int dlg_DialogNewPositionedA(const char* name, int id, void (*callback)(void*), int x, int y, void** dialog) override;
    int dlg_DialogStart(void* dialog, int* status) override;
    int dlg_DialogDone(void* dialog, int status) override;
    int dlg_DialogDonePositioned(void* dialog, int status, int* x, int* y) override;
    int dlg_DialogTerm() override;
    int dlg_TileActionW(void* dialog, const wchar_t* key, void (*callback)(void*)) override;
    int dlg_TileActionA(void* dialog, const char* key, void (*callback)(void*)) override;
    int dlg_TileSetW(void* dialog, const wchar_t* key, const wchar_t* value) override;
    int dlg_TileSetA(void* dialog, const char* key, const char* value) override;
    int dlg_TileGetW(void* dialog, const wchar_t* key, wchar_t* buffer, int size) override;
    int dlg_TileGetA(void* dialog, const char* key, char* buffer, int size) override;
    int dlg_TileClientDataW(void* dialog, const wchar_t* key, void* data) override;
    int dlg_TileClientDataA(void* dialog, const char* key, void* data) override;
    int dlg_TileModeW(void* dialog, const wchar_t* key, short mode) override;
    int dlg_TileModeA(void* dialog, const char* key, short mode) override;
    int dlg_TileDimensionsW(void* dialog, const wchar_t* key, short* width, short* height) override;
    int dlg_TileDimensionsA(void* dialog, const char* key, short* width, short* height) override;
    int dlg_TileSetFontW(void* dialog, const wchar_t* key, const wchar_t* font, int size) override;
    int dlg_TileSetFontA(void* dialog, const char* key, const char* font, int size) override;
    int dlg_ListStartW(void* dialog, const wchar_t* key, short operation, short index) override;
    int dlg_ListStartA(void* dialog, const char* key, short operation, short index) override;
    int dlg_ListAddW(const wchar_t* item) override;
    int dlg_ListAddA(const char* item) override;
    int dlg_ListGetW(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index) override;
    int dlg_ListGetA(void* dialog, const char* key, char* buffer, int size, int index) override;
    int dlg_ListEnd() override;
    int dlg_ListSetTabStopsW(void* dialog, const wchar_t* key, const wchar_t* stops) override;
    int dlg_ListSetTabStopsA(void* dialog, const char* key, const char* stops) override;
    int dlg_ListSetColumnWidthW(void* dialog, const wchar_t* key, int column, int width) override;
    int dlg_ListSetColumnWidthA(void* dialog, const char* key, int column, int width) override;
    int dlg_SliderGetW(void* dialog, const wchar_t* key, int* value) override;
    int dlg_SliderGetA(void* dialog, const char* key, int* value) override;
    int dlg_SliderSetW(void* dialog, const wchar_t* key, int value) override;
    int dlg_SliderSetA(void* dialog, const char* key, int value) override;
    int dlg_ImageStartW(void* dialog, const wchar_t* key) override;
    int dlg_ImageStartA(void* dialog, const char* key) override;
    int dlg_ImageEnd() override;
    int dlg_ImageVector(int x1, int y1, int x2, int y2, short colour) override;
    int dlg_ImageFill(int x, int y, int width, int height, short colour) override;
    int dlg_ImageBmpW(int x, int y, int width, int height, const wchar_t* file) override;
    int dlg_ImageBmpA(int x, int y, int width, int height, const char* file) override;
    int dlg_ImagePreviewBmpW(int x, int y, int width, int height, const wchar_t* file) override;
    int dlg_ImagePreviewBmpA(int x, int y, int width, int height, const char* file) override;
    int dlg_ImageWmfW(int x, int y, int width, int height, const wchar_t* file) override;
    int dlg_ImageWmfA(int x, int y, int width, int height, const char* file) override;
    int dlg_ImageSlideW(int x, int y, int width, int height, const wchar_t* file) override;
    int dlg_ImageSlideA(int x, int y, int width, int height, const char* file) override;
    int dlg_ImageLibraryW(int x, int y, int width, int height, const wchar_t* file) override;
    int dlg_ImageLibraryA(int x, int y, int width, int height, const char* file) override;

    // Selection filters (VIREOQT/api/TqAPISelectionFilter.cpp). Whether the named
    // entity passes filter (1) or not (0); a null filter passes everything, every
    // failure is 0 with ERRNO set.
    int CheckFilter(const unsigned long* name, const ksx_resbufW* filter) override;
    // One level of the filter from cursor on, of group kind (0 AND, 1 OR, 2 XOR,
    // 3 NOT). At the top level 0 passes, 1 does not, -1 is an error (ERRNO set), -2
    // nesting too deep; inside a group its value when the closing operator is
    // reached, with cursor left on that operator.
    short Check_Filter(const ksx_resbufW*& cursor, const ksx_resbufW* entity, int kind,
                       const OdDbObject* object);
    // A test value folded into a group value by the group's kind; counter is the
    // operand count of the innermost XOR or NOT group.
    static short Solve_Mode(int kind, short value, short test, short counter);

    // Depth of the running test and the operand counters of the innermost XOR and
    // NOT groups, shared by every API object: the evaluator is not re-entrant.
    static short nRekursionen;
    static short nXor;
    static short nNot;

private:
    CTqDialogEngine* m_dialogEngine = nullptr;
    CTqImages m_images;
    bool m_undoStarted = false;
};

// Whether op is a per-coordinate operator ("<,>,*"): three fields, each one of the
// relational operators in relationalOperators (" * = != ... ").
bool Check_Tripple_Code(const char* op, const char* relationalOperators);

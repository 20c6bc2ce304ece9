#pragma once
// A dialog engine an add-on may lend the interface object for the second family of
// dialog operations (dlg_DialogLoadW ... dlg_ImageLibraryW). The interface object
// binds it to its document, itself and its image libraries and forwards every
// operation of that family to it; it never owns or destroys it. Nothing in the
// program makes one. Results are the engine's own.

class CTqAPI;
class CTqDocument;
class CTqImages;

class CTqDialogEngine
{
public:
    virtual ~CTqDialogEngine() = default;

    // The document (or null when it goes), 0 once it has gone, the interface object
    // and its image libraries (or null).
    virtual void BindDocument(CTqDocument* document) = 0;
    virtual void Unbound(int reason) = 0;
    virtual void BindAPI(CTqAPI* api) = 0;
    virtual void BindImages(CTqImages* images) = 0;

    // The wide operations, one each; the NarrowCallback forms take a callback that
    // expects narrow packets.
    virtual int DialogLoad(const wchar_t* file, int* id) = 0;
    virtual int DialogUnload(int id) = 0;
    virtual int DialogNewNarrowCallback(const wchar_t* name, int id, void (*callback)(void*), void** dialog) = 0;
    virtual int DialogNew(const wchar_t* name, int id, void (*callback)(void*), void** dialog) = 0;
    virtual int DialogNewPositionedNarrowCallback(const wchar_t* name, int id, void (*callback)(void*), int x, int y, void** dialog) = 0;
    virtual int DialogNewPositioned(const wchar_t* name, int id, void (*callback)(void*), int x, int y, void** dialog) = 0;
    virtual int DialogStart(void* dialog, int* status) = 0;
    virtual int DialogDone(void* dialog, int status) = 0;
    virtual int DialogDonePositioned(void* dialog, int status, int* x, int* y) = 0;
    virtual int DialogTerm() = 0;
    virtual int TileActionNarrowCallback(void* dialog, const wchar_t* key, void (*callback)(void*)) = 0;
    virtual int TileAction(void* dialog, const wchar_t* key, void (*callback)(void*)) = 0;
    virtual int TileSet(void* dialog, const wchar_t* key, const wchar_t* value) = 0;
    virtual int TileGet(void* dialog, const wchar_t* key, wchar_t* buffer, int size) = 0;
    virtual int TileClientData(void* dialog, const wchar_t* key, void* data) = 0;
    virtual int TileMode(void* dialog, const wchar_t* key, short mode) = 0;
    virtual int TileDimensions(void* dialog, const wchar_t* key, short* width, short* height) = 0;
    virtual int TileSetFont(void* dialog, const wchar_t* key, const wchar_t* font, int size) = 0;
    virtual int ListStart(void* dialog, const wchar_t* key, short operation, short index) = 0;
    virtual int ListAdd(const wchar_t* item) = 0;
    virtual int ListGet(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index) = 0;
    virtual int ListEnd() = 0;
    virtual int ListSetTabStops(void* dialog, const wchar_t* key, const wchar_t* stops) = 0;
    virtual int ListSetColumnWidth(void* dialog, const wchar_t* key, int column, int width) = 0;
    virtual int SliderGet(void* dialog, const wchar_t* key, int* value) = 0;
    virtual int SliderSet(void* dialog, const wchar_t* key, int value) = 0;
    virtual int ImageStart(void* dialog, const wchar_t* key) = 0;
    virtual int ImageEnd() = 0;
    virtual int ImageVector(int x1, int y1, int x2, int y2, short colour) = 0;
    virtual int ImageFill(int x, int y, int width, int height, short colour) = 0;
    virtual int ImageBmp(int x, int y, int width, int height, const wchar_t* file) = 0;
    virtual int ImagePreviewBmp(int x, int y, int width, int height, const wchar_t* file) = 0;
    virtual int ImageWmf(int x, int y, int width, int height, const wchar_t* file) = 0;
    virtual int ImageSlide(int x, int y, int width, int height, const wchar_t* file) = 0;
    virtual int ImageLibrary(int x, int y, int width, int height, const wchar_t* file) = 0;
};

#pragma once
// User-input interface of a document (prompts for points, selections, texts and
// file names). This header carries the file-request kinds that the services
// interface passes through to the file dialogs; the input operations join with
// the user-input stand-in.

class CTqUserIO
{
public:
    virtual ~CTqUserIO() = default;

    // Outcome of a file request, filled by the dialog.
    enum _FileNameRetVal
    {
        kFileNameNone = 0,
        kFileNameGot = 1,
        kFileNameCancelled = 2,
        kFileNameKeyword = 3
    };

    // Kind of file request.
    enum _FileNameType
    {
        kFileUndefined = 0,
        kFileOpen = 2,
        kFileSave = 4
    };

    // Inclusive range of a number prompt: minimum <= value <= maximum.
    template <class T> struct CTqRange
    {
        T minimum;
        T maximum;
        bool Contains(T value) const { return minimum <= value && value <= maximum; }
    };

    // Options of a file request, handed through to the dialog unchanged.
    enum _FileNameFlags
    {
        kFileFlagsNone = 0
    };
};

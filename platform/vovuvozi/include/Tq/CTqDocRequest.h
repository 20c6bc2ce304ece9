#pragma once
// What the document manager's OpenDocument and NewDocument are asked to do: the
// mode, its flags and, for the callbacks of the "._DOCINIT" command, the document to
// fill. Filled by callers and by that command; read by the document manager.

class CTqDocument;

struct CTqDocRequest
{
    // The modes the document manager knows; every other mode does nothing.
    enum Mode
    {
        kOpen = 0,    // open: flags as below; new: metric drawing
        kRecover = 1, // open: recover; new: imperial drawing
        kOpenReadOnly = 2,
        kRecoverReadOnly = 3,
        kOpenPassOn = 32, // 32, 34, 35, 36, 45: open modes handed on to "._DOCINIT"
        kOpenPassOn34 = 34,
        kOpenPassOn35 = 35,
        kOpenPassOn36 = 36,
        kNewPassOn38 = 38, // 38, 40: new modes handed on to "._DOCINIT"
        kNewPassOn40 = 40,
        kOpenCallback = 43, // "._DOCINIT" asks to read the drawing into document
        kNewCallback = 44,  // "._DOCINIT" asks to create document's drawing
        kOpenPassOn45 = 45
    };

    // Open flag bits; for new, bit 0 selects imperial measurement.
    static constexpr int kFlagRecover = 1;
    static constexpr int kFlagReadOnly = 2;

    int mode = kOpen;
    int flags = 0;
    CTqDocument* document = nullptr;
    int documentNumber = -1;
    int extra = 0;
};

#pragma once
// The entry point of an add-on library. A library loaded with (xload "name") or
// ksx_xloadW exports, with C linkage,
//
//     extern "C" int TqLispAppEntry(CTqAPI* api, int reason);
//
// (TQ_ADDON_ENTRY below declares it so). The program calls it once with
// kTqAddOnLoad when the first document loads the library, and once with
// kTqAddOnUnload when the last document that holds it lets it go (XUNLOAD, closing the
// drawing, the end of the program). On load it registers the add-on's LISP functions
// (a name "C:NAME" is also the command NAME) and answers kTqAddOnAgree to stay loaded;
// any other answer, or an exception, refuses the load and the library is closed again.
// Every other document that loads the library gets the functions registered then,
// without a second call. The answer to kTqAddOnUnload is not looked at; an exception
// out of it is reported and the program goes on.
//
// api stays valid as long as the library is loaded, whichever documents open and
// close: each operation acts on the document whose LISP evaluation called the
// add-on's code, else on the active document. Call it only on the thread that called
// the entry (the program's main one): from any other thread every operation changes
// nothing and answers its failure result (-5001, null or nothing).

class CTqAPI;

enum TqAddOnReason
{
    kTqAddOnLoad = 1,
    kTqAddOnUnload = 2
};

// The answer that keeps the library loaded.
constexpr int kTqAddOnAgree = 5100;

using TqLispAppEntryFn = int (*)(CTqAPI* api, int reason);

#define TQ_ADDON_ENTRY extern "C" __attribute__((visibility("default"))) int TqLispAppEntry

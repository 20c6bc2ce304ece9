#pragma once
// The open-options record handed to the document manager's OpenDocument in place of
// a plain mode: a mode argument greater than 3 is the address of such a record.
// Filled by the start-up and the main window's open events.

class CTqDocument;

struct CTqOpenDocumentOptions
{
    int mode = 32;
    int option = 0;
    CTqDocument* document = nullptr;
    int documentNumber = -1;
    int tag = 0;
};

#pragma once
// The kernel's help assistant. This library shows no help viewer; terminate()
// only records in the call log that the program ended the assistant.

#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqAssistant
{
public:
    static CTqAssistant* Instance();

    void terminate();

private:
    CTqAssistant() = default;
};

#pragma once
// The texts of the CAD library's message codes 0 to 837, as one table fixed at compile
// time (TqResultMessages.def). CODASystemServices::formatMessage reads it; the
// translation is looked up at each call, so a newly installed translator counts.

#include <QString>

class CTqResultMessages
{
public:
    // How an entry forms its text.
    enum class Kind
    {
        None,  // no text
        Tr,    // the source, translated
        Fixed, // the source, never translated
        Qt,    // the source translated, then %1 (and %2) filled with untranslated keywords
        Suffix // the source translated, then the untranslated suffix appended
    };

    struct Entry
    {
        Kind kind = Kind::None;
        const char* source = "";
        const char* firstFill = "";
        const char* secondFill = "";
    };

    static constexpr unsigned int kCount = 838;

    // The entry of code; code must be below kCount.
    static const Entry& GetEntry(unsigned int code);
    // The text of code before the caller's arguments are applied: empty for a code
    // without a text or beyond the table.
    static QString GetText(unsigned int code);
};

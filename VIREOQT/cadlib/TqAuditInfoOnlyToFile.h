#pragma once
// Audit information of the recovery that opening a damaged drawing offers: every line
// goes to the audit report file (when one is set) and nowhere else. Made by the host
// services for one recovery; the caller opens, sets and closes the file.

#include <Tq/CTqAuditInfoToFile.h>

class CTqAuditInfoOnlyToFile : public CTqAuditInfoToFile
{
protected:
    void outputString(const CTqString& line) override;
};

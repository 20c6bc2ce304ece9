#pragma once
// Audit information whose lines go to an audit report file (when one is set) and to
// the command line. The caller opens, sets, closes and frees the file.

#include <Tq/CTqAuditInfo.h>

class QFile;

class VOVUVOZI_EXPORT CTqAuditInfoToFile : public CTqAuditInfo
{
public:
    void SetAuditFile(QFile* file) { m_pAuditFile = file; }
    QFile* GetAuditFile() const { return m_pAuditFile; }

protected:
    void outputString(const CTqString& line) override;
    // Writes the line and a line feed to the audit file, if there is one.
    void writeToFile(const CTqString& line);

private:
    QFile* m_pAuditFile = nullptr;
};

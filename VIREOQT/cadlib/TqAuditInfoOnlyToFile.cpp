#include "cadlib/TqAuditInfoOnlyToFile.h"

void CTqAuditInfoOnlyToFile::outputString(const CTqString& line)
{
    writeToFile(line);
}

#pragma once
// The program's own folder pointed at one a test made, and back again.

#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QString>

class ProgramFolder
{
public:
    // Makes the folder and makes it the program's folder.
    void moveTo(const QString& folder)
    {
        QDir().mkpath(folder);
        SetApplicationDirPath(CTqString(folder));
    }
    // The program's folder as it was when this was made.
    void restore() { SetApplicationDirPath(m_old); }

private:
    CTqString m_old = CTqUtils::applicationDirPath();
};

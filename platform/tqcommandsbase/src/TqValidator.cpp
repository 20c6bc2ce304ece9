/*
 * Accepts a path when QDir finds a folder there; an empty path means the working directory.
 */
#include <TqCommandsBase/CTqValidator.h>

#include <Tq/CTqString.h>

#include <QDir>
#include <QString>

template <> bool CTqValidator<OdString>::ValidateDirPath() const
{
    return QDir(QString(CTqString(m_value))).exists();
}

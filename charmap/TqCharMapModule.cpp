#include "TqCharMapModule.h"

#include <OdRoot/OdCharMapper.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUtils.h>

#include <QDir>
#include <QString>

CTqCharMapModule::CTqCharMapModule() = default;

CTqCharMapModule::~CTqCharMapModule() = default;

void CTqCharMapModule::initApp()
{
    static const CTqString separator =
        CTqString::from_ansi_str(QString(QDir::separator()).toLatin1().constData());

    // The folder is taken as it is: one that already ends in a separator gets another.
    const CTqString path =
        CTqUtils::applicationDirPath() + separator + CTqString("TqCharMap") + CTqString(".tx");
    OdCharMapper::initialize(OdString(path));
}

void CTqCharMapModule::uninitApp() {}

#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqCommandsBase/TqDesignResourceData.h>

#include <QMimeData>
#include <QStringList>

CTqPropertiesWindow::CTqPropertiesWindow(QWidget* parent) : QWidget(parent) {}

bool HasDesignResourceData(const QMimeData* data)
{
    if (!data)
        return false;
    for (const QString& format : data->formats())
    {
        if (format.startsWith(QLatin1String("application/vireo.DR")))
            return true;
    }
    return false;
}

/*
 * Holds a list of plot scales, filled from a built-in table on construction, and saves it as an
 * XML file with one empty element per scale.
 */
#include <TqCommandsBase/CTqScaleList.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace
{
// Factory list: paper units to drawing units.
const struct
{
    const char* name;
    double paper;
    double drawing;
} kFactoryScales[] = {
    {"1:1", 1, 1},   {"1:2", 1, 2},     {"1:4", 1, 4},   {"1:5", 1, 5},   {"1:8", 1, 8},
    {"1:10", 1, 10}, {"1:16", 1, 16},   {"1:20", 1, 20}, {"1:30", 1, 30}, {"1:40", 1, 40},
    {"1:50", 1, 50}, {"1:100", 1, 100}, {"2:1", 2, 1},   {"4:1", 4, 1},   {"8:1", 8, 1},
    {"10:1", 10, 1}, {"100:1", 100, 1},
};
} // namespace

// Each list starts as a copy of the table; "1:50", for example, becomes one paper unit for fifty
// drawing units.
CTqScaleList::CTqScaleList()
{
    for (const auto& s : kFactoryScales)
        m_scales.push_back({CTqString(s.name), s.paper, s.drawing});
}

bool CTqScaleList::SaveScaleList(const CTqString& path) const
{
    // An empty path is refused first, because its absolute folder would resolve to the current
    // directory.
    const QString target = path.toQString();
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an earlier list intact.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ScaleList"));
    for (const Scale& scale : m_scales)
    {
        xml.writeEmptyElement(QStringLiteral("Scale"));
        xml.writeAttribute(QStringLiteral("name"), scale.name.toQString());
        xml.writeAttribute(QStringLiteral("paperUnits"), QString::number(scale.paperUnits));
        xml.writeAttribute(QStringLiteral("drawingUnits"), QString::number(scale.drawingUnits));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // After a write error the commit is skipped and the temporary file is discarded.
    return !xml.hasError() && file.commit();
}

#include <Tq/CTqFileData.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QFileInfo>

#include <atomic>

OdSmartPtr<CTqFileData> CTqFileData::Create(const CTqString& fileName)
{
    OdSmartPtr<CTqFileData> data = OdRxObjectImpl<CTqFileData>::createObject();
    data->SetFileName(fileName.isNull() ? CTqString(L"") : fileName);
    return data;
}

CTqString CTqFileData::GetAutoName()
{
    static std::atomic<int> counter{0};
    return CTqString().format(L"Drawing%d.dxf", ++counter);
}

CTqFileData::FileType CTqFileData::WrittenFileType(FileType type)
{
    return type == kDWG || type == kDWT || type == kDWS ? kDXF : type;
}

CTqString CTqFileData::WrittenFileName(const CTqString& fileName, FileType type)
{
    if (WrittenFileType(type) != kDXF)
        return fileName;
    const QString name = fileName.toQString();
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0)
        return fileName;
    QString renamed = name;
    if (!suffix.isEmpty())
        renamed.chop(suffix.size() + 1);
    return CTqString(renamed + QStringLiteral(".dxf"));
}

void CTqFileData::copyFrom(const OdRxObject* source)
{
    const auto* other = dynamic_cast<const CTqFileData*>(source);
    if (other == nullptr || other == this)
        return;
    m_fileName = other->m_fileName;
    m_fileType = other->m_fileType;
    m_dwgVersion = other->m_dwgVersion;
    m_qvxVersion = other->m_qvxVersion;
    m_dxfBinary = other->m_dxfBinary;
    m_dxfPrecision = other->m_dxfPrecision;
    m_readOnly = other->m_readOnly;
    m_saveAs = other->m_saveAs;
    m_onDisk = other->m_onDisk;
}

void CTqFileData::SetFileName(const CTqString& fileName)
{
    if (fileName != m_fileName)
        m_onDisk = FileStamp();
    m_fileName = fileName;
}

CTqString CTqFileData::GetFileName() const
{
    return m_fileName;
}

void CTqFileData::SetFileType(FileType type)
{
    m_fileType = type;
}

CTqFileData::FileType CTqFileData::GetFileType() const
{
    return m_fileType;
}

void CTqFileData::SetDwgVersion(int version)
{
    m_dwgVersion = version;
}

int CTqFileData::GetDwgVersion() const
{
    return m_dwgVersion;
}

void CTqFileData::SetQvxVersion(QvxVersion version)
{
    m_qvxVersion = version;
}

CTqFileData::QvxVersion CTqFileData::GetQvxVersion() const
{
    return m_qvxVersion;
}

void CTqFileData::SetDxfBinary(bool binary)
{
    m_dxfBinary = binary;
}

bool CTqFileData::IsDxfBinary() const
{
    return m_dxfBinary;
}

void CTqFileData::SetDxfPrecision(int digits)
{
    m_dxfPrecision = digits;
}

int CTqFileData::GetDxfPrecision() const
{
    return m_dxfPrecision;
}

void CTqFileData::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

bool CTqFileData::IsReadOnly() const
{
    return m_readOnly;
}

void CTqFileData::SetSaveAs(bool saveAs)
{
    m_saveAs = saveAs;
}

bool CTqFileData::IsSaveAs() const
{
    return m_saveAs;
}

bool CTqFileData::IsUntitled() const
{
    return m_fileType == kNew;
}

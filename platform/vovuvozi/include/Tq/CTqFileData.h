#pragma once
// Record of a drawing's file: path, file type, format version, read-only and
// save-as state. Each drawing database owns one; CTqFileData::Create makes a
// free-standing one (reference counted, held by the caller).

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

class VOVUVOZI_EXPORT CTqFileData : public OdRxObject
{
public:
    enum FileType
    {
        kNew = -1, // a new drawing without a file of its own
        kDWG = 0,  // also DWT and SHP where no finer code is set
        kDXF = 1,
        kDXB = 2,
        kQVX = 3,
        kDWF = 4,
        kDWT = 5,
        kSHP = 6,
        kDWS = 7
    };

    // Version of a file in the maker's older format.
    enum QvxVersion
    {
        kQvxUnknown = 0,
        kQvxVersion14 = 14
    };

    // Drawing-format version of a new record (OdDb::DwgVersion of the 2013 format).
    static constexpr int kDefaultDwgVersion = 31;

    // A record for fileName (may be empty) of type kNew.
    static OdSmartPtr<CTqFileData> Create(const CTqString& fileName);

    // "Drawing1.dxf", "Drawing2.dxf", ...: a new number at each call, from 1 per
    // process.
    static CTqString GetAutoName();

    // This build writes drawings as DXF only: a drawing-format type (DWG, DWT, DWS) is
    // written as DXF, and a DXF whose name has another suffix is written under the name
    // with ".dxf" in that suffix's place, so DXF content never lies behind another
    // format's name. The save itself and the commands asking whether to replace a file
    // both go by these two.
    static FileType WrittenFileType(FileType type);
    static CTqString WrittenFileName(const CTqString& fileName, FileType type);

    // Copies every field of another file-data record.
    void copyFrom(const OdRxObject* source) override;

    virtual void SetFileName(const CTqString& fileName);
    virtual CTqString GetFileName() const;
    virtual void SetFileType(FileType type);
    virtual FileType GetFileType() const;
    virtual void SetDwgVersion(int version);
    virtual int GetDwgVersion() const;
    virtual void SetQvxVersion(QvxVersion version);
    virtual QvxVersion GetQvxVersion() const;
    // DXF output: binary (true) or text, and the decimal places of reals.
    virtual void SetDxfBinary(bool binary);
    virtual bool IsDxfBinary() const;
    virtual void SetDxfPrecision(int digits);
    virtual int GetDxfPrecision() const;
    virtual void SetReadOnly(bool readOnly);
    virtual bool IsReadOnly() const;
    virtual void SetSaveAs(bool saveAs);
    virtual bool IsSaveAs() const;
    // True while the drawing is new and has no file of its own (type kNew).
    virtual bool IsUntitled() const;

    // The lock on the named file: an open-file-description lock (F_OFD_SETLK) on the
    // file itself, so other program instances and other records in this process see
    // it. Lock(true) takes it (false when the file is missing or held elsewhere),
    // Lock(false) releases it; the record's destruction releases it too. Copying a
    // record never copies its lock.
    bool Lock(bool lock);
    // Whether this record holds the lock of its file.
    bool IsLockedByThis() const { return m_lockFd >= 0; }
    // Whether another record, in this or another process, holds the file's lock. A
    // holder that the lock names (a process's record lock) goes to holder as its process
    // id; 0 there when the lock does not say who holds it.
    bool IsLockedByOther(long* holder = nullptr) const;

    // The state of the named file (which file it is, its size and modification time) as
    // this record last read or wrote it, so that a save notices another program's write
    // meanwhile. Taken from the open descriptor when one is given, else from the file
    // of that name. A record given another name forgets it; a copy of the record has it.
    void NoteFileOnDisk(int descriptor = -1);
    // Whether a file lies at the name now and differs from the one noted: another file,
    // another size or another modification time. False when nothing was noted or no
    // file is there any more (nothing would be lost).
    bool IsChangedOnDisk() const;
    // Whether a file was noted and none lies at the name now: it was deleted, or its
    // folder was removed or unmounted.
    bool IsGoneFromDisk() const;

protected:
    CTqFileData() = default;
    ~CTqFileData() override;

private:
    CTqString m_fileName{L""};
    FileType m_fileType = kNew;
    int m_dwgVersion = kDefaultDwgVersion;
    QvxVersion m_qvxVersion = kQvxUnknown;
    bool m_dxfBinary = false;
    int m_dxfPrecision = 16;
    bool m_readOnly = false;
    bool m_saveAs = false;
    int m_lockFd = -1;
    struct FileStamp
    {
        bool noted = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp m_onDisk;
};

using CTqFileDataPtr = OdSmartPtr<CTqFileData>;

/*
 * Keeps the list of action macros in step with two other places: the command stack, where a macro
 * is registered as a command, and the .am files of the ACTPATH folder. Initialize registers the
 * record classes and fills the list from the folder; Uninitialize writes the list back and takes
 * the classes off. Names are found through GetIndex. GetFilePath turns a name into a path, and
 * IsClaimed and GetSaveTarget decide whether a macro may write there. When a macro is added, its
 * command is registered before the list entry is made, so a refused name leaves the list
 * unchanged.
 */
#include "macros/TqActionMacroManagerImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "macros/TqObjectAttachment.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqCustomAction.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqObjectAdded.h>
#include <Tq/CTqObjectModified.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqSysVarChanged.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// The result ends in a separator and is empty when there is no system files object; the folder
// itself is not created here.
QString defaultActionsFolder()
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files == nullptr)
        return QString();
    return QDir::toNativeSeparators(files->GetUserDataPath().toQString() +
                                    QStringLiteral("/Actions/"));
}

// The record classes in the order they are registered and taken off. A start cut
// short may stop without having registered them; nothing is registered twice.
template <class... Classes> void registerClasses()
{
    ((Classes::desc() == nullptr ? Classes::rxInit() : void()), ...);
}

// A class whose desc() is null is passed over, so a stop after an incomplete start does not take
// off a class that was never registered.
template <class... Classes> void unregisterClasses()
{
    ((Classes::desc() != nullptr ? Classes::rxUninit() : void()), ...);
}

void registerRecordClasses()
{
    // This list and the one in unregisterRecordClasses are kept by hand: a class added here has to
    // be added there too, or it stays registered after the stop.
    registerClasses<CTqActionRecord, CTqUserCommand, CTqUserInteraction, CTqPropertyChanged,
                    CTqObjectAdded, CTqObjectModified, CTqSysVarChanged, CTqUserSelection,
                    CTqCustomAction, CTqObjectAttachment>();
}

void unregisterRecordClasses()
{
    unregisterClasses<CTqActionRecord, CTqUserCommand, CTqUserInteraction, CTqPropertyChanged,
                      CTqObjectAdded, CTqObjectModified, CTqSysVarChanged, CTqUserSelection,
                      CTqCustomAction, CTqObjectAttachment>();
}
} // namespace

CTqActionMacroManagerImpl::~CTqActionMacroManagerImpl() = default;

CTqString CTqActionMacroManagerImpl::GenerateDefaultName()
{
    // The number comes from the counter alone, which moves on with each call whether or not the
    // name is used. It is padded to three digits and grows past them: 1 gives ActionMacro001, 1000
    // gives ActionMacro1000.
    return CTqString(QStringLiteral("ActionMacro%1").arg(m_nameCounter++, 3, 10, QLatin1Char('0')));
}

CTqString CTqActionMacroManagerImpl::GetNewCommandSuggestedName() const
{
    // With four listed macros this gives ActionMacro005, and the same again on a repeated call
    // until the list changes.
    return CTqString(QStringLiteral("ActionMacro%1").arg(GetCount() + 1, 3, 10, QLatin1Char('0')));
}

int CTqActionMacroManagerImpl::GetCount() const
{
    return int(m_macros.size());
}

CTqActionMacro* CTqActionMacroManagerImpl::GetAt(unsigned int index)
{
    // The index is unsigned, so a negative number passed by a caller arrives as a very large one
    // and gives null.
    return index < m_macros.size() ? m_macros[index].get() : nullptr;
}

CTqActionMacro* CTqActionMacroManagerImpl::GetAt(const CTqString& name)
{
    OdSmartPtr<CTqActionMacroImpl> found;
    // The result is a borrowed pointer: found lets go of its reference on return, and the list is
    // what still holds the macro here.
    return GetIndex(name, found) >= 0 ? found.get() : nullptr;
}

int CTqActionMacroManagerImpl::GetIndex(const CTqString& name,
                                        OdSmartPtr<CTqActionMacroImpl>& out) const
{
    // Drops whatever the caller passed in, so that out is null when the loop finds nothing.
    out.release();
    const unsigned count = m_macros.size();
    for (unsigned i = 0; i < count; ++i)
    {
        const OdSmartPtr<CTqActionMacroImpl>& macro = m_macros[i];
        if (!macro.isNull() &&
            macro->GetName().toQString().compare(name.toQString(), Qt::CaseInsensitive) == 0)
        {
            out = macro;
            return int(i);
        }
    }
    return -1;
}

QString CTqActionMacroManagerImpl::GetFilePath(const CTqString& name) const
{
    CTqHostAppServices* host = TqHostServices();
    // Unlike ActionsFolder this only reads ACTPATH and does not fill it in, so code that needs the
    // default folder calls ActionsFolder first.
    const QString folder = host != nullptr ? CTqString(host->getACTPATH()).toQString() : QString();
    if (folder.isEmpty())
        return QString();
    return QDir::toNativeSeparators(
        QDir(folder).filePath(name.toQString() + QStringLiteral(".am")));
}

namespace
{
bool actionMacroManagerSameFile(const QString& a, const QString& b)
{
    // Compares cleaned absolute paths, so a relative and an absolute spelling of one path are
    // equal and the file need not exist. Two empty paths do not count as the same file; otherwise
    // a macro without a file would match an empty target.
    return !a.isEmpty() && !b.isEmpty() &&
           QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
} // namespace

bool CTqActionMacroManagerImpl::IsClaimed(const QString& file,
                                          const CTqActionMacroImpl* except) const
{
    // A path can be claimed while no file is on the disk, which is why callers test this as well
    // as the file's existence. The except macro is skipped so that its own path does not stand in
    // its way.
    for (const OdSmartPtr<CTqActionMacroImpl>& macro : m_macros)
        if (!macro.isNull() && macro.get() != except &&
            actionMacroManagerSameFile(macro->GetFilePath(), file))
            return true;
    return false;
}

QString CTqActionMacroManagerImpl::GetSaveTarget(const CTqActionMacroImpl* macro) const
{
    const QString wanted = GetFilePath(macro->GetName());
    if (wanted.isEmpty())
        return QString();
    const QString own = macro->GetFilePath();
    // Tested before the existence check: the macro's own file normally exists already, and would
    // otherwise be taken for a foreign one.
    if (actionMacroManagerSameFile(own, wanted))
        return wanted;
    // The file of the name holds another macro (or something unreadable): it is left
    // alone, and the macro goes back to its own file or to a free name beside it.
    if (!QFileInfo::exists(wanted) && !IsClaimed(wanted, macro))
        return wanted;
    // This is reached, for example, after a rename whose new file name was taken: the macro has
    // its new name but goes on writing to its old file.
    if (!own.isEmpty())
        return own;
    const QFileInfo info(wanted);
    // With Door.am taken, Door-2.am is tried, then Door-3.am, until a name is neither on the disk
    // nor claimed by another macro.
    for (int n = 2;; ++n)
    {
        const QString candidate = QDir::toNativeSeparators(
            info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.am").arg(n)));
        if (!QFileInfo::exists(candidate) && !IsClaimed(candidate, macro))
            return candidate;
    }
}

QString CTqActionMacroManagerImpl::ActionsFolder() const
{
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr)
        return QString();
    QString folder = CTqString(host->getACTPATH()).toQString();
    if (folder.isEmpty())
    {
        // The default goes into ACTPATH as well as to the caller, because GetFilePath reads the
        // variable and must arrive at the same folder.
        folder = defaultActionsFolder();
        if (!folder.isEmpty())
            host->setACTPATH(OdString(CTqString(folder)));
    }
    return folder;
}

void CTqActionMacroManagerImpl::Initialize()
{
    // Comes before the early return, so the record classes are registered even when there is no
    // folder to read.
    registerRecordClasses();

    const QString folder = ActionsFolder();
    if (folder.isEmpty())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.am")}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
    {
        OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        // The stored name becomes a command and a file name: a name typed at ACTSTOP
        // could not be it, so a file cannot bring it in either.
        if (!macro->Load(CTqString(file.filePath())) ||
            !CTqActionMacroManager::IsValidName(macro->GetName()))
            continue;
        try
        {
            odedRegCmds()->addCommand(macro.get());
        }
        catch (const OdError&)
        {
            // A name the command stack refuses (taken, empty) leaves this macro out.
            continue;
        }
        m_macros.push_back(macro);
    }
}

void CTqActionMacroManagerImpl::Uninitialize()
{
    // Called for its effect alone: it fills an empty ACTPATH, without which GetSaveTarget would
    // give no path and nothing would be written.
    ActionsFolder();
    for (const OdSmartPtr<CTqActionMacroImpl>& macro : m_macros)
    {
        if (macro.isNull())
            continue;
        const QString target = GetSaveTarget(macro.get());
        if (!target.isEmpty())
            macro->Save(CTqString(target));
    }
    // The list lets go of its macros while the record classes are still registered.
    m_macros.clear();

    unregisterRecordClasses();
}

bool CTqActionMacroManagerImpl::CreateActionMacro(const CTqActionRecordList& records,
                                                  const CTqString& name, bool save)
{
    OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
    macro->SetName(name, name);
    macro->Initialize(records);
    // A refused name reaches the caller; the macro is then neither listed nor saved.
    odedRegCmds()->addCommand(macro.get());
    m_macros.push_back(macro);
    if (!save)
        return true;
    // From here on false means only that no file was written: the macro stays listed and its
    // command registered.
    if (ActionsFolder().isEmpty())
        return false;
    const QString target = GetSaveTarget(macro.get());
    return !target.isEmpty() && macro->Save(CTqString(target));
}

bool CTqActionMacroManagerImpl::CopyActionMacro(const CTqString& source, const CTqString& target)
{
    OdSmartPtr<CTqActionMacroImpl> macro;
    if (GetIndex(source, macro) < 0 || !CTqActionMacroManager::IsValidName(target))
        return false;
    const QString from = GetFilePath(source);
    const QString to = GetFilePath(target);
    // The command first: a name the command stack refuses leaves no file behind.
    if (!CreateActionMacro(macro->GetActions(), target, false))
        return false;
    // A copy never replaces a file (QFile::copy refuses an existing target).
    OdSmartPtr<CTqActionMacroImpl> made;
    // Failure to copy the file does not fail the call. The new macro then has no file path yet,
    // and Uninitialize picks a target for it as for any macro without a file.
    if (!from.isEmpty() && !to.isEmpty() && GetIndex(target, made) >= 0 &&
        !IsClaimed(to, made.get()) && QFile::copy(from, to))
        made->SetFilePath(QFileInfo(to).absoluteFilePath());
    return true;
}

bool CTqActionMacroManagerImpl::RenameActionMacro(const CTqString& oldName,
                                                  const CTqString& newName)
{
    OdSmartPtr<CTqActionMacroImpl> macro;
    if (GetIndex(oldName, macro) < 0 || !CTqActionMacroManager::IsValidName(newName))
        return false;
    const QString from = GetFilePath(oldName);
    const QString to = GetFilePath(newName);
    // Only the macro's own file moves, and never onto another file (QFile::rename
    // refuses an existing target).
    if (actionMacroManagerSameFile(from, macro->GetFilePath()) && !to.isEmpty() &&
        !IsClaimed(to, macro.get()) && QFile::rename(from, to))
        macro->SetFilePath(QFileInfo(to).absoluteFilePath());
    try
    {
        // The macro is registered under its name, so it is taken off before the name changes and
        // added again afterwards.
        OdEdCommandStackPtr stack = odedRegCmds();
        stack->removeCmd(macro.get());
        macro->SetName(newName, newName);
        stack->addCommand(macro.get());
    }
    catch (const OdError&)
    {
        // The rename itself stands; the macro may be left without its command.
    }
    return true;
}

void CTqActionMacroManagerImpl::DeleteActionMacro(const CTqString& name)
{
    // This reference keeps the macro alive until the function returns, even after the command
    // stack and the list have dropped theirs.
    OdSmartPtr<CTqActionMacroImpl> macro;
    const int index = GetIndex(name, macro);
    if (index < 0)
        return;
    // Only the macro's own file goes: the file of the name may hold another macro.
    const QString file = GetFilePath(name);
    if (actionMacroManagerSameFile(file, macro->GetFilePath()))
        QFile::remove(file);
    try
    {
        odedRegCmds()->removeCmd(macro.get());
    }
    catch (const OdError&)
    {
        // The file and the list entry go all the same.
    }
    m_macros.removeAt(unsigned(index));
}

void CTqActionMacroManagerImpl::Play(const CTqString& name)
{
    OdSmartPtr<CTqActionMacroImpl> macro;
    if (GetIndex(name, macro) < 0 || ACTIVE_DOCUMENTIMPL() == nullptr)
        return;
    // Nothing is played inside this call: the name is queued and the macro runs as a command. The
    // stored spelling is sent, which may differ in case from the argument.
    if (CTqSystemServices* services = GetTqSystemServices())
        services->QueueExpr(5005, macro->GetName().wide_str(), 5000);
}

#pragma once
// The application's editor reactor: keeps ortho and polar tracking apart, passes
// variable changes on to the status bar, the properties window, the display and the
// DGN underlays, names undo records after commands and lets go of the pick set when
// one starts, counts external-reference attaches, clears inference points before a
// save, retitles the document window after it and tells the add-on applications.
// The services object owns one and adds it to the CAD library's editor while the
// library runs; its application part (CTqEditorReactor, reached with queryX) carries
// the veto flags.

#include <Tq/CTqEditorReactor.h>

#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QList>
#include <QString>

class CTqDatabase;
class CTqDocumentImpl;
class QTranslator;

class CTqEditorReactorImpl : public OdEditorReactor
{
public:
    CTqEditorReactorImpl() = default;

    // The application part answers for CTqEditorReactor's class.
    OdRxObject* queryX(const OdRxClass* protocolClass) const override;
    CTqEditorReactor* GetApplicationPart() const { return &m_application; }

    void databaseConstructed(OdDbDatabase* database) override;
    void databaseToBeDestroyed(OdDbDatabase* database) override;
    void beginSave(OdDbDatabase* database, const OdString& intendedName) override;
    void saveComplete(OdDbDatabase* database, const OdString& actualName) override;
    void beginAttach(OdDbDatabase* to, const OdString& path, OdDbDatabase* from) override;
    void abortAttach(OdDbDatabase* from) override;
    void endAttach(OdDbDatabase* to) override;
    void modelessOperationWillStart(const OdString& name) override;
    void modelessOperationEnded(const OdString& name) override;
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;
    void lispWillStart(OdEdCommandContext* context, const OdString& expression) override;
    void lispEnded(OdEdCommandContext* context) override;
    void lispCancelled(OdEdCommandContext* context) override;

    // The database into which the outermost attach in progress is made; null when
    // no attach is in progress.
    CTqDatabase* GetXrefRootDatabase() const { return m_xrefRoot; }
    int GetAttachDepth() const { return m_attachDepth; }

    // Installs the seven translation catalogues of a language (0: the system's)
    // from the "messages" folder beside the program, or from "messages" itself when
    // the language has no sub-folder; nothing changes when neither folder exists.
    // Returns whether catalogues were handed to the application.
    static bool LoadTranslators(int language);
    // The folder LoadTranslators reads (and makes the language's locale the default
    // one); empty when neither folder exists.
    static QString TranslationFolder(int language);
    // Seven translators loaded from folder, in installation order; the caller owns them.
    static QList<QTranslator*> CreateTranslators(const QString& folder);

private:
    void onObjectSnap();
    void onOrtho(OdDbDatabase* database);
    void onLanguage();
    void onTracking();
    void onLockUi();
    void onDynamicInput();
    void onPickAdd();
    void onDisplayRefresh(bool fields);
    void onDgnFrame(OdDbDatabase* database);
    void onMtMode();

    mutable OdStaticRxObject<CTqEditorReactor> m_application;
    int m_attachDepth = 0;
    CTqDatabase* m_xrefRoot = nullptr;
};

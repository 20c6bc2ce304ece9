#pragma once
// The application's editor reactor: keeps ortho and polar tracking apart, follows
// the snap and language variables, names undo records after commands, counts
// external-reference attaches and tells the add-on applications about saves. The
// services object owns one and adds it to the CAD library's editor while the library
// runs; its application part (CTqEditorReactor, reached with queryX) carries the
// veto flags.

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

    void beginSave(OdDbDatabase* database, const OdString& intendedName) override;
    void saveComplete(OdDbDatabase* database, const OdString& actualName) override;
    void beginAttach(OdDbDatabase* to, const OdString& path, OdDbDatabase* from) override;
    void abortAttach(OdDbDatabase* from) override;
    void endAttach(OdDbDatabase* to) override;
    void modelessOperationWillStart(const OdString& name) override;
    void modelessOperationEnded(const OdString& name) override;
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;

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

    mutable OdStaticRxObject<CTqEditorReactor> m_application;
    int m_attachDepth = 0;
    CTqDatabase* m_xrefRoot = nullptr;
};

#pragma once
// The automation helper: what the automation module and the command libraries, which
// cannot reach the program's own classes, ask of the program through the kernel
// (temporary documents, UCS history, shape names, empty layouts, the colour picker,
// paper-space selection, ...). The services object owns it and registers it with the
// kernel when the CAD library starts; the libraries reach it through GetJWAPIHelper.

#include <Tq/CTqEmptyTracker.h>

#include <Tq/CTqJWAPIHelper.h>

class CTqJWAPIHelperImpl : public CTqJWAPIHelper
{
public:
    CTqJWAPIHelperImpl() = default;
    ~CTqJWAPIHelperImpl() override = default;

    OdSmartPtr<OdRxObject> CreateFakeDocument(int measurement) override;
    void DestroyFakeDocument(CTqDocument* document) override;
    bool SaveCurrentUCS(OdDbDatabase* database) override;
    bool GetPreviousUCS(OdDbDatabase* database, OdGeMatrix3d& matrix, OdDbObjectId& namedUcsId,
                        int& orthographicView) override;
    bool GetShapeDefinition(const CTqString& shapeName, OdDbDatabase* database,
                            OdDbObjectId* textStyleId, unsigned short* shapeNumber) override;
    bool IsShapeFile(const CTqString& fileName) override;
    bool GetAvailableShapes(OdDbDatabase* database, std::vector<CTqString>* names) override;
    void GetLISPFuncName(CTqDocument* document, CTqString& name) override;
    void FixEmptyLayouts(const OdArray<OdDbObjectId>& layoutIds, OdDbDatabase* database) override;
    void GetDefaultSaveAsData(int& fileType, int& dwgVersion) override;
    QDialog* CreateColorPicker(bool first, bool second) override;
    void getColorPickerColor(QDialog* dialog, OdCmColor& color) override;
    void setColorPickerColor(QDialog* dialog, const OdCmColor& color) override;
    void SetVisibleOnStartup(QWidget* widget) override;
    int DoPaperSpaceSelection(CTqSelectionSet& selectionSet, const CTqString& prompt,
                              const ksx_resbufW* filter, const OdArray<OdGePoint3d>& points,
                              const std::vector<CTqTracker*>& trackers, int flags) override;
    void UpdateLayoutTabs(CTqDocument* document) override;

    // The colour a picker's text names; the colour is left as it was for a text
    // that names none.
    static void ApplyColorText(const CTqString& text, OdCmColor& color);

    // The default tracker of every temporary document.
    CTqTracker* GetTracker() { return &m_tracker; }

private:
    CTqEmptyTracker m_tracker{CTqString(L"JWAPIHelperTracker")};
};

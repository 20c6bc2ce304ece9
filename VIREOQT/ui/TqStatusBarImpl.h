#pragma once
// The status bar at the bottom of the main window (in top-level mode inside the
// command-window dock): status text from MODEMACRO, the drafting-mode buttons, the
// model/sheet switch, the layout buttons, the progress meter and the cursor position.
// The main window owns it; the editor reactor, the documents and the document
// manager's reactor keep it in line with the variables; the CAD library's progress
// meter and the other libraries reach it through the kernel's CTqStatusBar.

#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemServices.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdString.h>

#include <QRect>
#include <QStatusBar>
#include <QVariant>

class CTqDocument;
class CTqDocumentImpl;
class CTqMenu;
class OdDbDatabase;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

class CTqStatusBarImpl : public QStatusBar, public CTqStatusBar
{
    Q_OBJECT

public:
    explicit CTqStatusBarImpl(QWidget* parent = nullptr);
    ~CTqStatusBarImpl() override;

    void StartProgressor(const CTqString& text) override;
    void StopProgressor() override;
    void MeterProgress(double percent) override;
    // status true: the status text; false: the coordinate display.
    CTqString GetText(bool status) const override;
    void SetText(const CTqString& text, bool status) override;
    void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other) override;
    QWidget* GetQWidget() override { return this; }
    WId GetWindowHandle() const override { return winId(); }

    // Re-evaluates MODEMACRO; db given and not the active drawing's: nothing.
    void sysVarChanged(OdDbDatabase* db, const OdString& name);
    // Buttons, layout buttons and status text of the active document; other documents
    // are ignored.
    void UpdateButtons(CTqDocument* doc);

    // The button states as the variables stand; no handler runs.
    void OnSNAPChanged(bool on);
    void OnGRIDChanged(bool on);
    void OnLWTChanged(bool on);
    // Always drawn pressed; the text tells paper space ("SHEET") from model space.
    void OnMODELChanged(bool sheet);
    void OnORTHOChanged(bool on);
    void OnPOLARChanged(bool on);
    void OnENTTRACKChanged(bool on);
    void OnOSNAPChanged(bool on, bool any);
    void OnDYNChanged(bool on);

    // The Model/Sheet pair instead of the MODEL button (layout tabs hidden).
    void ShowLayoutButtons(bool show);
    // The layout without documents hides the buttons and the coordinates.
    void SetVisible(bool visible);
    void UpdateLayoutsButtons();
    CTqMenu* CreateLayoutsPopupMenu(QWidget* parent);
    void NewMenuSelection(QMenu* menu);

    bool IsFrozen() const { return m_frozen; }

public slots:
    void OnSNAPButton(bool bOptionActivated);
    void OnGRIDButton(bool bOptionActivated);
    void OnORTHOButton(bool bOptionActivated);
    void OnPOLARButton(bool bOptionActivated);
    void OnENTSNAPButton(bool bOptionActivated);
    void OnENTTRACKButton(bool bOptionActivated);
    void OnDYNButton(bool bOptionActivated);
    void OnLWTButton(bool bOptionActivated);
    void OnMODELButton(bool bOptionActivated);
    void DisplayContextMenu(QPoint position);
    void OnAction();
    void OnSetCurrentLayout();
    void OnMODELLAYOUTButton(bool bOptionActivated);

protected:
    // Every command of the bar leaves here for the active document.
    virtual void Send(bool commandParser, const CTqSystemServices::CTqExpressionParserData* settings,
                      OdResBufPtr chain);
    // Whether the active view is too small for the drawing's grid.
    virtual bool IsGridTooDense(CTqDocumentImpl* document) const;
    // The context menu of the widget; shown at the cursor by DisplayContextMenu.
    CTqMenu* CreateContextMenu(QWidget* widget);

private:
    QToolButton* button(const char* name) const;
    void setChecked(const char* name, bool on);
    void confirm(const char* text);
    void sendMacro(const char* macro);
    void activateLayout(const OdString& name);
    void toggleSnapType(const QString& text, QToolButton* snap);

    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QGroupBox* m_group1 = nullptr;
    QGroupBox* m_group2 = nullptr;
    QWidget* m_layoutPair = nullptr;
    QProgressBar* m_progress = nullptr;

    CTqString m_statusText;
    QVariant m_modelLayoutId;
    QRect m_sheetGeometry;
    bool m_rebuildMenu = true;
    bool m_frozen = false;
};

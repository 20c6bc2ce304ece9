#pragma once
// The properties palette of the commands-base library: the main window makes one and
// docks it as "PropertyWindow". It shows the active document's main selection: what is
// selected, its general properties (layer, colour, line type, line weight, through the
// property boxes, which change every selected object) and, for one selected object of a
// kind it knows, the object's geometry as values to edit. Each change is one undo step;
// nothing changes while a command runs.

#include <TqCommandsBase/CTqUIControl.h>

#include <OdDb/OdDbObjectId.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class CTqQtComboBox;
class OdDbEntity;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class CTqPropertiesWindow : public QWidget, public CTqUIControl
{
    Q_OBJECT

public:
    explicit CTqPropertiesWindow(QWidget* parent = nullptr);
    ~CTqPropertiesWindow() override;

    // PICKADD changed: the palette takes the new selection mode (counted).
    void On_PICKADD_Changed() { ++m_pickAddChanges; }
    // Shows the properties of the main selection again, also when the palette thinks
    // nothing changed.
    void ForcedUpdate();
    int GetPickAddChangeCount() const { return m_pickAddChanges; }
    int GetForcedUpdateCount() const { return m_forcedUpdates; }

    // What the palette shows: "No selection", the kind of the one object ("Line"), or
    // the number of objects.
    QString GetTitle() const;
    // The general property boxes: layer, colour, line type, line weight.
    std::vector<CTqQtComboBox*> GetGeneralBoxes() const;
    // The geometry values shown (one selected object only), as label and text.
    QStringList GetGeometryLabels() const;
    QString GetGeometryValue(const QString& label) const;
    // Sets a geometry value as editing it does; false when nothing changed (no such
    // value, a command runs, or a value refused: the object is on a locked layer, the
    // text is no number, a size is not above zero, the object refuses it). A refusal
    // says why on the command line.
    bool SetGeometryValue(const QString& label, const QString& text);

protected:
    // Enter or Tab in a value takes it and Escape puts back the object's; each ends the
    // editing there (Enter does not go on to the command line, where it would repeat
    // the last command). A property box's list closing hands the keys back too.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The property boxes follow documents and commands themselves.
    void OnDocumentChanged() override { Refresh(false); }
    void OnRecordChanged(const OdDbObject* object) override;
    void OnCommandStateChanged() override { Refresh(false); }
    void EnableControl(bool enabled) override { setEnabled(enabled); }

private:
    // One value of an object's geometry.
    struct Field
    {
        QString label;
        std::function<double(const OdDbEntity*)> read;
        // False when the object refuses the value.
        std::function<bool(OdDbEntity*, double)> write;
        // A size: only values above zero are taken.
        bool positive = false;
        QLineEdit* edit = nullptr;
    };

    // Shows the selection anew; with boxes the property boxes show it too.
    void Refresh(bool boxes);
    // After a property box's list closes or a value's editing ends, typing goes to the
    // command line again, as after a choice on a tool bar: a box keeping the keys would
    // jump to entries by their first letter and change the selected objects unseen.
    void HandKeysToCommandLine();
    void ShowGeometry(const OdDbObjectId& id);
    void ShowGeometryValues();
    void WatchSelection();

    QLabel* m_title = nullptr;
    std::vector<CTqQtComboBox*> m_general;
    QGroupBox* m_geometryBox = nullptr;
    QFormLayout* m_geometryLayout = nullptr;
    std::vector<Field> m_fields;
    OdDbObjectId m_geometryOf;
    QTimer m_watch;
    unsigned m_seenRevision = 0;
    bool m_valuesPending = false;
    int m_pickAddChanges = 0;
    int m_forcedUpdates = 0;
};

#pragma once
// The layer box: the drawing's layers, each with its on, thawed and unlocked marks;
// choosing a layer sets the selected objects' layer or CLAYER, and a click on a mark in
// the open list (its press and its release on the same mark) switches that state of the
// layer (told to the document's action recorder as a layer-control operation). Made by the program's command definitions for
// a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

#include <array>

class OdDbLayerTableRecord;

class CTqQtDetailedLayerComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    // The states a click on a mark switches, in the order the marks are drawn.
    enum LayerState
    {
        kOnOff = 0,
        kFreezeThaw = 1,
        kLockUnlock = 2
    };

    CTqQtDetailedLayerComboBox(QWidget* parent, OdDbDatabase* database, bool);

    // Switches the state of the layer listed at index; false when nothing changed (no
    // such layer, a command runs, the current layer cannot be frozen).
    bool ToggleLayerState(int index, LayerState state);
    // The mark under a point of the open list's viewport; -1 outside the marks.
    int LayerStateAt(const QPoint& point) const;
    // Opens the list with no mark pressed.
    void showPopup() override;

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picture of a layer's marks.
    QIcon MarksIcon(const OdDbLayerTableRecord& layer) const;

    // The pictures of the eight combinations of marks, painted when first shown.
    mutable std::array<QIcon, 8> m_marks;
    // The row and mark the button went down on in the open list; -1 when it did not
    // go down on a mark there (the click that opened the list went down on the box).
    int m_pressedRow = -1;
    int m_pressedMark = -1;
};

#pragma once
// The colour picker of the commands: a modal dialog that chooses a colour index 1 to
// 255, or "ByLayer" / "ByBlock" when these are offered. Made on the stack by whoever
// asks for a colour (the interface's colour-index operation) and read after exec().

#include <QColor>
#include <QDialog>
#include <QString>

class QPushButton;
class QSpinBox;

class CTqQtColorPicker : public QDialog
{
    Q_OBJECT
public:
    // color: the colour shown before an index is set; indexColorsOnly: only the
    // index table is offered (no true colours); byLayerAndBlock: the two logical
    // colours are offered as well.
    CTqQtColorPicker(const QColor& color, bool indexColorsOnly, bool byLayerAndBlock,
                     QWidget* parent = nullptr);

    // 1 to 255 an index, 256 ByLayer, 0 ByBlock (offered or not, they are shown as set).
    void setColorIndex(int index);
    // Whether an accepted colour is also written as the foreground colour of new
    // objects; the interface's callers switch it off.
    void setWriteForeground(bool write) { m_writeForeground = write; }
    bool writesForeground() const { return m_writeForeground; }
    bool isIndexColorsOnly() const { return m_indexColorsOnly; }
    bool offersByLayerAndBlock() const { return m_byLayerAndBlock; }

    // "ByLayer", "ByBlock" or the index as decimal text.
    QString colorText() const;

    QSpinBox* indexBox() const { return m_index; }
    QPushButton* byLayerButton() const { return m_byLayer; }
    QPushButton* byBlockButton() const { return m_byBlock; }

private:
    void choose(int index);

    QColor m_color;
    bool m_indexColorsOnly;
    bool m_byLayerAndBlock;
    bool m_writeForeground = true;
    int m_chosen = 7;
    QSpinBox* m_index = nullptr;
    QPushButton* m_byLayer = nullptr;
    QPushButton* m_byBlock = nullptr;
};

#pragma once
// The colour picker of the commands: a modal dialog where the user picks an index
// colour, "ByLayer" or "ByBlock" when these are offered, or types the colour as
// text ("red,green,blue" when true colours are allowed). Made by whoever asks for a
// colour (the automation helper, the interface's colour-index operation) and read
// after exec() through its colour text.

#include <Tq/CTqDialog.h>
#include <Tq/CTqString.h>

class OdCmColor;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CTqQtColorPicker : public CTqDialog
{
    Q_OBJECT
public:
    // indexColorsOnly: no true colours are offered; byLayerAndBlock: the two logical
    // colours are offered as well.
    CTqQtColorPicker(QWidget* parent, const OdCmColor& initial, bool indexColorsOnly,
                     bool byLayerAndBlock);

    bool ShowsByLayerAndByBlock() const { return m_byLayerAndBlock; }
    bool AllowsTrueColors() const { return !m_indexColorsOnly; }

    // The colour text as the user left it: "ByLayer", "ByBlock", an index or
    // "red,green,blue".
    CTqString getColor() const;
    // Shows the colour in its text form.
    void setColor(const OdCmColor& color);
    // 1 to 255 an index, 256 ByLayer, 0 ByBlock; other values change nothing.
    void setColorIndex(int index);

    // Whether an accepted colour is also written as the foreground colour of new
    // objects; the interface's callers switch it off.
    void setWriteForeground(bool write) { m_writeForeground = write; }
    bool writesForeground() const { return m_writeForeground; }

    QSpinBox* indexBox() const { return m_index; }
    QPushButton* byLayerButton() const { return m_byLayer; }
    QPushButton* byBlockButton() const { return m_byBlock; }

private:
    void choose(const QString& text);

    QLineEdit* m_text = nullptr;
    QSpinBox* m_index = nullptr;
    QPushButton* m_byLayer = nullptr;
    QPushButton* m_byBlock = nullptr;
    bool m_indexColorsOnly;
    bool m_byLayerAndBlock;
    bool m_writeForeground = true;
};

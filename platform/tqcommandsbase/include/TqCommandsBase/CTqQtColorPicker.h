#pragma once
// The colour-picker dialog the command libraries show: the user types the colour as
// "ByLayer", "ByBlock", an index or "red,green,blue". Made and owned by the caller
// (the automation helper's CreateColorPicker); the colour travels as that text.

#include <Tq/CTqDialog.h>
#include <Tq/CTqString.h>

class OdCmColor;
class QLineEdit;

class CTqQtColorPicker : public CTqDialog
{
    Q_OBJECT
public:
    // showByLayerAndByBlock offers the two logical colours; trueColors allows colours
    // given by red, green and blue.
    CTqQtColorPicker(QWidget* parent, const OdCmColor& initial, bool showByLayerAndByBlock,
                     bool trueColors);

    bool ShowsByLayerAndByBlock() const { return m_showLogical; }
    bool AllowsTrueColors() const { return m_trueColors; }

    // The colour text as the user left it.
    CTqString getColor() const;
    // Shows the colour in its text form.
    void setColor(const OdCmColor& color);

private:
    QLineEdit* m_text;
    bool m_showLogical;
    bool m_trueColors;
};

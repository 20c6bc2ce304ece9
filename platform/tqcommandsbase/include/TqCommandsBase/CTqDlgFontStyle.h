#pragma once
// The font style dialog: asks which font file stands in for a font that a drawing
// names and that cannot be found. Made on the stack by the host services' font
// substitution, once per missing font.

#include <Tq/CTqDialog.h>

#include <QString>

class QLabel;
class QLineEdit;

class CTqDlgFontStyle : public CTqDialog
{
    Q_OBJECT
public:
    // fontType is the CAD library's font type (1 shape font, 2 TrueType, 3 shape
    // file, 4 big font); fontName the font that is missing.
    CTqDlgFontStyle(int fontType, const QString& fontName, QWidget* parent = nullptr);

    int GetFontType() const { return m_fontType; }
    QString GetRequestedName() const { return m_fontName; }
    // The font file name chosen; empty when none was typed or picked.
    QString GetFontFileName() const;
    void SetFontFileName(const QString& fileName);

    // In scripted mode the stand-in's test hook fills the field first.
    int exec() override;

private:
    void browse();

    int m_fontType;
    QString m_fontName;
    QLineEdit* m_file;
};

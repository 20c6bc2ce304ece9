#pragma once
// The font style dialog: asks which font file stands in for a font that a drawing
// names and that cannot be found, offering the fonts of the program's font folders.
// Made on the stack by the host services' font substitution, once per missing font.

#include <Tq/CTqDialog.h>

#include <QString>
#include <QStringList>

class QComboBox;
class QShowEvent;
class QLabel;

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
    // The fonts offered in the list: those the services find of the missing kind.
    QStringList GetOfferedFonts() const;

    // In scripted mode the stand-in's test hook fills the field first.
    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browse();
    void FillOfferedFonts() const;

    int m_fontType;
    QString m_fontName;
    QComboBox* m_file;
    mutable bool m_offeredFilled = false;
};

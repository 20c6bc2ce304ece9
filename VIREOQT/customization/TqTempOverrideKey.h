#pragma once
// The live key of a temporary override key on one window (its Qt parent owns it):
// pressing the keys sends the key's macro to the active drawing through the menu-macro
// parser. The UI manager makes one per override key when it installs them on the main
// window.

#include <Tq/CTqString.h>

#include <QKeySequence>
#include <QShortcut>

class CTqTempOverrideKey : public QShortcut
{
    Q_OBJECT

public:
    // The macro is copied: the model's key may be patched or destroyed while this one
    // stays on its window.
    CTqTempOverrideKey(const CTqString& macro, const QKeySequence& keys, QWidget* parent);

    const CTqString& GetMacro() const { return m_macro; }

public slots:
    void OnShortcut();

private:
    CTqString m_macro;
};

#pragma once
// The filter that keeps the widgets inside a GL column of the tool matrix from painting
// themselves while the column does not draw them.

#include <QList>
#include <QObject>
#include <QPointer>

class CTqMatrixToolbarColumnGL;
class QWidget;

class CTqMatrixToolbarEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit CTqMatrixToolbarEventFilter(CTqMatrixToolbarColumnGL* column);

    // Installs the filter on the object when it is a widget and on its children, down to
    // depth levels; nothing for a depth of 0 or less.
    void installEventFilterRecursive(QObject* object, int depth);
    // Takes the filter off every widget it was installed on; the list is kept.
    void revertInstalledEventFilter();
    const QList<QPointer<QWidget>>& installedOn() const { return m_widgets; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CTqMatrixToolbarColumnGL* m_column;
    QList<QPointer<QWidget>> m_widgets;
};

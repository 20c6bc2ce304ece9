// A test-only library preloaded into the program (LD_PRELOAD) to look at its windows the
// way a user sees them: once the main window shows a drawing, it carries out the steps
// named in VIREOQT_PROBE_STEPS and writes what it saw into the file VIREOQT_PROBE_REPORT.
// Steps, separated by ";":
//   report            the window title, the docks, menus, tool bars and command text
//   menu:Draw/Circle  opens the menu of that title and triggers the entry of that text
//   entries:Window    opens the menu of that title and lists its entries with their state
//   button:Circle     clicks the tool-bar button of that text
//   pick:CTqQtStandardColorComboBox:Red   chooses that item of that tool-bar box
//   choose:Color:Red  clicks the box of that name in the Properties palette, which takes
//                     the focus, and chooses that item
//   open:Color        clicks the box of that name in the Properties palette, which opens
//                     its list
//   edit:Radius:15    clicks into the value of that name in the Properties palette and
//                     types the text over the value shown (no Enter)
//   click:Class:x,y   clicks the first visible widget of that class at x,y (its own
//                     pixels; no x,y: its middle)
//   enter:Radius:-3   as edit:, then presses Enter in the value
//   key:F2            presses that key on the open list or menu, else on the main window
//   type:ERASE        types that text on the main window and presses Enter
//   dock:CommandWindow:4   docks that dock widget in that area (1 left, 2 right, 4 top, 8 bottom)
//   show:PropertyWindow    shows that dock widget
//   grab:Class:file.png    saves the picture of the first visible widget of that class
//   dclick:Class:x,y       double-clicks the first visible widget of that class at x,y
//                          (its own pixels; no x,y: its middle)
//   wheel:Class:x,y:n      turns the wheel n notches (up positive) over that widget at x,y
//   wait              lets half a second of events pass
//   close             closes the main window as a user does
//   throw             has an event handler throw an exception nobody expects
// The program itself knows nothing of this library.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <memory>
#include <stdexcept>

namespace
{

// Stands for a faulty event handler somewhere in the program.
class ThrowingReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("probe: unexpected exception in an event handler");
        return QObject::event(event);
    }
};

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QMainWindow* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget);
            window && window->objectName() == QLatin1String("MainWindow"))
            return window;
    return nullptr;
}

bool drawingShown(QMainWindow* window)
{
    if (!window || !window->isVisible())
        return false;
    const auto areas = window->findChildren<QMdiArea*>();
    for (QMdiArea* area : areas)
        if (!area->subWindowList().isEmpty())
            return true;
    return false;
}

class Probe
{
public:
    Probe()
        : m_report(qEnvironmentVariable("VIREOQT_PROBE_REPORT")),
          m_steps(qEnvironmentVariable("VIREOQT_PROBE_STEPS")
                      .split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
    }

    void start()
    {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, qApp,
                         [this, timer]()
                         {
                             ++m_ticks;
                             if (m_ticks > 300)
                             {
                                 write(QStringLiteral("timeout: no drawing was shown"));
                                 timer->stop();
                                 QCoreApplication::exit(3);
                                 return;
                             }
                             if (!drawingShown(mainWindow()))
                                 return;
                             timer->stop();
                             // Let the start-up events settle before acting.
                             QTimer::singleShot(700, qApp, [this]() { next(); });
                         });
        timer->start(100);
    }

private:
    void next()
    {
        if (m_steps.isEmpty())
            return;
        const QString step = m_steps.takeFirst();
        // Scheduled first: a command started by the step waits for input in a loop of
        // its own, and the next step has to run inside it.
        QTimer::singleShot(step == QLatin1String("wait") ? 500 : 300, qApp, [this]() { next(); });
        run(step);
    }

    void run(const QString& step)
    {
        QMainWindow* window = mainWindow();
        if (!window)
            return;
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("report"))
            report(window);
        else if (step.startsWith(QLatin1String("menu:")))
            triggerMenu(window, argument.section(QLatin1Char('/'), 0, 0),
                        argument.section(QLatin1Char('/'), 1));
        else if (step.startsWith(QLatin1String("entries:")))
            listEntries(window, argument);
        else if (step.startsWith(QLatin1String("button:")))
            clickButton(window, argument);
        else if (step.startsWith(QLatin1String("pick:")))
            pickItem(window, argument.section(QLatin1Char(':'), 0, 0),
                     argument.section(QLatin1Char(':'), 1));
        else if (step.startsWith(QLatin1String("choose:")))
            chooseInPalette(window, argument.section(QLatin1Char(':'), 0, 0),
                            argument.section(QLatin1Char(':'), 1));
        else if (step.startsWith(QLatin1String("open:")))
            openInPalette(window, argument);
        else if (step.startsWith(QLatin1String("edit:")) || step.startsWith(QLatin1String("enter:")))
            editInPalette(window, argument.section(QLatin1Char(':'), 0, 0),
                          argument.section(QLatin1Char(':'), 1), step.startsWith(QLatin1String("enter:")));
        else if (step.startsWith(QLatin1String("key:")))
        {
            const QKeySequence key(argument);
            QWidget* popup = QApplication::activePopupWidget();
            QWindow* target = popup != nullptr ? popup->windowHandle() : window->windowHandle();
            if (!key.isEmpty() && target != nullptr)
                QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
        }
        else if (step.startsWith(QLatin1String("type:")))
        {
            if (QWindow* handle = window->windowHandle())
            {
                for (const QChar ch : argument)
                    QTest::keyClick(handle, ch.toLatin1());
                QTest::keyClick(handle, Qt::Key_Return);
            }
        }
        else if (step.startsWith(QLatin1String("dock:")))
        {
            auto* dock = window->findChild<QDockWidget*>(argument.section(QLatin1Char(':'), 0, 0));
            if (dock)
                window->addDockWidget(
                    Qt::DockWidgetArea(argument.section(QLatin1Char(':'), 1).toInt()), dock);
        }
        else if (step.startsWith(QLatin1String("show:")))
        {
            if (auto* dock = window->findChild<QDockWidget*>(argument))
                dock->show();
        }
        else if (step.startsWith(QLatin1String("click:")))
        {
            if (QWidget* widget = shown(window, argument.section(QLatin1Char(':'), 0, 0)))
                QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                                  at(widget, argument.section(QLatin1Char(':'), 1, 1)));
        }
        else if (step.startsWith(QLatin1String("dclick:")))
        {
            if (QWidget* widget = shown(window, argument.section(QLatin1Char(':'), 0, 0)))
                QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier,
                                   at(widget, argument.section(QLatin1Char(':'), 1, 1)));
        }
        else if (step.startsWith(QLatin1String("wheel:")))
        {
            if (QWidget* widget = shown(window, argument.section(QLatin1Char(':'), 0, 0)))
            {
                const QPoint point = at(widget, argument.section(QLatin1Char(':'), 1, 1));
                const int notches = argument.section(QLatin1Char(':'), 2, 2).toInt();
                QWheelEvent wheel(point, widget->mapToGlobal(point), QPoint(),
                                  QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(widget, &wheel);
            }
        }
        else if (step.startsWith(QLatin1String("grab:")))
            grab(window, argument.section(QLatin1Char(':'), 0, 0),
                 argument.section(QLatin1Char(':'), 1));
        else if (step == QLatin1String("close"))
            window->close();
        else if (step == QLatin1String("throw"))
        {
            static ThrowingReceiver receiver;
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        }
    }

    static QWidget* shown(QMainWindow* window, const QString& className)
    {
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->isVisible() &&
                QLatin1String(widget->metaObject()->className()) == className)
                return widget;
        return nullptr;
    }

    // "x,y" in the widget's pixels; empty, the widget's middle.
    static QPoint at(const QWidget* widget, const QString& text)
    {
        if (text.isEmpty())
            return widget->rect().center();
        return QPoint(text.section(QLatin1Char(','), 0, 0).toInt(),
                      text.section(QLatin1Char(','), 1, 1).toInt());
    }

    // Saves what the first visible widget of the class shows, as a person sees it.
    void grab(QMainWindow* window, const QString& className, const QString& file)
    {
        if (QWidget* widget = shown(window, className))
            write(QStringLiteral("grab %1: %2").arg(className,
                  widget->grab().save(file) ? QStringLiteral("saved") : QStringLiteral("failed")));
        else
            write(QStringLiteral("grab %1: none shown").arg(className));
    }

    // The menus of the bar with the title, each filled as when it is about to show.
    static QList<QMenu*> filledMenus(QMainWindow* window, const QString& title)
    {
        QList<QMenu*> menus;
        for (QAction* action : window->menuBar()->actions())
        {
            QMenu* menu = action->menu();
            if (!menu || plain(action->text()) != title)
                continue;
            // The menus fill themselves when they are about to show.
            QMetaObject::invokeMethod(menu, "aboutToShow");
            menus << menu;
        }
        return menus;
    }

    void triggerMenu(QMainWindow* window, const QString& title, const QString& entry)
    {
        for (QMenu* menu : filledMenus(window, title))
        {
            for (QAction* item : menu->actions())
                if (plain(item->text()) == entry)
                {
                    write(QStringLiteral("triggered menu ") + title + QLatin1Char('/') + entry);
                    item->trigger();
                    return;
                }
        }
        write(QStringLiteral("no menu entry ") + title + QLatin1Char('/') + entry);
    }

    // What a menu of the bar shows once it has filled itself: one line per entry.
    void listEntries(QMainWindow* window, const QString& title)
    {
        QStringList lines;
        for (QMenu* menu : filledMenus(window, title))
        {
            for (QAction* item : menu->actions())
                lines << (item->isSeparator() ? QStringLiteral("entry -")
                                              : QStringLiteral("entry %1 enabled=%2 checked=%3")
                                                    .arg(plain(item->text()))
                                                    .arg(item->isEnabled())
                                                    .arg(item->isChecked()));
        }
        lines << QStringLiteral("end of entries");
        write(lines.join(QLatin1Char('\n')));
    }

    // The tool bars a user sees: ordinary ones and the entries of the tool matrix.
    static QList<QWidget*> toolBarsOf(QMainWindow* window)
    {
        QList<QWidget*> bars;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (qobject_cast<QToolBar*>(widget) ||
                widget->inherits("CTqMatrixToolbarWidget"))
                bars << widget;
        return bars;
    }

    // An entry of the tool matrix shows its name in a label and its buttons in a grid.
    static QString titleOf(QWidget* bar)
    {
        if (qobject_cast<QToolBar*>(bar))
            return bar->windowTitle();
        auto* name = bar->findChild<QLabel*>(QStringLiteral("name"));
        return name ? name->text() : QString();
    }

    static QStringList buttonsOf(QWidget* bar)
    {
        QStringList buttons;
        if (qobject_cast<QToolBar*>(bar))
        {
            for (QAction* action : bar->actions())
                if (!action->isSeparator() && !action->text().isEmpty())
                    buttons << plain(action->text());
            return buttons;
        }
        if (QWidget* grid = bar->findChild<QWidget*>(QStringLiteral("buttonWidget")))
            for (QToolButton* button :
                 grid->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (button->defaultAction() && !button->defaultAction()->text().isEmpty())
                    buttons << plain(button->defaultAction()->text());
        return buttons;
    }

    void clickButton(QMainWindow* window, const QString& text)
    {
        for (QWidget* bar : toolBarsOf(window))
        {
            if (!bar->isVisible())
                continue;
            for (QToolButton* button : bar->findChildren<QToolButton*>())
                if (button->defaultAction() && plain(button->defaultAction()->text()) == text &&
                    button->isVisible())
                {
                    write(QStringLiteral("clicked button ") + text);
                    button->click();
                    return;
                }
        }
        write(QStringLiteral("no button ") + text);
    }

    void pickItem(QMainWindow* window, const QString& className, const QString& text)
    {
        for (QComboBox* box : window->findChildren<QComboBox*>())
        {
            if (!box->isVisible() ||
                QString::fromLatin1(box->metaObject()->className()) != className)
                continue;
            const int index = box->findText(text);
            if (index < 0)
                break;
            // What a choice from the open list does: the item becomes current and the box
            // tells its users.
            box->setCurrentIndex(index);
            emit box->activated(index);
            write(QStringLiteral("picked ") + className + QLatin1Char(' ') + text);
            return;
        }
        write(QStringLiteral("no item ") + className + QLatin1Char(' ') + text);
    }

    void chooseInPalette(QMainWindow* window, const QString& name, const QString& text)
    {
        auto* dock = window->findChild<QDockWidget*>(QStringLiteral("PropertyWindow"));
        auto* box = dock ? dock->findChild<QComboBox*>(name) : nullptr;
        const int index = box ? box->findText(text) : -1;
        if (index < 0)
        {
            write(QStringLiteral("no item ") + name + QLatin1Char(' ') + text);
            return;
        }
        // A click gives the box the focus; the choice from its list follows.
        box->setFocus(Qt::MouseFocusReason);
        box->setCurrentIndex(index);
        emit box->activated(index);
        write(QStringLiteral("chose ") + name + QLatin1Char(' ') + text);
    }

    void openInPalette(QMainWindow* window, const QString& name)
    {
        auto* dock = window->findChild<QDockWidget*>(QStringLiteral("PropertyWindow"));
        auto* box = dock ? dock->findChild<QComboBox*>(name) : nullptr;
        if (!box || !box->isVisible())
        {
            write(QStringLiteral("no box ") + name);
            return;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        write(QStringLiteral("opened %1 list=%2")
                  .arg(name)
                  .arg(box->view()->isVisible() ? QStringLiteral("shown")
                                                : QStringLiteral("hidden")));
    }

    void editInPalette(QMainWindow* window, const QString& name, const QString& text, bool enter)
    {
        auto* dock = window->findChild<QDockWidget*>(QStringLiteral("PropertyWindow"));
        auto* edit = dock ? dock->findChild<QLineEdit*>(name) : nullptr;
        if (!edit || !edit->isVisible())
        {
            write(QStringLiteral("no value ") + name);
            return;
        }
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        write(QStringLiteral("edited ") + name + QLatin1Char(' ') + edit->text());
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }

    void report(QMainWindow* window)
    {
        QStringList lines;
        lines << QStringLiteral("title=") + window->windowTitle();
        lines << QStringLiteral("state minimized=%1 visible=%2")
                     .arg(window->isMinimized())
                     .arg(window->isVisible());
        lines << QStringLiteral("menubar visible=%1").arg(window->menuBar()->isVisible());
        for (QAction* action : window->menuBar()->actions())
            if (action->isVisible() && action->menu())
                lines << QStringLiteral("menu ") + plain(action->text());
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            lines << QStringLiteral("dock %1 visible=%2 area=%3 height=%4")
                         .arg(dock->objectName())
                         .arg(dock->isVisible())
                         .arg(int(window->dockWidgetArea(dock)))
                         .arg(dock->height());
        for (QWidget* bar : toolBarsOf(window))
        {
            auto* ordinary = qobject_cast<QToolBar*>(bar);
            lines << QStringLiteral("toolbar %1 visible=%2 area=%3 buttons=%4")
                         .arg(titleOf(bar))
                         .arg(bar->isVisible())
                         .arg(ordinary ? int(window->toolBarArea(ordinary)) : 0)
                         .arg(buttonsOf(bar).join(QLatin1Char(',')));
        }
        for (QComboBox* box : window->findChildren<QComboBox*>())
            if (box->isVisible())
                lines << QStringLiteral("box %1 shows=%2 enabled=%3")
                             .arg(QString::fromLatin1(box->metaObject()->className()),
                                  box->currentText())
                             .arg(box->isEnabled());
        lines << QStringLiteral("statusbar visible=%1")
                     .arg(window->statusBar() && window->statusBar()->isVisible());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window && widget->isVisible())
                lines << QStringLiteral("window %1 %2")
                             .arg(QString::fromLatin1(widget->metaObject()->className()),
                                  widget->windowTitle());
        if (auto* dock = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow")))
        {
            QString text;
            for (auto* edit : dock->findChildren<QTextEdit*>())
                text += edit->toPlainText() + QLatin1Char('\n');
            for (auto* edit : dock->findChildren<QPlainTextEdit*>())
                text += edit->toPlainText() + QLatin1Char('\n');
            for (auto* edit : dock->findChildren<QLineEdit*>())
                text += edit->text() + QLatin1Char('\n');
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                lines << QStringLiteral("command ") + line;
        }
        lines << QStringLiteral("end of report");
        write(lines.join(QLatin1Char('\n')));
    }

    void write(const QString& text) const
    {
        QFile file(m_report);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream(&file) << text << '\n';
    }

    QString m_report;
    QStringList m_steps;
    int m_ticks = 0;
};

void startProbe()
{
    if (qEnvironmentVariableIsEmpty("VIREOQT_PROBE_REPORT"))
        return;
    static std::unique_ptr<Probe> probe;
    probe = std::make_unique<Probe>();
    probe->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

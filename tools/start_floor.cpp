// The floor under a start of the program, for tools/bench: a Qt program that does nothing
// of its own. It loads the libraries named on its command line the way the program's
// launcher loads the program library, makes the application object and a main window
// holding a text field with one line in it (never shown, as in a hidden start), and
// quits from its event loop.

#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (!dlopen(argv[i], RTLD_LAZY | RTLD_GLOBAL))
        {
            std::fprintf(stderr, "start_floor: %s\n", dlerror());
            return 2;
        }
    }
    // Qt reads the arguments too; the library names mean nothing to it.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QMainWindow window;
    auto* text = new QTextEdit;
    window.setCentralWidget(text);
    text->append(QStringLiteral("Command:"));
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}

#pragma once
// The program entry: the start-up sequence from the kernel library's set-up to the
// stand-down, and the helpers it runs (configuration-folder check, version print-out,
// splash composition). main.cpp only calls TqMain; the rest lives here so that tests
// reach it.

#include <QDir>
#include <QImage>
#include <QString>

class CTqDriverBlacklist;
class CTqHostAppServices;
class CTqSystemServices;
class QFileInfo;
class QSplashScreen;
class QWidget;

// Runs the program and answers the process exit code.
int TqMain(int argc, char** argv);

// TqMain under a plain C name, so the executable finds it in the loaded library
// without depending on the C++ name mangling.
extern "C" int TqProgramMain(int argc, char** argv);

// True when the configuration folder and everything below it may be written;
// otherwise false with badPath set to the first offending path.
bool checkConfigPathIsAccessable(QString& badPath);

// The first entry below folder that may not be written, or an empty text. Folders are
// walked at most ten levels deep, folder itself being level depth.
QString WriteProtected(QDir folder, int depth);

// The critical box, without parent, that names the configuration entry that may not
// be written; its only button is Abort.
void showConfigurationPathError(const QString& badPath);

// Prints the product version, file version and date lines to standard output.
void printfVersionInformation();

// Loads the splash picture, blends it over the screen contents where it will
// appear, and shows it.
void doSplash(QSplashScreen& splash);

// One colour channel of the splash blend: splash value s with alpha a over the
// background value b, divided by 255 with rounding.
int blendSplashChannel(int s, int b, int a);

// The splash picture blended over the background picture, fully opaque; pixels
// outside the background keep the splash picture's values.
QImage blendSplash(const QImage& splash, const QImage& background);

// Whether a configuration entry may be written. The check uses QFileInfo::isWritable
// unless a test replaces it; null restores that.
using TqWritableTest = bool (*)(const QFileInfo& entry);
void setWritableTest(TqWritableTest test);

// The start's reaction to the graphics-driver verdict: adjusts DISPLAYOPTIONS,
// DEVOPTIONS and HIGHLIGHTCOLOR, may show the outdated-driver box (Abort asks the
// services to exit) and writes the graphics information file. Answers the new value
// of the back-buffer preference.
bool reactToDriverBlacklist(CTqDriverBlacklist& blacklist, CTqHostAppServices& host,
                            CTqSystemServices& services, bool checkBackBuffer, bool ignoreBlacklist,
                            const QString& helpAddress);

// Shows the main window at the end of the start: without a stored geometry maximised
// (minimised with the minimised switch); with one hidden, minimised or normal as the
// switches say.
void showMainWindow(QWidget& window, bool hidden, bool minimized, bool geometryStored);

// Closes the splash screen once the shown main window is on screen; at once when the
// main window stays hidden or minimised, since nothing will come to cover the splash.
void closeSplash(QSplashScreen& splash, QWidget& mainWindow);

#pragma once
// Short ways to the process-wide objects that most areas look up: the host-application
// services, the document manager, the main window, the main frame and its status bar,
// and the current profile with its preferences and files (the active document has
// ACTIVE_DOCUMENT and ACTIVE_DOCUMENTIMPL). Each one answers null while its object, or
// one on the way to it, does not exist, so that a caller tests once.

class CTqDocumentManager;
class CTqHostAppServices;
class CTqMainFrame;
class CTqMainWindowImpl;
class CTqPreferences;
class CTqProfile;
class CTqStatusBar;
class CTqSystemFiles;

// The services object's host-application services.
CTqHostAppServices* TqHostServices();
// The services object's document manager.
CTqDocumentManager* TqDocumentManager();
// The application object's main window.
CTqMainWindowImpl* TqMainWindow();
// The main frame as the services object knows it.
CTqMainFrame* TqMainFrame();
// That main frame's status bar.
CTqStatusBar* TqStatusBar();
// The profile manager's current profile.
CTqProfile* TqCurrentProfile();
// The current profile's preferences.
CTqPreferences* TqCurrentPreferences();
// The current profile's support files and folders.
CTqSystemFiles* TqCurrentSystemFiles();

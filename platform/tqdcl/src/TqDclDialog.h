#pragma once
// One dialog made from a resolved description: the values, lists, callbacks, client
// data and modes of its tiles, kept before, while and after it runs; running builds a
// Qt dialog from the tile tree and plays the headless script. Owned by the library's
// dialog table (CTqDclLibrary); the dialog handle is its address, a tile handle the
// address of one of its CTqDclDialog::Tile records.

#include "TqDclTile.h"

#include <TqDCL/TqDCLFunctions.h>

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <deque>

class QDialog;
class QLayout;
class QWidget;

class CTqDclDialog
{
public:
    struct Tile
    {
        const CTqDclTile* tile = nullptr;
        QString key;
        QString value;
        QStringList list;
        dlg_callbackW callbackW = nullptr;
        dlg_callbackA callbackA = nullptr;
        void* clientData = nullptr;
        bool enabled = true;
        QImage image;
        QPointer<QWidget> widget;
        Tile* cluster = nullptr;
        // An edit box's text changed by the person since its action last ran.
        bool edited = false;
    };

    CTqDclDialog(const CTqDclTile& root, dlg_callbackW defaultW, dlg_callbackA defaultA, bool positioned,
                 int x, int y);
    ~CTqDclDialog();
    CTqDclDialog(const CTqDclDialog&) = delete;
    CTqDclDialog& operator=(const CTqDclDialog&) = delete;

    Tile* find(const QString& key);
    bool owns(const void* tile) const;
    const CTqDclTile& root() const { return m_root; }

    // Runs the dialog until it is done: 5100 with its status; -5001 when it ran
    // before or there is no application to show it in.
    int start(int& status);
    // Ends the dialog with status (at once when it is not running yet: start then
    // returns at once); x and y get its position when asked for.
    void done(int status, int* x, int* y);
    bool isRunning() const { return m_running; }

    // A value set by the program; the widget follows.
    void setValue(Tile& tile, const QString& value);
    void setList(Tile& tile, const QStringList& list);
    void setMode(Tile& tile, short mode);
    // The image of an image tile redrawn on its widget.
    void showImage(Tile& tile);
    // Width and height of a tile in pixels.
    static int pixelWidth(const CTqDclTile& tile);
    static int pixelHeight(const CTqDclTile& tile);

    // What a person did: the value first, then the tile's callback, else the dialog's
    // default callback, else accept and cancel end the dialog.
    void userSet(Tile& tile, const QString& value, int reason);
    void press(Tile& tile, int reason, int x = 0, int y = 0);

private:
    void collect(const CTqDclTile& tile, Tile* cluster);
    QWidget* build(const CTqDclTile& tile, QWidget* parent, QLayout* into);
    void wire(Tile& state, QWidget* widget);
    void showValue(Tile& tile);
    void playScript();

    CTqDclTile m_root;
    std::deque<Tile> m_tiles;
    dlg_callbackW m_defaultW;
    dlg_callbackA m_defaultA;
    bool m_positioned;
    int m_x;
    int m_y;
    bool m_started = false;
    bool m_running = false;
    bool m_doneEarly = false;
    int m_status = 0;
    QPointer<QDialog> m_dialog;
    std::wstring m_packetValue;
    QByteArray m_packetValueA;
};

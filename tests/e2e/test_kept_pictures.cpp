// Drawings of other producers keep, for kinds other readers may not draw, a picture of
// the object (proxy graphics) that those readers draw instead. Moved or copied in the
// program, an object's picture goes with the old shape: the saved moved object has
// none, while an object left where it is keeps its own.

#include "E2eSession.h"

#include <QProcess>

using namespace e2etest;

namespace
{

class KeptPictures : public ProgramRun
{
protected:
    // Runs the python program with ezdxf on the file; its output lines, or "failed".
    static QStringList python(const QString& program, const QString& file)
    {
        QProcess reader;
        reader.start(QStringLiteral(TQ_PYTHON3), {QStringLiteral("-c"), program, file});
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
            return {QStringLiteral("failed: ") + QString::fromUtf8(reader.readAllStandardError())};
        return QString::fromUtf8(reader.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(KeptPictures, AMovedObjectLeavesItsPictureBehindAndOneLeftInPlaceKeepsIt)
{
    // A wipeout at the origin and a circle, each with a picture.
    const QString drawing = path(QStringLiteral("pictured.dxf"));
    ASSERT_EQ(python(QStringLiteral("import ezdxf, sys\n"
                                    "d = ezdxf.new('R2018')\n"
                                    "m = d.modelspace()\n"
                                    "w = m.add_wipeout([(0, 0), (10, 0), (10, 10), (0, 10)])\n"
                                    "c = m.add_circle((50, 0), 5)\n"
                                    "for e in (w, c):\n"
                                    "    e.proxy_graphic = bytes(range(32))\n"
                                    "d.saveas(sys.argv[1])\n"
                                    "print('made')\n"),
                     drawing),
              QStringList{QStringLiteral("made")});
    // Where each object is (ezdxf), and whether its record holds picture chunks (310).
    const QString report = QStringLiteral(
        "import ezdxf, sys\n"
        "from ezdxf.lldxf.tagger import ascii_tags_loader\n"
        "pictured = {}\n"
        "handle = None\n"
        "with open(sys.argv[1], encoding='utf8', errors='replace') as f:\n"
        "    for tag in ascii_tags_loader(f):\n"
        "        if tag.code == 0:\n"
        "            handle = None\n"
        "        elif tag.code == 5 and handle is None:\n"
        "            handle = tag.value\n"
        "        elif tag.code == 310 and handle is not None:\n"
        "            pictured[handle] = True\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "for e in d.modelspace():\n"
        "    at = e.dxf.insert if e.dxftype() == 'WIPEOUT' else e.dxf.center\n"
        "    print(e.dxftype(), round(at[0]), round(at[1]),\n"
        "          'picture' if pictured.get(e.dxf.handle) else 'none')\n");
    const struct
    {
        const char* name;
        QStringList steps;
        QStringList expected;
    } cases[] = {
        {"saved as it is", {},
         {QStringLiteral("WIPEOUT 0 0 picture"), QStringLiteral("CIRCLE 50 0 picture")}},
        {"moved", {QStringLiteral("MOVE"), QStringLiteral("ALL"), QStringLiteral(""),
                   QStringLiteral("0,0"), QStringLiteral("1000,500")},
         {QStringLiteral("WIPEOUT 1000 500 none"), QStringLiteral("CIRCLE 1050 500 none")}},
        {"copied", {QStringLiteral("COPY"), QStringLiteral("ALL"), QStringLiteral(""),
                    QStringLiteral("0,0"), QStringLiteral("1000,500")},
         {QStringLiteral("WIPEOUT 0 0 picture"), QStringLiteral("CIRCLE 50 0 picture"),
          QStringLiteral("WIPEOUT 1000 500 none"), QStringLiteral("CIRCLE 1050 500 none")}},
        {"recoloured", {QStringLiteral("CHPROP"), QStringLiteral("ALL"), QStringLiteral(""),
                        QStringLiteral("_C"), QStringLiteral("1"), QStringLiteral("")},
         {QStringLiteral("WIPEOUT 0 0 picture"), QStringLiteral("CIRCLE 50 0 picture")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = path(QStringLiteral("saved.dxf"));
        QFile::remove(saved);
        writeScript(QStringLiteral("edit.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0")} + c.steps +
                        QStringList{QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("edit.scr")), drawing})) << output();
        EXPECT_EQ(python(report, saved), c.expected);
    }
}

#pragma once
// Helpers of the kernel library used all over the program: the program's folders,
// list and byte conversions, file classification, environment and user name
// (CTqUtilsBase), texts of the resources object (CTqUtilsResources). All static.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdResBuf.h>

#include <QByteArray>
#include <QString>

#include <vector>

class CTqLanguageManager;
class CTqTTFStyle;
class CTqUnitsFormatter;
class OdDbDatabase;
class OdDbObjectId;
class OdGeTol;
class OdGeVector3d;
class OdGsView;

class VOVUVOZI_EXPORT CTqUtilsBase
{
public:
    // Value of an environment variable. found (when given) tells whether it is
    // set at all; an unset name and an empty value both give an empty text.
    static CTqString getenv(const CTqString& name, bool* found = nullptr);
    static CTqString getenvW(const wchar_t* name, bool* found = nullptr);
    static std::string getenvA(const char* name, bool* found = nullptr); // UTF-8

    // Login name: the password database entry of the real user id, else $USER,
    // else empty.
    static CTqString getUserName();
};

class VOVUVOZI_EXPORT CTqUtils : public CTqUtilsBase
{
public:
    // Registered with SetApplicationDirPath and the like; empty until set.
    static CTqString applicationDirPath();
    static CTqString applicationFilePath();
    static CTqString workingDirPath();

    // Text for the command line: with asterisks true "*text*", else "\"text\"".
    static CTqString quoteString(const CTqString& text, bool asterisks = false);

    // Entries joined by separator; an empty list gives an empty text. The
    // reverse is CTqString::SplitW.
    static CTqString ConvertFromArray(const std::vector<CTqString>& list,
                                      const CTqString& separator);

    // Bytes as a binary chunk (result-buffer type 310) and back.
    static OdBinaryData ConvertToBinaryData(const QByteArray& bytes);
    static QByteArray ConvertToByteArray(const OdBinaryData& data);

    // A shape file is a compiled shape file: extension ".shx" in any case.
    static bool IsShapeFile(const CTqString& fileName);

    // Name of a drawing-format version (OdDb::DwgVersion value): short "2013",
    // long "2013 (AC1027)"; "Unknown" for a value not in the table.
    static CTqString getDWGVersion(int version, bool bShort);

    // Text encoding named by the file's byte-order mark ("UTF-8", "UTF-16LE",
    // "UTF-16BE", "UTF-32LE", "UTF-32BE"); empty when it has none or cannot be read.
    static QString DetermineCharFormat(const QString& fileName);

    struct ErrorType
    {
        enum Type
        {
            kOk = 0,
            kFileNotFound = 1,
            kCannotRead = 2,
            kWrongFontType = 3
        };
    };
    // Whether the file suits the font type (CAD-library font type: 1 shape font,
    // 2 TrueType, 3 shape file, 4 big font). kOk accepts the file.
    static ErrorType::Type ValidateFontType(int fontType, const CTqString& path);
    // Resolves a font name that is not a file in the search path: a TrueType family
    // or a font file name known to the TrueType database. True with the face found
    // (style) and its file name (fileName); false when nothing answers.
    static bool ResolveFontName(const CTqString& name, const CTqTTFStyle*& style,
                                CTqString& fileName, OdDbDatabase* pDb);

    static CTqLanguageManager* GetLanguageManager();
    // True while the drawing shows model space: TILEMODE on, or a paper layout with a
    // viewport made current for model-space work.
    static bool IsModelModeActive(const OdDbDatabase* database);
    // The text of the entry name of the drawing's "AcDbVariableDictionary"; false,
    // and value untouched, without the dictionary or the entry.
    static bool GetAcDbVariableDictionaryValue(const OdDbDatabase* database, const OdString& name,
                                               OdString& value);

    // A result buffer as the command line shows it: numbers, points ("x,y,z"),
    // texts, nil. With a formatter reals and points follow the drawing's units.
    // 5100, or -5001 when the kind has no text form.
    static int ConvertToString(CTqString& text, const OdResBuf* value,
                               const CTqUnitsFormatter* formatter = nullptr);
    // A number in angular units (AUNITS 0-4) as radians; -5001 for other units.
    static int ConvertAngle(double& radians, double value, int aunits);
    // What an angle prompt answers for an angle measured counter-clockwise from the X
    // axis: the angle from base, counter-clockwise whatever the drawing's sense
    // (ANGDIR governs how angles are typed and shown, not the answer); 0 to 2 pi.
    static double getRemAngleOf(double angle, bool clockwise, double base);
    // Colour of default values in prompts, as an HTML colour text.
    static CTqString getKwdDefaultColor();
    // The OSMODE bit of entity-snap mode 1 to 15 (1 endpoint ... 14 parallel); mode 15
    // gives the bit that suppresses the running snaps. 0 for other modes.
    static short ConvertToOSMODE(int mode);
    // Widens a snap tolerance to the view: points closer than a thousandth of a pixel
    // (pixelSize drawing units each) count as equal; a tolerance already wider stays.
    static void GetViewportTolerance(double pixelSize, OdGeTol& tolerance);
    // Fixed texts of the kernel by type: 3 reports a failed command; other types give
    // an empty text.
    static CTqString getBaseString(int type)
    {
        return type == 3 ? CTqString(L"The command failed.") : CTqString(L"");
    }

    // The view's coordinate system: x to the right, y up on the screen, z from the
    // target towards the camera, all unit length. False for no view or a camera
    // without a direction or with its up vector along the view direction.
    static bool GetViewCoords(const OdGsView* view, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                              OdGeVector3d& zAxis);

    // Symbol names: a block name is 1 to 255 characters without any of <>/\":;?*|,=`;
    // an external-reference name follows the same rules and may not begin or end
    // with a blank.
    static bool IsValidBlockName(const CTqString& name);
    static bool IsValidXRefName(const CTqString& name);

    // The dynamic block definition behind a block reference: its own block when that
    // carries the enhanced-block data (an "ACAD_ENHANCEDBLOCK" entry in its extension
    // dictionary), else the definition an anonymous representation names in its
    // "AcDbBlockRepBTag" extended data (handle, 1005); null otherwise.
    static OdDbObjectId GetDynBlockId(const OdDbObjectId& referenceId);
};

class VOVUVOZI_EXPORT CTqUtilsResources
{
public:
    // White space runs made one blank, ends trimmed.
    static CTqString resourceStringSimplified(const CTqString& text);
    // A domain for the per-user settings: simplified, lower case, blanks removed.
    static CTqString resourceStringUrl4PList(const CTqString& text);
};

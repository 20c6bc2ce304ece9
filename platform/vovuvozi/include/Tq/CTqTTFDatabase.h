#pragma once
// The kernel's TrueType font database: the installed TrueType faces as the system
// font configuration (fontconfig) lists them, one style record per face, matched
// against the CAD library's font descriptors. One process-wide instance once the
// configuration has loaded; the program's font hooks ask it.

#include <Tq/TqExport.h>

#include <OdRoot/OdString.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class OdTtfDescriptor;

// One face of an installed TrueType font file.
class VOVUVOZI_EXPORT CTqTTFStyle
{
public:
    OdString typeface;
    // The file name without its folder, and the full path.
    OdString fileName;
    OdString fullPath;
    bool bold = false;
    bool italic = false;
    // Low byte of the descriptor's flags: pitch in bits 0-1 (1 fixed, 2 variable).
    int pitchAndFamily = 0;
    // Index of the face within its file (above 0 only in a collection).
    int index = 0;

    // Whether the face comes from the file: a name with a folder is compared as a
    // whole path, a bare name with the file name; letter case is ignored.
    bool isFromFile(const OdString& file) const;
};

class VOVUVOZI_EXPORT CTqTTFDatabase
{
public:
    // Loads the system font configuration; false when it cannot be loaded, and then
    // fonts outside the program's own folders are not found.
    static bool loadFontConfig();

    // The database, or null when the font configuration cannot be loaded.
    static CTqTTFDatabase* instance();

    // Adds one font file to the configuration (fonts the program ships, test fonts);
    // false when fontconfig refuses it.
    bool addFontFile(const OdString& path);

    // The face that best matches the descriptor: by typeface when it names one, else
    // by file name; bold and italic decide between faces of one typeface. With
    // preferFile a face from the descriptor's file wins among equals. Null: no match.
    const CTqTTFStyle* findByDescriptor(const OdTtfDescriptor& descriptor, bool preferFile);

    // The first face of the typeface family named (letter case ignored); null when
    // no installed face belongs to it.
    const CTqTTFStyle* getFamily(const OdString& family);

    // The typeface family names of the installed faces, each once, in the order the
    // font configuration lists their first faces.
    std::vector<OdString> getFamilyNames();

private:
    void loadStyles();

    std::mutex m_lock;
    bool m_loaded = false;
    std::vector<std::unique_ptr<CTqTTFStyle>> m_styles;
    // Answers given, by what of the descriptor they depend on: every text drawn asks for
    // its style's font, and the faces do not change until the configuration is loaded
    // again.
    std::unordered_map<std::wstring, const CTqTTFStyle*> m_found;
};

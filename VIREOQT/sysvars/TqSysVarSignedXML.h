#pragma once
// The alias file of variable names, "JwCommandVarsDict.xml" beside the program: its
// reader, the key its signature is checked against and the password it is
// deciphered with, and the reader of the deciphered "CommandVar" elements. Used by
// the host services' loadSysVarAliases only. The key and password are placeholders:
// the kernel's crypt library carries no cipher here, so a file never opens.

#include <Tq/CTqString.h>

#include <QByteArray>

#include <map>

class TqSysVarSignedXML
{
public:
    using AliasMap = std::map<CTqString, CTqString>;

    static const unsigned char pubKey[526];
    static const char password[39]; // 38 characters and the terminator

    // The whole file in a new array the caller deletes; null when it does not exist or
    // cannot be opened.
    static QByteArray* tqLoadFile(const CTqString& path);

    // Checks the signature and deciphers; false when either fails (plain then empty).
    static bool open(const QByteArray& file, QByteArray& plain);

    // Adds, for every "CommandVar" element with both "name" and "mappedName", the
    // upper-cased mapped name to the upper-cased name and the name to itself; a key
    // already present keeps its entry. On malformed XML the map is emptied, earlier
    // entries included, and the answer is false.
    static bool readAliases(const QByteArray& xml, AliasMap& into);
};

#pragma once
// The kernel's crypt library (GetCTqCryptLib()). This library carries no cipher:
// deciphering and verifying always fail, so callers take their fallback paths.

#include <Tq/TqExport.h>

#include <QByteArray>

class VOVUVOZI_EXPORT CTqCryptLib
{
public:
    virtual ~CTqCryptLib() = default;

    // Deciphers data with key into out; false (out left empty) when it cannot.
    virtual bool Decipher(const QByteArray& data, const QByteArray& key, QByteArray& out);
    // Verifies signature over data; false when it cannot.
    virtual bool Verify(const QByteArray& data, const QByteArray& signature);
};

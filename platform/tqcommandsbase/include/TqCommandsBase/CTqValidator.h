#pragma once
// Value object holding one candidate value of a system variable, with the tests
// that the variable setters apply to it (CTqValidator<OdString>(path).ValidateDirPath()).

#include <OdRoot/OdString.h>

template <class T> class CTqValidator
{
public:
    explicit CTqValidator(const T& value) : m_value(value) {}

    const T& GetValue() const { return m_value; }

    // True when a folder exists at the path; a relative path is taken from the
    // working directory and the empty path names it. Only for OdString.
    bool ValidateDirPath() const;

private:
    T m_value;
};

template <> bool CTqValidator<OdString>::ValidateDirPath() const;

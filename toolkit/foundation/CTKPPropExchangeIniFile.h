#pragma once
#include "CTKPPropExchange.h"

// CTKPPropExchangeIniFile: property exchange in an INI file. A section path "a\b\c" is the INI
// section of that name and a property is a key in it, stored as text (integers decimal, floats
// decimal, strings with \\, \n, \r and \t escapes, rectangles and sizes as "%i, %i, ...", blobs
// as two letters 'A'-'P' per byte). Until AssignFile names the application's profile file, the
// root exchanger works on a temporary file of its own and deletes it when it is destroyed.
// Sections share the file. Values equal to their default are removed rather than written.
// One thread.
class CTKPPropExchangeIniFile : public CTKPPropExchange {
    DECLARE_DYNAMIC(CTKPPropExchangeIniFile)
public:
    CTKPPropExchangeIniFile(BOOL loading, LPCWSTR parentSection, LPCWSTR name);
    ~CTKPPropExchangeIniFile() override;

    void AssignFile(LPCWSTR fileName);
    const CString& GetFileName() const { return m_strFileName; }
    const CString& GetSectionPath() const { return m_strSection; }

    // Date-time values are written as "year-day-monthThh:mm:ss" while this is -1 (the default);
    // a locale makes them, and VARIANTs, the locale's text.
    void SetDateTimeLocale(LCID locale) { m_lcidDateTime = locale; }

    BOOL ExchangeProperty(LPCWSTR name, VARTYPE type, void* value, const void* def) override;
    CTKPPropExchange* GetSection(LPCWSTR name) override;
    void EmptySection() override;
    BOOL EnsureOpen() override;

    // The text forms of values, as written to the file.
    static CString EscapeText(const CString& text);
    static CString UnescapeText(const CString& text);
    static CString QuoteIfTrimmed(const CString& text);
    static CString FormatDateTime(DATE value);
    static BOOL ParseDateTime(LPCWSTR text, DATE& value);

protected:
    BOOL ReadText(LPCWSTR name, CString& text);
    BOOL HasKey(LPCWSTR name);
    BOOL ValueToText(VARTYPE type, const void* value, CString& text) const;
    BOOL TextToValue(VARTYPE type, const CString& text, void* value) const;

    CString m_strSection;
    CString m_strFileName;
    BOOL m_bOwnsFile = FALSE;
    LCID m_lcidDateTime = static_cast<LCID>(-1);
};

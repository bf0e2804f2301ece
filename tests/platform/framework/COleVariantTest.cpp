/*
 * Checks the variant wrapper's ownership of its string, the type each constructor picks, the throw
 * from ChangeType when a conversion fails, and how Detach and Attach move ownership between the
 * wrapper and a raw VARIANT.
 */
#include "COleDateTime.h"
#include "COleVariant.h"
#include "CException.h"

#include <gtest/gtest.h>

namespace {

TEST(COleVariantTest, CopiesOwnTheirString)
{
    COleVariant original(L"partition");
    COleVariant copy(original);
    // Assigning a new string to original leaves copy's text intact, so the copy holds a string of
    // its own.
    original = L"volume";
    ASSERT_EQ(VT_BSTR, copy.vt);
    EXPECT_STREQ(L"partition", copy.bstrVal);
    EXPECT_STREQ(L"volume", original.bstrVal);
    EXPECT_FALSE(copy == original);
    // Equality compares values: a variant made from a CString with the same text is equal to the
    // copy.
    EXPECT_TRUE(copy == COleVariant(CString(L"partition")));
}

TEST(COleVariantTest, ConstructorsPickTheType)
{
    struct Case
    {
        COleVariant value;
        VARTYPE vt;
    };
    const Case cases[] = {
        {COleVariant(static_cast<BYTE>(7)), VT_UI1},
        {COleVariant(static_cast<short>(1), VT_BOOL), VT_BOOL},
        {COleVariant(5L), VT_I4},
        {COleVariant(static_cast<long>(E_FAIL), VT_ERROR), VT_ERROR},
        {COleVariant(static_cast<LONGLONG>(1) << 40), VT_I8},
        {COleVariant(2.5), VT_R8},
        {COleVariant(COleDateTime(2024, 1, 2, 0, 0, 0)), VT_DATE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.vt, c.value.vt);
    // The VT_BOOL row was given 1, yet it stores VARIANT_TRUE.
    EXPECT_EQ(VARIANT_TRUE, cases[1].value.boolVal);
}

TEST(COleVariantTest, ChangeTypeConvertsOrThrows)
{
    COleVariant number(L"42");
    number.ChangeType(VT_I4);
    ASSERT_EQ(VT_I4, number.vt);
    EXPECT_EQ(42, number.lVal);

    COleVariant text(L"not a number");
    SCODE sc = S_OK;
    try
    {
        // The failure arrives as a COleException pointer carrying the SCODE; the handler deletes
        // it after reading m_sc.
        text.ChangeType(VT_I4);
    }
    catch (COleException* e)
    {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(DISP_E_TYPEMISMATCH, sc);
    // A failed conversion leaves the variant still holding its string.
    EXPECT_EQ(VT_BSTR, text.vt); // unchanged after a failed conversion
}

TEST(COleVariantTest, DetachHandsOverOwnership)
{
    COleVariant value(L"kept");
    // Detach leaves the wrapper VT_EMPTY, so from here on only raw owns the string, and after
    // Attach only owner does.
    VARIANT raw = value.Detach();
    EXPECT_EQ(VT_EMPTY, value.vt);
    ASSERT_EQ(VT_BSTR, raw.vt);
    EXPECT_STREQ(L"kept", raw.bstrVal);
    COleVariant owner;
    owner.Attach(raw);
    EXPECT_EQ(VT_EMPTY, raw.vt);
    EXPECT_STREQ(L"kept", owner.bstrVal);
}

} // namespace

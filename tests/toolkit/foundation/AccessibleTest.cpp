// The accessibility mix-in's defaults and the child ids it reads from VARIANTs.
#include <gtest/gtest.h>
#include "CTKPAccessible.h"

TEST(GetChildIdFromVariantTest, ChildIdsByType)
{
    short i2 = 7;
    long i4 = 42;
    VARIANT inner;
    VariantInit(&inner);
    V_VT(&inner) = VT_I4;
    V_I4(&inner) = 9;
    BSTR text = SysAllocString(L"3");

    struct Case { const char* name; VARTYPE type; void* ref; long expected; } const cases[] = {
        {"empty", VT_EMPTY, nullptr, 0},
        {"I2 by reference", VT_I2 | VT_BYREF, &i2, 7},
        {"I4 by reference", VT_I4 | VT_BYREF, &i4, 42},
        {"null I4 reference", VT_I4 | VT_BYREF, nullptr, -1},
        {"null I2 reference", VT_I2 | VT_BYREF, nullptr, -1},
        {"VARIANT by reference", VT_VARIANT | VT_BYREF, &inner, 9},
        {"BSTR", VT_BSTR, text, -1},
        {"dispatch", VT_DISPATCH, nullptr, -1},
    };
    for (const Case& c : cases) {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = c.type;
        V_BYREF(&v) = c.ref;
        EXPECT_EQ(c.expected, GetChildIdFromVariant(&v)) << c.name;
    }
    VARIANT byValue;
    VariantInit(&byValue);
    V_VT(&byValue) = VT_I2;
    V_I2(&byValue) = -5;
    EXPECT_EQ(-5, GetChildIdFromVariant(&byValue));
    V_VT(&byValue) = VT_I4;
    V_I4(&byValue) = 123456;
    EXPECT_EQ(123456, GetChildIdFromVariant(&byValue));
    SysFreeString(text);
}

TEST(CTKPAccessibleTest, DefaultsAnswerNotImplementedExceptFocusAndSelection)
{
    CTKPAccessible accessible;
    VARIANT self;
    VariantInit(&self);
    VARIANT out;
    VariantInit(&out);
    BSTR name = nullptr;
    long count = 0;
    EXPECT_EQ(E_NOTIMPL, accessible.get_accName(self, &name));
    EXPECT_EQ(E_NOTIMPL, accessible.get_accChildCount(&count));
    EXPECT_EQ(E_NOTIMPL, accessible.accHitTest(1, 1, &out));
    EXPECT_EQ(E_NOTIMPL, accessible.put_accValue(self, nullptr));
    EXPECT_EQ(S_FALSE, accessible.get_accFocus(&out));
    EXPECT_EQ(S_FALSE, accessible.get_accSelection(&out));
    EXPECT_EQ(nullptr, accessible.GetAccessibleTarget());
}

TEST(CTKPAccessibleTest, SystemCallsAreReachedAtRunTime)
{
    CTKPAccessible accessible;
    EXPECT_TRUE(accessible.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetDesktopWindow(), OBJID_CLIENT, CHILDID_SELF));
    IAccessible* object = nullptr;
    const HRESULT hr = accessible.AccessibleObjectFromWindow(GetDesktopWindow(), static_cast<DWORD>(OBJID_WINDOW),
                                                             IID_IAccessible, reinterpret_cast<void**>(&object));
    EXPECT_NE(E_FAIL, hr) << "oleacc is present under Wine";
    if (SUCCEEDED(hr) && object != nullptr)
        object->Release();
}

// The accessibility mix-in's defaults and the child ids it reads from VARIANTs.
#include <gtest/gtest.h>
#include <string>
#include "CTKPAccessible.h"
#include "Framework.h"

TEST(GetChildIdFromVariantTest, ChildIdsByType)
{
    short i2 = 7;
    long i4 = 42;
    VARIANT inner;
    VariantInit(&inner);
    V_VT(&inner) = VT_I4;
    V_I4(&inner) = 9;
    // A BSTR holding "3" is not parsed as a number; the case expects -1.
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
        // V_BYREF writes the union's pointer member, which every by-reference type shares, so one
        // field serves all the rows.
        V_BYREF(&v) = c.ref;
        EXPECT_EQ(c.expected, GetChildIdFromVariant(&v)) << c.name;
    }
    // By-value integers are read directly and keep their sign, as -5 shows.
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
    // Focus and selection answer S_FALSE ("none") instead of E_NOTIMPL, unlike the other defaults.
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
                                                             __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    EXPECT_NE(E_FAIL, hr) << "oleacc is present under Wine";
    if (SUCCEEDED(hr) && object != nullptr)
        object->Release();
}

namespace {

// An accessible item with a name, counted by a command target that is held by reference.
class NamedItem : public CTKPAccessible {
public:
    // The target is not owned; the test releases its reference itself.
    explicit NamedItem(CCmdTarget* target) : m_target(target) {}
    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        *name = SysAllocString(GetChildIdFromVariant(&child) == 2 ? L"second" : L"item");
        return S_OK;
    }
    CCmdTarget* GetAccessibleTarget() override { return m_target; }

private:
    CCmdTarget* m_target;
};

// The name an object gives its child 2; `result` is what the question answered.
std::wstring SecondChildName(IAccessible* accessible, HRESULT& result)
{
    VARIANT child;
    VariantInit(&child);
    V_VT(&child) = VT_I4;
    V_I4(&child) = 2;
    BSTR name = nullptr;
    result = accessible->get_accName(child, &name);
    // A null name is treated as empty; SysFreeString accepts null.
    const std::wstring text = name != nullptr ? name : L"";
    SysFreeString(name);
    return text;
}

} // namespace

TEST(CTKPAccessibleTest, ComObjectForwardsToTheMixInAndCountsOnTheTarget)
{
    CCmdTarget* target = new CCmdTarget();
    NamedItem item(target);
    // The COM object forwards its calls to this mix-in, so `item` must outlive every use of
    // `accessible`.
    IAccessible* accessible = item.GetAccessible();
    HRESULT named = E_FAIL;
    const std::wstring name = SecondChildName(accessible, named);
    ASSERT_EQ(S_OK, named);
    EXPECT_EQ(L"second", name);
    long count = 0;
    EXPECT_EQ(E_NOTIMPL, accessible->get_accChildCount(&count));
    UINT typeInfos = 0;
    EXPECT_EQ(E_NOTIMPL, accessible->GetTypeInfoCount(&typeInfos));

    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, accessible->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(static_cast<IUnknown*>(accessible), unknown);
    // References taken through the COM object are counted on the target: 2 while `unknown` is
    // held, back to 1 after it is released.
    EXPECT_EQ(2, target->GetRefCount());
    unknown->Release();
    EXPECT_EQ(1, target->GetRefCount());
    // Set to a non-null value first so the test can see that a failed QueryInterface clears the
    // out-pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, accessible->QueryInterface(IID_IClassFactory, &other));
    EXPECT_EQ(nullptr, other);
    target->InternalRelease();
}

TEST(CTKPAccessibleTest, ComObjectWithoutTargetStillAnswers)
{
    CTKPAccessible plain;
    IAccessible* accessible = plain.GetAccessible();
    // With no target there is no count to change, so AddRef and Release both answer 1.
    EXPECT_EQ(1u, accessible->AddRef());
    EXPECT_EQ(1u, accessible->Release());
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(S_FALSE, accessible->get_accFocus(&focus));
}

// The object answers the accessibility interface under its published id, and the system hands
// it out to a client: a wrong id (oleacc's import library names one that is a code thunk) made
// every screen reader's question fail.
TEST(CTKPAccessibleTest, AnswersTheAccessibleInterfaceIdAndIsHandedOut)
{
    const IID kPublishedId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    CCmdTarget* target = new CCmdTarget();
    NamedItem item(target);
    IAccessible* accessible = item.GetAccessible();
    void* asked = nullptr;
    ASSERT_EQ(S_OK, accessible->QueryInterface(kPublishedId, &asked));
    EXPECT_EQ(static_cast<void*>(accessible), asked);
    // Balances the reference that the successful QueryInterface added.
    accessible->Release();

    // This thread may be in an apartment already; either kind marshals the object.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // LresultFromObject marshals the object into a value the system can pass to a client;
    // ObjectFromLresult turns it back into an interface, so the name query below goes through
    // marshalling.
    const LRESULT handedOut = item.LresultFromObject(kPublishedId, 0, accessible);
    ASSERT_GT(handedOut, 0);
    IAccessible* received = nullptr;
    EXPECT_EQ(S_OK, ObjectFromLresult(handedOut, kPublishedId, 0, reinterpret_cast<void**>(&received)));
    if (received != nullptr) {
        HRESULT named = E_FAIL;
        const std::wstring name = SecondChildName(received, named);
        EXPECT_EQ(S_OK, named);
        EXPECT_EQ(L"second", name);
        received->Release();
    }
    // Only a successful CoInitializeEx is paired with CoUninitialize; a failure such as a thread
    // already in another apartment mode must not be undone.
    if (SUCCEEDED(com))
        CoUninitialize();
    target->InternalRelease();
}

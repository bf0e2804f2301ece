// COM interfaces of command targets through interface maps and nested objects.
#include "Framework.h"
#include <gtest/gtest.h>

namespace {

// Exposes IPersist through a nested object listed in the interface map, whose methods forward to
// the outer target.
class CPersistTarget : public CCmdTarget
{
public:
    CLSID m_clsid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

    BEGIN_INTERFACE_PART(Persist, IPersist)
        STDMETHOD(GetClassID)(CLSID* pClassID) override;
    END_INTERFACE_PART(Persist)

    DECLARE_INTERFACE_MAP()
};

// The map ties IID_IPersist to the nested Persist part.
BEGIN_INTERFACE_MAP(CPersistTarget, CCmdTarget)
    INTERFACE_PART(CPersistTarget, IID_IPersist, Persist)
END_INTERFACE_MAP()

STDMETHODIMP_(ULONG) CPersistTarget::XPersist::AddRef()
{
    // METHOD_PROLOGUE recovers the outer object from the nested object's address, so reference
    // counts belong to the whole target.
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CPersistTarget::XPersist::Release()
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return pThis->ExternalRelease();
}

STDMETHODIMP CPersistTarget::XPersist::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    // Forwarding means any interface of the target, IUnknown included, can be reached from this
    // one.
    METHOD_PROLOGUE(CPersistTarget, Persist)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

STDMETHODIMP CPersistTarget::XPersist::GetClassID(CLSID* pClassID)
{
    METHOD_PROLOGUE(CPersistTarget, Persist)
    *pClassID = pThis->m_clsid;
    return S_OK;
}

// The nested object of a class whose first base is not the command target.
struct CLeadingBase
{
    virtual ~CLeadingBase() = default;
    // The padding places the command-target base at a non-zero offset, so the nested object's way
    // back to its outer object must allow for it.
    int m_padding[5] = {};
};

class CSecondBaseTarget : public CLeadingBase, public CPersistTarget
{
};

TEST(InterfaceMapTest, QueryInterfaceFindsTheNestedObject)
{
    // Allocated with new because the final Release deletes the target.
    CPersistTarget* pTarget = new CPersistTarget;
    IPersist* pPersist = nullptr;
    ASSERT_EQ(S_OK, static_cast<HRESULT>(pTarget->ExternalQueryInterface(&IID_IPersist, reinterpret_cast<void**>(&pPersist))));
    ASSERT_NE(nullptr, pPersist);
    // One reference from creation and one from the query.
    EXPECT_EQ(2, pTarget->GetRefCount());

    CLSID clsid = {};
    EXPECT_EQ(S_OK, pPersist->GetClassID(&clsid));
    EXPECT_TRUE(::IsEqualCLSID(pTarget->m_clsid, clsid));

    IUnknown* pUnknown = nullptr;
    EXPECT_EQ(S_OK, pPersist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)));
    // Asking for IUnknown returns the same pointer the IPersist query gave.
    EXPECT_EQ(static_cast<IUnknown*>(pPersist), pUnknown);
    pUnknown->Release();

    IStream* pStream = nullptr;
    EXPECT_EQ(E_NOINTERFACE, pPersist->QueryInterface(IID_IStream, reinterpret_cast<void**>(&pStream)));
    // A failed query also sets the output pointer to null.
    EXPECT_EQ(nullptr, pStream);

    EXPECT_EQ(1u, pPersist->Release());
    EXPECT_EQ(0u, pPersist->Release());   // the last reference ends the target
}

TEST(InterfaceMapTest, NestedObjectFindsItsOuterObjectBehindAnotherBase)
{
    CSecondBaseTarget target;
    target.m_clsid.Data1 = 0xCAFE;
    IPersist* pPersist = static_cast<IPersist*>(target.GetInterface(&IID_IPersist));
    ASSERT_NE(nullptr, pPersist);
    CLSID clsid = {};
    pPersist->GetClassID(&clsid);
    EXPECT_EQ(0xCAFEu, clsid.Data1);
    EXPECT_EQ(1, target.GetRefCount());   // GetInterface adds no reference
}

} // namespace

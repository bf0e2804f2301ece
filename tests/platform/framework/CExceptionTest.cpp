/*
 * Checks the framework's exception helpers. Each throw runs inside a catcher that returns the
 * thrown CException pointer, and the tests then read its runtime class, message text, cause fields
 * and HRESULT mapping. They also check that the memory exception is one shared object that
 * outlives Delete. Caught exceptions are released with Delete rather than the delete operator.
 */
#include "Framework.h"

#include <gtest/gtest.h>

namespace {

// Runs throwIt and returns the CException pointer it throws, or nullptr when it returns without
// throwing; an exception of any other type passes on to the test.
template <class TThrow>
CException* Catch(TThrow throwIt)
{
    try
    {
        throwIt();
    }
    catch (CException* e)
    {
        return e;
    }
    return nullptr;
}

TEST(CException, EachThrowRaisesItsClass)
{
    struct Case
    {
        const char* name;
        // Each capture-less lambda in the table converts to this plain function pointer.
        void (*throwIt)();
        CRuntimeClass* expectedClass;
    };
    static const Case cases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {"invalid argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badClass); }, RUNTIME_CLASS(CArchiveException)},
        {"file", [] { AfxThrowFileException(CFileException::fileNotFound, 2); }, RUNTIME_CLASS(CFileException)},
        {"ole", [] { AfxThrowOleException(E_NOINTERFACE); }, RUNTIME_CLASS(COleException)},
    };
    for (const Case& c : cases)
    {
        CException* e = Catch(c.throwIt);
        ASSERT_NE(nullptr, e) << c.name;
        EXPECT_EQ(c.expectedClass, e->GetRuntimeClass()) << c.name;
        WCHAR szMessage[128];
        // The test needs only that the message call succeeds and writes a non-empty first
        // character into the 128-character buffer.
        EXPECT_TRUE(e->GetErrorMessage(szMessage, _countof(szMessage))) << c.name;
        EXPECT_NE(L'\0', szMessage[0]) << c.name;
        e->Delete();
    }
}

TEST(CException, MemoryExceptionIsStaticAndSurvivesDelete)
{
    // Because m_bAutoDelete is false, Delete leaves the object alive, and a second throw hands
    // back the same pointer.
    CException* pFirst = Catch([] { AfxThrowMemoryException(); });
    ASSERT_NE(nullptr, pFirst);
    EXPECT_FALSE(pFirst->m_bAutoDelete);
    pFirst->Delete();
    CException* pSecond = Catch([] { AfxThrowMemoryException(); });
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_TRUE(pSecond->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    pSecond->Delete();
}

TEST(CException, CarriesCauseAndCode)
{
    CException* e = Catch([] { AfxThrowArchiveException(CArchiveException::endOfFile, L"state"); });
    auto* pArchive = static_cast<CArchiveException*>(e);
    EXPECT_EQ(CArchiveException::endOfFile, pArchive->m_cause);
    EXPECT_STREQ(L"state", pArchive->m_strFileName.GetString());
    e->Delete();

    e = Catch([] { AfxThrowOleException(E_NOINTERFACE); });
    // Process maps a caught exception to an HRESULT: an OLE exception yields its own code and a
    // memory exception yields E_OUTOFMEMORY.
    EXPECT_EQ(E_NOINTERFACE, COleException::Process(e));
    e->Delete();
    e = Catch([] { AfxThrowMemoryException(); });
    EXPECT_EQ(E_OUTOFMEMORY, COleException::Process(e));

    // OsErrorToException turns a Win32 error code into the matching CFileException cause.
    EXPECT_EQ(CFileException::fileNotFound, CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CFileException::accessDenied, CFileException::OsErrorToException(ERROR_ACCESS_DENIED));
    EXPECT_EQ(CFileException::sharingViolation, CFileException::OsErrorToException(ERROR_SHARING_VIOLATION));
}

} // namespace

/*
 * Checks runtime class information: creating objects from a registered name, looking classes up by
 * narrow and wide name, following the base chain in IsKindOf, and that registering classes a
 * second time leaves each one findable. The three test classes form a small hierarchy whose base
 * is dynamic only, while the two derived classes can be created by name.
 */
#include "Framework.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Dynamic only: it has runtime class information but no factory, so creating it by name gives
// null.
class CTestShape : public CObject
{
    DECLARE_DYNAMIC(CTestShape)
};
IMPLEMENT_DYNAMIC(CTestShape, CObject)

class CTestCircle : public CTestShape
{
    DECLARE_DYNCREATE(CTestCircle)
public:
    int m_nRadius = 7;
};
IMPLEMENT_DYNCREATE(CTestCircle, CTestShape)

class CTestSquare : public CTestShape
{
    DECLARE_DYNCREATE(CTestSquare)
};
IMPLEMENT_DYNCREATE(CTestSquare, CTestShape)

TEST(CRuntimeClass, CreatesRegisteredClassesByName)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* expectedClass;  // null: nothing is created
    };
    static const Case cases[] = {
        {"CTestCircle", RUNTIME_CLASS(CTestCircle)},
        {"CTestSquare", RUNTIME_CLASS(CTestSquare)},
        {"CTestShape", nullptr},   // registered but has no factory
        {"ctestcircle", nullptr},  // names are case-sensitive
        {"CNoSuchClass", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        // Takes ownership of whatever is created; for the null rows nothing is created.
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(c.name));
        if (c.expectedClass == nullptr)
        {
            EXPECT_EQ(nullptr, pObject.get()) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, pObject.get()) << c.name;
        EXPECT_EQ(c.expectedClass, pObject->GetRuntimeClass()) << c.name;
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CTestShape))) << c.name;
    }
}

TEST(CRuntimeClass, LooksUpByNarrowAndWideName)
{
    EXPECT_EQ(RUNTIME_CLASS(CTestShape), CRuntimeClass::FromName("CTestShape"));
    EXPECT_EQ(RUNTIME_CLASS(CTestCircle), CRuntimeClass::FromName(L"CTestCircle"));
    EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
    // The cast selects the narrow overload; a null name finds nothing.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)));
}

TEST(CRuntimeClass, KindOfFollowsBaseChain)
{
    CTestCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    // Dynamic creation alone does not make a class serializable.
    EXPECT_FALSE(circle.IsSerializable());
    EXPECT_STREQ("CTestCircle", circle.GetRuntimeClass()->m_lpszClassName);
    // Each class links to its direct base, and IsKindOf follows these links up to CObject.
    EXPECT_EQ(RUNTIME_CLASS(CTestShape), RUNTIME_CLASS(CTestCircle)->m_pBaseClass);
}

} // namespace

TEST(CRuntimeClass, RegisteringAgainKeepsEveryClassFindable)
{
    // A library's registration call after static construction names classes already listed,
    // the first and the last among them; every class stays findable and listed once.
    AfxClassInit(RUNTIME_CLASS(CObject));
    // These classes are already registered through static construction, so these calls register
    // them a second time.
    AfxClassInit(RUNTIME_CLASS(CTestCircle));
    AfxClassInit(RUNTIME_CLASS(CTestSquare));
    AfxRegisterFrameworkClasses();
    // Called twice, so a repeated registration of the framework's classes is covered too.
    AfxRegisterFrameworkClasses();
    for (const char* name : {"CObject", "CTestShape", "CTestCircle", "CTestSquare", "CWnd", "CFrameWnd",
                             "CMiniFrameWnd", "CStringList", "CStringArray"}) {
        CRuntimeClass* found = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, found) << name;
        EXPECT_STREQ(name, found->m_lpszClassName);
    }
    // CMiniFrameWnd can be created by name, and the result's base chain reaches CFrameWnd.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CMiniFrameWnd"));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
}

// The one way a service is replaced: the process's own until something is installed, scopes
// that nest and hand back in order, and a null install that brings the process's own back.
#include "CReplaceable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class Greeting : public CReplaceable<Greeting>
{
public:
    virtual ~Greeting() = default;
    virtual std::string Text() { return "own"; }
};

class FixedGreeting : public Greeting
{
public:
    explicit FixedGreeting(std::string text) : m_text(std::move(text)) {}
    std::string Text() override { return m_text; }

private:
    std::string m_text;
    Scoped m_installed{*this};
};

} // namespace

TEST(CReplaceable, ScopesNestAndHandBackInOrder)
{
    EXPECT_EQ("own", Greeting::Current().Text());
    {
        FixedGreeting outer("outer");
        EXPECT_EQ("outer", Greeting::Current().Text());
        {
            FixedGreeting inner("inner");
            EXPECT_EQ("inner", Greeting::Current().Text());
        }
        EXPECT_EQ("outer", Greeting::Current().Text()) << "the inner scope handed the outer one back";
        std::string seenElsewhere;
        std::thread([&seenElsewhere] { seenElsewhere = Greeting::Current().Text(); }).join();
        EXPECT_EQ("outer", seenElsewhere) << "other threads see what is installed";
    }
    EXPECT_EQ("own", Greeting::Current().Text());
}

TEST(CReplaceable, InstallAnswersThePreviousAndNullBringsTheOwnBack)
{
    Greeting& own = Greeting::Current();
    FixedGreeting fixed("fixed");
    Greeting other;
    EXPECT_EQ(&fixed, Greeting::Install(&other));
    EXPECT_EQ(&other, &Greeting::Current());
    EXPECT_EQ(&other, Greeting::Install(nullptr));
    EXPECT_EQ(&own, &Greeting::Current()) << "the process's own is made once and kept";
    Greeting::Install(&fixed);   // as the scope left it, for its own hand-back
}

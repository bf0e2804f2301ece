// The one way the program replaces a service (a system call, a dialog, a clock, ...), mostly in
// tests: the service is a class with virtual members whose own implementations are the real
// ones, and it derives from CReplaceable<Service, Own>. Current() answers the installed
// implementation or, while none is installed, the process's own (an Own made on first use and
// never destroyed: a worker may still use it while the program's objects are torn down).
// Install(p) answers the previous one (null restores the process's own); a Scoped installs for
// its own lifetime, so a fake holds `Scoped m_installed{*this};` as its last member and keeps
// its state in its own members. Any thread may ask for Current().
#pragma once

#include <atomic>

template <class Service, class Own = Service>
class CReplaceable
{
public:
    // The implementation in use (never null).
    static Service& Current()
    {
        Service* installed = Installed().load();
        return installed != nullptr ? *installed : ProcessOwn();
    }
    // Installs an implementation (null restores the process's own); answers the previous one.
    static Service* Install(Service* service) { return Installed().exchange(service); }

    // Installs an implementation for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(Service& service) : m_pPrevious(Install(&service)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Service* m_pPrevious;
    };

private:
    static std::atomic<Service*>& Installed()
    {
        static std::atomic<Service*> s_installed{nullptr};
        return s_installed;
    }
    static Service& ProcessOwn()
    {
        static Service* const s_own = new Own();
        return *s_own;
    }
};

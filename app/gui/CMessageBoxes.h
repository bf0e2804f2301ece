// The program's own boxes, and the one place that says which boxes are in use. Boxes are shown
// from any thread, so the installed boxes are read and replaced atomically.
#pragma once

#include "IMessageBoxes.h"

class CMessageBoxes : public IMessageBoxes
{
public:
    // The boxes in use (never null).
    static IMessageBoxes& Current();
    // Installs boxes (null restores the program's own); answers the previous ones.
    static IMessageBoxes* Install(IMessageBoxes* pBoxes);

    // Installs boxes for its own lifetime and puts the previous ones back after.
    class Scoped
    {
    public:
        explicit Scoped(IMessageBoxes& boxes) : m_pPrevious(Install(&boxes)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        IMessageBoxes* m_pPrevious;
    };

    int WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType) override;
    int ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId) override;
};

#include "CTKPMenuBarMDIMenuInfo.h"

#include "CTKPControls.h"

namespace {
const int kDocNamePart = 1;
const int kFileTypeNamePart = 6;

// Part `index` of a "\n"-separated string (empty when it has fewer parts).
CString PartOf(const CString& text, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.Find(L'\n', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = text.Find(L'\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}
}

CTKPMenuBarMDIMenuInfo::CTKPMenuBarMDIMenuInfo(CTKPCommandBars* commandBars, UINT key) : m_nKey(key)
{
    m_pControls = new CTKPControls();
    m_pControls->SetCommandBars(commandBars);
    HINSTANCE resources = AfxGetResourceHandle();
    m_hIcon = key != 0 ? ::LoadIconW(resources, MAKEINTRESOURCEW(key)) : nullptr;
    // The document kind's names: its name and file-type name in the string of the same id,
    // "\n"-separated as document templates keep them.
    CString names;
    if (key != 0 && names.LoadString(key)) {
        m_strCaption = PartOf(names, kDocNamePart);
        m_strDescription = PartOf(names, kFileTypeNamePart);
    }
}

CTKPMenuBarMDIMenuInfo::~CTKPMenuBarMDIMenuInfo()
{
    if (m_pControls != nullptr)
        m_pControls->InternalRelease();
}

void CTKPMenuBarMDIMenuInfo::SetControls(CTKPControls* controls)
{
    if (m_pControls != nullptr)
        m_pControls->InternalRelease();
    m_pControls = controls;
}
